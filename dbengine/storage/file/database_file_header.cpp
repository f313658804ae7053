/*
 * Turns the database header into its 76 packed bytes and back, field by field at fixed offsets, so
 * a change to the layout has to be made in both directions alike.
 */
#include "dbengine/storage/file/database_file_header.h"

#include <algorithm>

#include "dbengine/storage/file/file_bytes.h"

namespace ldb {

DatabaseFileHeader DatabaseFileHeader::ForNewFile() {
  DatabaseFileHeader header;
  std::copy(kSignature.begin(), kSignature.end(), header.Signature.begin());
  // A default header says data only, so the wider page check has to be set here.
  header.PageCheckScope = kPageCheckBound;
  return header;
}

std::array<std::uint8_t, DatabaseFileHeader::kSize> DatabaseFileHeader::ToBytes() const {
  std::array<std::uint8_t, kSize> bytes{};
  std::copy(Signature.begin(), Signature.end(), bytes.begin());
  StoreLE(&bytes[kHeaderSizeOffset], HeaderSize);
  // The fields follow one another without padding: this 8-byte double covers bytes 18 to 25, and
  // PageSize starts at 26.
  StoreLE(&bytes[18], FormatVersion);
  StoreLE(&bytes[26], PageSize);
  StoreLE(&bytes[28], PagesPerExtent);
  StoreLE(&bytes[30], PageCount);
  StoreLE(&bytes[34], LastUsedPage);
  StoreLE(&bytes[38], ChangeCounter);
  bytes[42] = State;
  bytes[43] = Encrypted;
  bytes[44] = PageCheckScope;
  std::copy(Reserved.begin(), Reserved.end(), bytes.begin() + 45);
  return bytes;
}

// Needs kSize readable bytes and checks no value; HasSignature and NeedsRepair judge the result.
DatabaseFileHeader DatabaseFileHeader::FromBytes(const std::uint8_t* bytes) {
  DatabaseFileHeader header;
  std::copy(bytes, bytes + kSignatureSize, header.Signature.begin());
  header.HeaderSize = LoadLE<std::int16_t>(bytes + kHeaderSizeOffset);
  header.FormatVersion = LoadLE<double>(bytes + 18);
  header.PageSize = LoadLE<std::uint16_t>(bytes + 26);
  header.PagesPerExtent = LoadLE<std::uint16_t>(bytes + 28);
  header.PageCount = LoadLE<std::int32_t>(bytes + 30);
  header.LastUsedPage = LoadLE<std::int32_t>(bytes + 34);
  header.ChangeCounter = LoadLE<std::int32_t>(bytes + 38);
  header.State = bytes[42];
  header.Encrypted = bytes[43];
  header.PageCheckScope = bytes[44];
  // Carried along so that writing the header back keeps these 31 bytes as read.
  std::copy(bytes + 45, bytes + kSize, header.Reserved.begin());
  return header;
}

std::string DatabaseFileHeader::SignatureText() const {
  // With no zero byte, all 16 bytes become the text.
  const auto end = std::find(Signature.begin(), Signature.end(), std::uint8_t{0});
  return std::string(Signature.begin(), end);
}

}  // namespace ldb
