/*
 * Decrypts a page region in place and computes a checksum register over a byte range; the two
 * functions share no state. Decryption takes its key from the password's digest, chains whole
 * blocks from front to back, and uses the feedback left by the last one for a short tail.
 */
#include "dbengine/tools/file_dump/page_cipher.h"

#include <algorithm>
#include <array>

#include "dbengine/storage/crypto/cipher_rijndael.h"
#include "dbengine/storage/crypto/hash_md4.h"

namespace ldb::file_dump {

namespace {

constexpr std::int32_t kBlock = 16;

void Xor(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::int32_t size) {
  for (std::int32_t i = 0; i < size; ++i) out[i] = static_cast<std::uint8_t>(a[i] ^ b[i]);
}

}  // namespace

bool DecryptRegion(std::uint8_t cipherCode, std::string_view password, std::uint8_t* region, std::int32_t size) {
  if (cipherCode != 0) return false;
  THash_RipeMD128 digest;
  digest.DigestOf(password);
  std::array<std::uint8_t, kBlock> vector;
  vector.fill(0xFF);
  TCipher_Rijndael aes;
  aes.Init(digest.DigestBytes(), kBlock, vector.data());
  std::array<std::uint8_t, kBlock> feedback = vector;
  std::int32_t done = 0;
  for (; done + kBlock <= size; done += kBlock) {
    std::array<std::uint8_t, kBlock> cipherText;
    // DecryptBlock overwrites the region, and the next feedback value still needs the ciphertext.
    std::copy_n(region + done, kBlock, cipherText.begin());
    aes.DecryptBlock(region + done);
    Xor(region + done, feedback.data(), region + done, kBlock);
    Xor(cipherText.data(), feedback.data(), feedback.data(), kBlock);
  }
  if (done < size) {
    // Encrypting the feedback yields a mask for the tail, so no byte past size is touched: a size
    // of 20 is one block and 4 masked bytes.
    aes.EncryptBlock(feedback.data());
    Xor(region + done, feedback.data(), region + done, size - done);
  }
  return true;
}

std::uint32_t RegisterCrc(std::uint32_t start, const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t crc = start;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, which applies the
    // polynomial without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc;
}

}  // namespace ldb::file_dump
