/*
 * Expands a key into 1024 S-box words and 18 P words, and uses them to transform 8-byte blocks.
 * SetupSchedule runs the cipher on its own half-built tables, so it shares EncryptHalves with
 * EncryptBlock. The block methods only read the schedule and need it complete.
 */
#include "dbengine/storage/crypto/cipher_blowfish.h"

#include <cstring>
#include <utility>

#include "dbengine/storage/crypto/blowfish_tables.h"
#include "dbengine/storage/crypto/crypto_bytes.h"

namespace ldb {

namespace {

constexpr int kRounds = 16;
constexpr std::size_t kSBoxWords = 4 * 256;

struct BlowfishSchedule {
  const std::uint32_t* s;  // four boxes of 256 words, back to back
  const std::uint32_t* p;  // 18 words
};

// Each byte of x, top first, picks from its own box: 0x01020304 reads s[1], s[258], s[515] and
// s[772]. The additions wrap at 32 bits.
std::uint32_t Round(const std::uint32_t* s, std::uint32_t x) {
  return ((s[x >> 24] + s[256 + ((x >> 16) & 0xFF)]) ^ s[512 + ((x >> 8) & 0xFF)]) + s[768 + (x & 0xFF)];
}

void EncryptHalves(const BlowfishSchedule& k, std::uint32_t& left, std::uint32_t& right) {
  for (int i = 0; i < kRounds; ++i) {
    left ^= k.p[i];
    right ^= Round(k.s, left);
    std::swap(left, right);
  }
  // Undoes the swap of the last round, so that the two remaining P words meet the right halves.
  std::swap(left, right);
  right ^= k.p[kRounds];
  left ^= k.p[kRounds + 1];
}

// The same network with the P words taken from 17 down to 0, which reverses EncryptHalves.
void DecryptHalves(const BlowfishSchedule& k, std::uint32_t& left, std::uint32_t& right) {
  for (int i = kRounds + 1; i > 1; --i) {
    left ^= k.p[i];
    right ^= Round(k.s, left);
    std::swap(left, right);
  }
  std::swap(left, right);
  right ^= k.p[1];
  left ^= k.p[0];
}

// A block is two big-endian 32-bit halves.
void LoadHalves(const std::uint8_t* block, std::uint32_t& left, std::uint32_t& right) {
  // memcpy puts no alignment demand on the block; the swap assumes a little-endian host.
  std::memcpy(&left, block, 4);
  std::memcpy(&right, block + 4, 4);
  left = SwapBytes32(left);
  right = SwapBytes32(right);
}

void StoreHalves(std::uint32_t left, std::uint32_t right, std::uint8_t* block) {
  left = SwapBytes32(left);
  right = SwapBytes32(right);
  std::memcpy(block, &left, 4);
  std::memcpy(block + 4, &right, 4);
}

}  // namespace

void TCipher_Blowfish::SetupSchedule(const std::uint8_t* key, std::int32_t size) {
  std::uint32_t* s = ScheduleWords();
  std::uint32_t* p = s + kSBoxWords;
  for (std::size_t box = 0; box < 4; ++box) std::memcpy(s + 256 * box, kBlowfishInitialS[box].data(), 1024);
  std::memcpy(p, kBlowfishInitialP.data(), sizeof(std::uint32_t) * kBlowfishInitialP.size());

  // A key of no bytes leaves the P-array as it is.
  if (size > 0) {
    // `at` runs on across groups and wraps: key bytes A B C give ABCA, BCAB, CABC. A 56-byte key
    // fills 72 bytes by using its first 16 twice.
    std::int32_t at = 0;
    for (int i = 0; i < kRounds + 2; ++i) {
      std::uint32_t group = 0;
      for (int j = 0; j < 4; ++j) {
        group = (group << 8) | key[at];
        at = (at + 1) % size;
      }
      p[i] ^= group;
    }
  }

  // k points at the live tables, so each encryption uses the words already replaced. The halves
  // carry over from the P loop into the S loop, 9 plus 512 encryptions in order.
  const BlowfishSchedule k{s, p};
  std::uint32_t left = 0;
  std::uint32_t right = 0;
  for (int i = 0; i < kRounds + 2; i += 2) {
    EncryptHalves(k, left, right);
    p[i] = left;
    p[i + 1] = right;
  }
  for (std::size_t i = 0; i < kSBoxWords; i += 2) {
    EncryptHalves(k, left, right);
    s[i] = left;
    s[i + 1] = right;
  }
}

void TCipher_Blowfish::EncryptBlock(std::uint8_t* block) const {
  const BlowfishSchedule k{ScheduleWords(), ScheduleWords() + kSBoxWords};
  std::uint32_t left;
  std::uint32_t right;
  LoadHalves(block, left, right);
  EncryptHalves(k, left, right);
  StoreHalves(left, right, block);
}

void TCipher_Blowfish::DecryptBlock(std::uint8_t* block) const {
  const BlowfishSchedule k{ScheduleWords(), ScheduleWords() + kSBoxWords};
  std::uint32_t left;
  std::uint32_t right;
  LoadHalves(block, left, right);
  DecryptHalves(k, left, right);
  StoreHalves(left, right, block);
}

}  // namespace ldb
