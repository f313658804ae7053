#pragma once
// Encryption of database pages and of the password check block by cipher code. All of the
// engine's encryption passes through EncryptBuffer and DecryptBuffer; the key is the key
// hash's digest of the password, the vector all 0xFF bytes, the mode ModeFeedbackXor, and the
// output always has the input's length.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ldb {

// The one-byte cipher selector of an encrypted database, stored in its security block and in
// the header of every encrypted page.
using CipherCode = std::uint8_t;

inline constexpr CipherCode kCipherRijndael128 = 0;
inline constexpr CipherCode kCipherRijndael256 = 1;
inline constexpr CipherCode kCipherDESSingle = 2;
inline constexpr CipherCode kCipherDESTriple = 3;
inline constexpr CipherCode kCipherBlowfish = 4;
inline constexpr CipherCode kCipherTwofish128 = 5;
inline constexpr CipherCode kCipherTwofish256 = 6;
inline constexpr CipherCode kCipherSquare = 7;
inline constexpr int kCipherCodeCount = 8;

// The cipher names, indexed by code.
extern const std::array<std::string_view, kCipherCodeCount> CryptoAlgorithmNames;

bool IsKnownCipherCode(CipherCode code);

// The password and cipher choice of a database, copied by value between the session, the
// database data and the page manager. An empty password means the file is not encrypted.
struct TLDBPassword {
  std::string Password;
  CipherCode Cipher = kCipherRijndael128;

  bool IsEncrypted() const { return !Password.empty(); }
};

// Encrypts or decrypts `size` bytes in place. A code the engine does not know raises
// ELDBException 30492 and leaves the buffer untouched; a failure inside the cipher raises
// 30493 (encryption) or 30494 (decryption). Neither ever reports success without having done
// the work.
void EncryptBuffer(CipherCode code, void* buffer, std::int32_t size, std::string_view password);
void DecryptBuffer(CipherCode code, void* buffer, std::int32_t size, std::string_view password);

// Page region: everything of a page after its header. Returns the CRC-32 of the plain bytes,
// started from `checkSeed` (0, or a CRC of what else the check covers), which the page header
// keeps, and leaves the region encrypted.
std::uint32_t EncryptPageRegion(CipherCode code, void* region, std::int32_t size, std::string_view password,
                                std::uint32_t checkSeed = 0);
// Decrypts a region read from the file with the code from its page header and checks it
// against the header's CRC, started from the same seed: 30446 "Decrypt page error. Check CRC
// failed. PageNo: %d".
void DecryptPageRegion(CipherCode code, void* region, std::int32_t size, std::string_view password,
                       std::uint32_t storedCrc, std::int32_t pageNo, std::uint32_t checkSeed = 0);

// The check block of an encrypted database's security block, by which a wrong password is
// recognised at open time.
inline constexpr std::int32_t kPasswordCheckBlockSize = 256;
struct TPasswordCheckBlock {
  std::array<std::uint8_t, kPasswordCheckBlockSize> Block{};  // stored encrypted
  std::uint32_t Crc = 0;                                      // CRC-32 of the plain bytes
};

// 256 pseudo-random bytes (each 0 to 254), their CRC, then the bytes encrypted.
TPasswordCheckBlock MakePasswordCheckBlock(const TLDBPassword& password);
// Decrypts a copy of the stored block with the file's cipher code (which rules over the code
// the opener asked for); a CRC that differs raises 30445 "Cannot open database because
// incorrect password".
void VerifyPasswordCheckBlock(CipherCode fileCode, std::string_view password, const TPasswordCheckBlock& stored);

}  // namespace ldb
