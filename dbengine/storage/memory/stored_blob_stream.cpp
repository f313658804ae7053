/*
 * Joins a container stream, which holds a value in its stored form, with a compressed stream over
 * it that callers read and write. Both constructors fill the container first, rewind it and only
 * then build the compressed stream on it. Changes pass through that stream and set the modified
 * mark. AsStoredBLOBStream brings any other stream into this form by writing its bytes through a
 * new, empty value.
 */
#include "dbengine/storage/memory/stored_blob_stream.h"

#include <algorithm>
#include <vector>

namespace ldb {

TLDBStoredBLOBStream::TLDBStoredBLOBStream(bool memoryOnly, const BLOBStreamDescriptor& descriptor,
                                           const std::uint8_t* stored, std::int64_t storedSize)
    : container_(std::make_unique<TLDBTemporaryStream>(memoryOnly)) {
  std::int64_t done = 0;
  while (stored != nullptr && done < storedSize) {
    // Write takes a 32-bit count, so a large value goes in pieces of at most 1 MiB: 2.5 MiB takes
    // three writes.
    const auto chunk = static_cast<std::int32_t>(std::min<std::int64_t>(storedSize - done, 1 << 20));
    container_->Write(stored + done, chunk);
    done += chunk;
  }
  container_->SetPosition(0);
  // The compressed stream works on *container_, which is declared before value_ and therefore
  // destroyed after it.
  value_ = std::make_unique<TLDBCompressedBLOBStream>(*container_, false, stored == nullptr,
                                                      descriptor);
}

TLDBStoredBLOBStream::TLDBStoredBLOBStream(bool memoryOnly, const BLOBStreamDescriptor& descriptor,
                                           TLDBStream& source, std::int64_t count,
                                           std::int64_t offset)
    : container_(std::make_unique<TLDBTemporaryStream>(memoryOnly)) {
  container_->LoadFromStreamRange(source, count, offset);
  container_->SetPosition(0);
  value_ = std::make_unique<TLDBCompressedBLOBStream>(*container_, false, false, descriptor);
}

void TLDBStoredBLOBStream::SetSize(std::int64_t newSize) {
  value_->SetSize(newSize);
  SetModified(true);
}

std::int32_t TLDBStoredBLOBStream::Write(const void* buffer, std::int32_t count) {
  const std::int32_t written = value_->Write(buffer, count);
  // Marked even when fewer bytes than asked were written, since the value may have changed in
  // part.
  SetModified(true);
  return written;
}

TLDBStoredBLOBStream& AsStoredBLOBStream(TLDBStream& data, const BLOBStreamDescriptor& descriptor,
                                         std::unique_ptr<TLDBStoredBLOBStream>& keeper) {
  // The result refers to the caller's own stream here and to *keeper otherwise, so both must
  // outlive its use.
  if (auto* stored = dynamic_cast<TLDBStoredBLOBStream*>(&data)) return *stored;
  keeper = std::make_unique<TLDBStoredBLOBStream>(true, descriptor, nullptr, 0);
  // The copy covers the whole value wherever the caller stood, and the position is put back
  // afterwards.
  const std::int64_t position = data.GetPosition();
  data.SetPosition(0);
  std::vector<std::uint8_t> chunk(64 * 1024);
  for (;;) {
    const std::int32_t read = data.Read(chunk.data(), static_cast<std::int32_t>(chunk.size()));
    if (read <= 0) break;
    keeper->Write(chunk.data(), read);
  }
  data.SetPosition(position);
  return *keeper;
}

}  // namespace ldb
