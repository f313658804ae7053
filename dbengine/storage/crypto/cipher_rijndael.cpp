#include "dbengine/storage/crypto/cipher_rijndael.h"

#include <array>
#include <cstring>

#include "dbengine/storage/crypto/crypto_bytes.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LDB_AES_ROUNDS_BY_PROCESSOR 1
#endif

namespace ldb {

namespace {

// Words hold four bytes in little-endian order: byte 0 of a column is the low byte.

constexpr std::uint8_t Times2(std::uint8_t x) {
  return static_cast<std::uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1B : 0x00));
}

constexpr std::uint8_t Multiply(std::uint8_t a, std::uint8_t b) {
  std::uint8_t product = 0;
  for (; b != 0; b >>= 1, a = Times2(a)) {
    if (b & 1) product ^= a;
  }
  return product;
}

// The S-box: the multiplicative inverse in GF(2^8), then the affine map with constant 63.
constexpr std::array<std::uint8_t, 256> MakeSBox() {
  std::array<std::uint8_t, 256> box{};
  for (int x = 0; x < 256; ++x) {
    std::uint8_t inverse = 0;
    for (int y = 1; y < 256 && x != 0; ++y) {
      if (Multiply(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)) == 1) {
        inverse = static_cast<std::uint8_t>(y);
        break;
      }
    }
    std::uint8_t s = inverse;
    for (int shift = 1; shift <= 4; ++shift) {
      s ^= static_cast<std::uint8_t>((inverse << shift) | (inverse >> (8 - shift)));
    }
    box[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(s ^ 0x63);
  }
  return box;
}

constexpr std::uint32_t Column(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return static_cast<std::uint32_t>(b0) | (static_cast<std::uint32_t>(b1) << 8) |
         (static_cast<std::uint32_t>(b2) << 16) | (static_cast<std::uint32_t>(b3) << 24);
}

using Tables = std::array<std::array<std::uint32_t, 256>, 4>;

// Substitution and column mixing in one lookup per byte: table k is table 0 rotated by k bytes.
constexpr Tables MakeTables(const std::array<std::uint8_t, 256>& box, std::array<std::uint8_t, 4> mix) {
  Tables tables{};
  for (std::size_t x = 0; x < 256; ++x) {
    const std::uint8_t s = box[x];
    const std::uint32_t word = Column(Multiply(s, mix[0]), Multiply(s, mix[1]), Multiply(s, mix[2]), Multiply(s, mix[3]));
    for (int k = 0; k < 4; ++k) tables[static_cast<std::size_t>(k)][x] = RotateLeft32(word, 8u * static_cast<std::uint32_t>(k));
  }
  return tables;
}

constexpr auto kSBox = MakeSBox();
constexpr auto kInverseSBox = Invert(kSBox);
constexpr Tables kEncryptTables = MakeTables(kSBox, {2, 1, 1, 3});
constexpr Tables kDecryptTables = MakeTables(kInverseSBox, {14, 9, 13, 11});

constexpr std::size_t kMaxRoundKeyWords = 60;  // 15 round keys of four words

std::uint32_t Byte(std::uint32_t word, int index) { return (word >> (8 * index)) & 0xFF; }

std::uint32_t SubWord(std::uint32_t word) {
  return Column(kSBox[Byte(word, 0)], kSBox[Byte(word, 1)], kSBox[Byte(word, 2)], kSBox[Byte(word, 3)]);
}

std::uint32_t InverseMixColumn(std::uint32_t word) {
  // The decryption tables undo the S-box, so feed them S-box images.
  return kDecryptTables[0][kSBox[Byte(word, 0)]] ^ kDecryptTables[1][kSBox[Byte(word, 1)]] ^
         kDecryptTables[2][kSBox[Byte(word, 2)]] ^ kDecryptTables[3][kSBox[Byte(word, 3)]];
}

void LoadBlock(const std::uint8_t* block, std::uint32_t* state) { std::memcpy(state, block, 16); }
void StoreBlock(const std::uint32_t* state, std::uint8_t* block) { std::memcpy(block, state, 16); }

#if defined(LDB_AES_ROUNDS_BY_PROCESSOR)
// A round in one instruction where the processor has them. Every key length runs the cipher's
// standard rounds, so the instructions take the schedule as the tables do, the 14-round key
// expansion of the engine's own included; the decryption keys are already through
// InvMixColumns, which is the form the decryption instruction takes.
#define LDB_AES_ROUNDS gnu::target("aes,sse2")

[[LDB_AES_ROUNDS]] inline __m128i RoundKey(const std::uint32_t* schedule, int round) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(schedule + 4 * round));
}

[[LDB_AES_ROUNDS]] void EncryptByProcessor(const std::uint32_t* schedule, int rounds, std::uint8_t* block) {
  __m128i state = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block)), RoundKey(schedule, 0));
  for (int round = 1; round < rounds; ++round) state = _mm_aesenc_si128(state, RoundKey(schedule, round));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(block), _mm_aesenclast_si128(state, RoundKey(schedule, rounds)));
}

[[LDB_AES_ROUNDS]] void DecryptByProcessor(const std::uint32_t* schedule, int rounds, std::uint8_t* block) {
  __m128i state = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block)), RoundKey(schedule, 0));
  for (int round = 1; round < rounds; ++round) state = _mm_aesdec_si128(state, RoundKey(schedule, round));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(block), _mm_aesdeclast_si128(state, RoundKey(schedule, rounds)));
}

// Read once, at start-up; before that (a block ciphered by another file's static set-up) the
// tables serve, with the same result.
const bool kProcessorHasAesRounds = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("aes") != 0;
}();
#endif

}  // namespace

void TCipher_Rijndael::SetupSchedule(const std::uint8_t* key, std::int32_t size) {
  rounds_ = size <= 16 ? 10 : size <= 24 ? 12 : 14;
  const int nk = rounds_ - 6;
  std::array<std::uint8_t, 32> padded{};
  std::memcpy(padded.data(), key, static_cast<std::size_t>(size));
  std::array<std::uint32_t, 8> group{};
  std::memcpy(group.data(), padded.data(), padded.size());

  std::uint32_t* encrypt = ScheduleWords();
  const std::size_t wanted = static_cast<std::size_t>(rounds_ + 1) * 4;
  std::size_t filled = 0;
  std::uint8_t roundConstant = 1;
  while (true) {
    for (int j = 0; j < nk && filled < wanted; ++j) encrypt[filled++] = group[static_cast<std::size_t>(j)];
    if (filled == wanted) break;
    group[0] ^= SubWord(RotateRight32(group[static_cast<std::size_t>(nk - 1)], 8)) ^ roundConstant;
    roundConstant = Times2(roundConstant);
    for (int j = 1; j < nk; ++j) group[static_cast<std::size_t>(j)] ^= group[static_cast<std::size_t>(j - 1)];
    if (nk == 8) {
      // Long keys: after chaining all seven words, word 4 takes the S-box image of word 3 and
      // words 5 to 7 are chained once more.
      group[4] ^= SubWord(group[3]);
      for (int j = 5; j < 8; ++j) group[static_cast<std::size_t>(j)] ^= group[static_cast<std::size_t>(j - 1)];
    }
  }

  // Decryption: the round keys in reverse order, all but the outer two through InvMixColumns.
  std::uint32_t* decrypt = encrypt + kMaxRoundKeyWords;
  for (int round = 0; round <= rounds_; ++round) {
    const std::uint32_t* source = encrypt + 4 * (rounds_ - round);
    for (int j = 0; j < 4; ++j) {
      const bool outer = round == 0 || round == rounds_;
      decrypt[4 * round + j] = outer ? source[j] : InverseMixColumn(source[j]);
    }
  }
}

void TCipher_Rijndael::EncryptBlock(std::uint8_t* block) const {
#if defined(LDB_AES_ROUNDS_BY_PROCESSOR)
  if (kProcessorHasAesRounds) return EncryptByProcessor(ScheduleWords(), rounds_, block);
#endif
  EncryptBlockByTables(block);
}

void TCipher_Rijndael::DecryptBlock(std::uint8_t* block) const {
#if defined(LDB_AES_ROUNDS_BY_PROCESSOR)
  if (kProcessorHasAesRounds) return DecryptByProcessor(ScheduleWords() + kMaxRoundKeyWords, rounds_, block);
#endif
  DecryptBlockByTables(block);
}

void TCipher_Rijndael::EncryptBlockByTables(std::uint8_t* block) const {
  const std::uint32_t* key = ScheduleWords();
  const auto& t = kEncryptTables;
  std::uint32_t s[4];
  LoadBlock(block, s);
  for (int j = 0; j < 4; ++j) s[j] ^= key[j];
  std::uint32_t u[4];
  for (int round = 1; round < rounds_; ++round) {
    key += 4;
    for (int j = 0; j < 4; ++j) {
      u[j] = t[0][Byte(s[j], 0)] ^ t[1][Byte(s[(j + 1) & 3], 1)] ^ t[2][Byte(s[(j + 2) & 3], 2)] ^
             t[3][Byte(s[(j + 3) & 3], 3)] ^ key[j];
    }
    std::memcpy(s, u, sizeof s);
  }
  key += 4;
  for (int j = 0; j < 4; ++j) {
    u[j] = Column(kSBox[Byte(s[j], 0)], kSBox[Byte(s[(j + 1) & 3], 1)], kSBox[Byte(s[(j + 2) & 3], 2)],
                  kSBox[Byte(s[(j + 3) & 3], 3)]) ^
           key[j];
  }
  StoreBlock(u, block);
}

void TCipher_Rijndael::DecryptBlockByTables(std::uint8_t* block) const {
  const std::uint32_t* key = ScheduleWords() + kMaxRoundKeyWords;
  const auto& t = kDecryptTables;
  std::uint32_t s[4];
  LoadBlock(block, s);
  for (int j = 0; j < 4; ++j) s[j] ^= key[j];
  std::uint32_t u[4];
  for (int round = 1; round < rounds_; ++round) {
    key += 4;
    for (int j = 0; j < 4; ++j) {
      u[j] = t[0][Byte(s[j], 0)] ^ t[1][Byte(s[(j + 3) & 3], 1)] ^ t[2][Byte(s[(j + 2) & 3], 2)] ^
             t[3][Byte(s[(j + 1) & 3], 3)] ^ key[j];
    }
    std::memcpy(s, u, sizeof s);
  }
  key += 4;
  for (int j = 0; j < 4; ++j) {
    u[j] = Column(kInverseSBox[Byte(s[j], 0)], kInverseSBox[Byte(s[(j + 3) & 3], 1)],
                  kInverseSBox[Byte(s[(j + 2) & 3], 2)], kInverseSBox[Byte(s[(j + 1) & 3], 3)]) ^
           key[j];
  }
  StoreBlock(u, block);
}

}  // namespace ldb
