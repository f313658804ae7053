#pragma once
// The 76-byte header at the start of a database file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ldb {

struct DatabaseFileHeader {
  static constexpr std::int32_t kSize = 76;
  static constexpr std::int32_t kSignatureSize = 16;
  static constexpr std::int32_t kHeaderSizeOffset = 16;
  static constexpr std::string_view kSignature = "VOV0OVOZOZOVADOV";
  static constexpr double kCurrentFormatVersion = 4.81;
  // Files of a format below this are of the old format and must be converted.
  static constexpr double kOldFormatBelow = 2.99;
  static constexpr std::uint8_t kStateWriting = 1;
  static constexpr std::uint8_t kStateConsistent = 2;
  static constexpr std::uint8_t kEncryptedMark = 255;
  // What the check of an encrypted page covers: files made before the mark existed hold 0
  // there (the page's data only); files created since hold kPageCheckBound (the data, the page
  // header and the page number, so that a page copied over another fails its check).
  static constexpr std::uint8_t kPageCheckDataOnly = 0;
  static constexpr std::uint8_t kPageCheckBound = 1;

  std::array<std::uint8_t, kSignatureSize> Signature{};
  std::int16_t HeaderSize = kSize;
  double FormatVersion = kCurrentFormatVersion;
  std::uint16_t PageSize = 4096;
  std::uint16_t PagesPerExtent = 8;
  std::int32_t PageCount = 0;
  std::int32_t LastUsedPage = -1;
  std::int32_t ChangeCounter = 0;
  std::uint8_t State = kStateConsistent;
  std::uint8_t Encrypted = 0;
  std::uint8_t PageCheckScope = kPageCheckDataOnly;
  std::array<std::uint8_t, 31> Reserved{};

  // The header of a file not yet created: signature, size 76, version 4.81, no pages, page
  // checks bound to their pages.
  static DatabaseFileHeader ForNewFile();

  std::array<std::uint8_t, kSize> ToBytes() const;
  static DatabaseFileHeader FromBytes(const std::uint8_t* bytes);

  // The signature as text ending at its first zero byte.
  std::string SignatureText() const;
  bool HasSignature() const { return SignatureText() == kSignature; }
  bool IsEncrypted() const { return Encrypted != 0; }
  // The file was left inside a batch of page writes, or is of the old format.
  bool NeedsRepair() const { return State != kStateConsistent || FormatVersion < kOldFormatBelow; }
};

}  // namespace ldb
