/*
 * Copies whole streams or byte ranges between any two TLDBStream implementations, using the
 * virtual Seek, Read, Write and SetSize. Both bulk copies move data through one temporary buffer
 * of blockSize_ bytes, and the progress handler is called before, during and after the loop. Each
 * remembers the positions of both streams first and puts them back once the last chunk is written.
 */
#include "dbengine/storage/streams/ldb_stream.h"

#include <algorithm>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/streams/checked_stream_io.h"

namespace ldb {

std::int64_t TLDBStream::GetSize() {
  // The position is saved because finding the end moves it; callers may be in the middle of a
  // transfer.
  const std::int64_t position = Seek(0, SeekOrigin::Current);
  const std::int64_t size = Seek(0, SeekOrigin::End);
  Seek(position, SeekOrigin::Beginning);
  return size;
}

void TLDBStream::DoProgress(double percent) {
  if (onProgress_) onProgress_(*this, percent);
}

void TLDBStream::SaveToStream(TLDBStream& destination) {
  // A zero block size would give zero-length chunks, and the loop below would never advance.
  if (blockSize_ == 0)
    throw ELDBException(EngineError::StreamBlockSizeZeroToSave, "Stream block size = 0 is not allowed");
  const std::int64_t ownPosition = GetPosition();
  const std::int64_t destinationPosition = destination.GetPosition();
  SetPosition(0);
  DoProgress(0);
  const std::int64_t size = GetSize();
  EngineMemoryBlock buffer(blockSize_);
  for (std::int64_t copied = 0; copied < size;) {
    // The last chunk is cut to what is left: 250000 bytes with a block of 102400 go as 102400,
    // 102400 and 45200.
    const auto chunk = static_cast<std::int32_t>(std::min<std::int64_t>(blockSize_, size - copied));
    ReadStreamBuffer(buffer.Bytes(), chunk, *this, EngineError::CannotReadStreamToSave);
    WriteStreamBuffer(buffer.Bytes(), chunk, destination, EngineError::CannotWriteStreamToSave);
    copied += chunk;
    DoProgress(static_cast<double>(copied) / static_cast<double>(size) * 100.0);
  }
  buffer.Free();
  SetPosition(ownPosition);
  destination.SetPosition(destinationPosition);
  DoProgress(100);
}

void TLDBStream::LoadFromStream(TLDBStream& source) {
  LoadFromStreamRange(source, source.GetSize(), 0);
}

void TLDBStream::LoadFromStreamRange(TLDBStream& source, std::int64_t count, std::int64_t offset) {
  if (blockSize_ == 0)
    throw ELDBException(EngineError::StreamBlockSizeZeroToLoad, "Stream block size = 0 is not allowed");
  // Saved before SetSize(0), which can pull the position back, as the memory stream does.
  const std::int64_t ownPosition = GetPosition();
  const std::int64_t sourcePosition = source.GetPosition();
  source.SetPosition(offset);
  SetSize(0);
  SetPosition(0);
  DoProgress(0);
  const std::int64_t end = offset + count;
  EngineMemoryBlock buffer(blockSize_);
  for (std::int64_t at = source.GetPosition(); at < end; at = source.GetPosition()) {
    const auto chunk = static_cast<std::int32_t>(std::min<std::int64_t>(blockSize_, end - at));
    ReadStreamBuffer(buffer.Bytes(), chunk, source, EngineError::CannotReadStreamToLoad);
    WriteStreamBuffer(buffer.Bytes(), chunk, *this, EngineError::CannotWriteStreamToLoad);
    DoProgress(static_cast<double>(source.GetPosition()) / static_cast<double>(source.GetSize()) *
               100.0);
  }
  buffer.Free();
  SetPosition(ownPosition);
  source.SetPosition(sourcePosition);
  DoProgress(100);
}

}  // namespace ldb
