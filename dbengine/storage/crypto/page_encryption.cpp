/*
 * Encrypts and decrypts buffers in place under a cipher code, and builds the page and password
 * checks on top of that. The code selects a cipher class and a key hash from a table, and
 * KeyedCipher makes and keys a new object for each call, so no cipher state carries over from one
 * buffer to the next. Both checks take a CRC of the plain bytes before encryption and compare it
 * after decryption, which is how a wrong password or damaged data shows up.
 */
#include "dbengine/storage/crypto/page_encryption.h"

#include <random>

#include "dbengine/storage/crypto/cipher_blowfish.h"
#include "dbengine/storage/crypto/cipher_des.h"
#include "dbengine/storage/crypto/cipher_rijndael.h"
#include "dbengine/storage/crypto/cipher_square.h"
#include "dbengine/storage/crypto/cipher_twofish.h"
#include "dbengine/storage/crypto/hash_md4.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/streams/engine_crc32.h"

namespace ldb {

const std::array<std::string_view, kCipherCodeCount> CryptoAlgorithmNames = {
    "Rijndael_128", "Rijndael_256", "DES_Single", "DES_Triple", "Blowfish", "Twofish_128", "Twofish_256", "Square"};

namespace {

// The hash decides the key length. Both Twofish rows create the same class; the 16-byte digest of
// code 5 and the 32-byte digest of code 6 tell them apart.
struct CipherChoice {
  TCipherClass cipher;
  THashClass keyHash;
};

// The key is the first min(digest size, key size) digest bytes: all of them except for single
// DES (8 of 16) and triple DES (16 bytes into a 24-byte key area, so the third key is zero).
const std::array<CipherChoice, kCipherCodeCount> kCipherChoices = {{
    {&CreateCipher<TCipher_Rijndael>, &CreateHash<THash_RipeMD128>},
    {&CreateCipher<TCipher_Rijndael>, &CreateHash<THash_RipeMD256>},
    {&CreateCipher<TCipher_1DES>, &CreateHash<THash_RipeMD128>},
    {&CreateCipher<TCipher_3TDES>, &CreateHash<THash_RipeMD128>},
    {&CreateCipher<TCipher_Blowfish>, &CreateHash<THash_RipeMD256>},
    {&CreateCipher<TCipher_Twofish>, &CreateHash<THash_RipeMD128>},
    {&CreateCipher<TCipher_Twofish>, &CreateHash<THash_RipeMD256>},
    {&CreateCipher<TCipher_Square>, &CreateHash<THash_RipeMD128>},
}};

// A cipher of the code, keyed from the password with the code's key hash, vector all 0xFF.
std::unique_ptr<TCipher> KeyedCipher(CipherCode code, std::string_view password) {
  // Must come before the table lookup below, which has no bounds check of its own.
  if (!IsKnownCipherCode(code)) {
    throw ELDBException::CreateFmt(EngineError::UnknownCipher, "Unknown cipher code: %d", static_cast<int>(code));
  }
  const CipherChoice& choice = kCipherChoices[code];
  std::unique_ptr<TCipher> cipher = choice.cipher();
  // The hash class and the mode are in place before InitKey turns the password into the key.
  cipher->SetKeyHashClass(choice.keyHash);
  cipher->SetMode(ModeFeedbackXor);
  cipher->InitKey(password, cipher->Vector());
  return cipher;
}

}  // namespace

// CipherCode is unsigned, so one comparison covers the whole range: 7 passes and 8 does not.
bool IsKnownCipherCode(CipherCode code) { return code < kCipherCodeCount; }

void EncryptBuffer(CipherCode code, void* buffer, std::int32_t size, std::string_view password) {
  GuardPlatformStep(EngineError::PageEncryptionFailed, "Cannot encrypt buffer: %s",
                    [&] { KeyedCipher(code, password)->EncryptData(buffer, buffer, size); });
}

void DecryptBuffer(CipherCode code, void* buffer, std::int32_t size, std::string_view password) {
  GuardPlatformStep(EngineError::PageDecryptionFailed, "Cannot decrypt buffer: %s",
                    [&] { KeyedCipher(code, password)->DecryptData(buffer, buffer, size); });
}

std::uint32_t EncryptPageRegion(CipherCode code, void* region, std::int32_t size, std::string_view password,
                                std::uint32_t checkSeed) {
  // The CRC has to be taken first, since encryption overwrites the plain bytes.
  const std::uint32_t crc = EngineCrc32(checkSeed, region, size);
  EncryptBuffer(code, region, size, password);
  return crc;
}

void DecryptPageRegion(CipherCode code, void* region, std::int32_t size, std::string_view password,
                       std::uint32_t storedCrc, std::int32_t pageNo, std::uint32_t checkSeed) {
  DecryptBuffer(code, region, size, password);
  // By now the region has been overwritten, so after a mismatch the caller holds neither the
  // stored bytes nor usable plain ones and must read the page again.
  if (EngineCrc32(checkSeed, region, size) != storedCrc) {
    throw ELDBException::CreateFmt(EngineError::PageChecksumMismatch,
                                   "Decrypt page error. Check CRC failed. PageNo: %d", pageNo);
  }
}

TPasswordCheckBlock MakePasswordCheckBlock(const TLDBPassword& password) {
  TPasswordCheckBlock check;
  std::random_device seed;
  std::mt19937 generator(seed());
  // Drawn as int because the standard distribution is not defined for 8-bit types; both bounds are
  // included.
  std::uniform_int_distribution<int> byte(0, 254);
  for (auto& b : check.Block) b = static_cast<std::uint8_t>(byte(generator));
  check.Crc = EngineCrc32(0, check.Block.data(), kPasswordCheckBlockSize);
  EncryptBuffer(password.Cipher, check.Block.data(), kPasswordCheckBlockSize, password.Password);
  return check;
}

void VerifyPasswordCheckBlock(CipherCode fileCode, std::string_view password, const TPasswordCheckBlock& stored) {
  // Working on a copy keeps the stored block encrypted, so it can be checked again with another
  // password.
  auto plain = stored.Block;
  DecryptBuffer(fileCode, plain.data(), kPasswordCheckBlockSize, password);
  if (EngineCrc32(0, plain.data(), kPasswordCheckBlockSize) != stored.Crc) {
    throw ELDBException(EngineError::IncorrectPassword, "Cannot open database because incorrect password");
  }
}

}  // namespace ldb
