/*
 * Ciphers 16-byte blocks in place through eight rounds of substitution, transposition and row
 * mixing, using look-up tables built at compile time. Key setup fills the schedule words with nine
 * round keys for encryption and nine for decryption. Both directions then run one shared routine
 * and differ only in the tables, substitution box and key set they pass to it. The block methods
 * only read the schedule, so key setup has to come first.
 */
#include "dbengine/storage/crypto/cipher_square.h"

#include <array>
#include <cstring>

#include "dbengine/storage/crypto/crypto_bytes.h"

namespace ldb {

namespace {

// The substitution: inversion in GF(2^8) modulo x^8+x^7+x^6+x^5+x^4+x^2+1, then an affine map.
constexpr std::array<std::uint8_t, 256> kSquareSBox = {
    177, 206, 195, 149, 90,  173, 231, 2,   77,  68,  251, 145, 12,  135, 161, 80,  203, 103, 84,  221, 70,  143,
    225, 78,  240, 253, 252, 235, 249, 196, 26,  110, 94,  245, 204, 141, 28,  86,  67,  254, 7,   97,  248, 117,
    89,  255, 3,   34,  138, 209, 19,  238, 136, 0,   14,  52,  21,  128, 148, 227, 237, 181, 83,  35,  75,  71,
    23,  167, 144, 53,  171, 216, 184, 223, 79,  87,  154, 146, 219, 27,  60,  200, 153, 4,   142, 224, 215, 125,
    133, 187, 64,  44,  58,  69,  241, 66,  101, 32,  65,  24,  114, 37,  147, 112, 54,  5,   242, 11,  163, 121,
    236, 8,   39,  49,  50,  182, 124, 176, 10,  115, 91,  123, 183, 129, 210, 13,  106, 38,  158, 88,  156, 131,
    116, 179, 172, 48,  122, 105, 119, 15,  174, 33,  222, 208, 46,  151, 16,  164, 152, 168, 212, 104, 45,  98,
    41,  109, 22,  73,  118, 199, 232, 193, 150, 55,  229, 202, 244, 233, 99,  18,  194, 166, 20,  188, 211, 40,
    175, 47,  230, 36,  82,  198, 160, 9,   189, 140, 207, 93,  17,  95,  1,   197, 159, 61,  162, 155, 201, 59,
    190, 81,  25,  31,  63,  92,  178, 239, 74,  205, 191, 186, 111, 100, 217, 243, 62,  180, 170, 220, 213, 6,
    192, 126, 246, 102, 108, 132, 113, 56,  185, 29,  127, 157, 72,  139, 42,  218, 165, 51,  130, 57,  214, 120,
    134, 250, 228, 43,  169, 30,  137, 96,  107, 234, 85,  76,  247, 226};

constexpr auto kSquareInverseSBox = Invert(kSquareSBox);

// Shift-and-XOR multiplication: x is brought back under 0x100 after each doubling, so one
// conditional XOR is enough and the product fits a byte. For example, 0x80 times 2 doubles to
// 0x100, which reduces to 0xF5.
constexpr std::uint8_t SquareMultiply(std::uint8_t a, std::uint8_t b) {
  unsigned product = 0;
  unsigned x = a;
  for (; b != 0; b >>= 1) {
    if (b & 1) product ^= x;
    x <<= 1;
    if (x & 0x100) x ^= 0x1F5;
  }
  return static_cast<std::uint8_t>(product);
}

// Theta multiplies each row by c(x) = 2 + x + x^2 + 3x^3 modulo x^4 + 1; its inverse by
// d(x) = E + 9x + Dx^2 + Bx^3.
constexpr std::array<std::uint8_t, 4> kTheta = {2, 1, 1, 3};
// Must stay the inverse of kTheta: the constant term of their product is 2*14 ^ 1*11 ^ 1*13 ^ 3*9
// = 28 ^ 11 ^ 13 ^ 27 = 1.
constexpr std::array<std::uint8_t, 4> kInverseTheta = {14, 9, 13, 11};

// Byte 0 goes into the low bits, which agrees with the memcpy of blocks and keys into words on a
// little-endian processor.
constexpr std::uint32_t Row(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3) {
  return static_cast<std::uint32_t>(b0) | (static_cast<std::uint32_t>(b1) << 8) |
         (static_cast<std::uint32_t>(b2) << 16) | (static_cast<std::uint32_t>(b3) << 24);
}

using SquareTables = std::array<std::array<std::uint32_t, 256>, 4>;

// Substitution, transposition and theta of one round: table k holds the contribution of a byte
// that lands in position k of a row.
constexpr SquareTables MakeSquareTables(const std::array<std::uint8_t, 256>& box, const std::array<std::uint8_t, 4>& c) {
  SquareTables tables{};
  for (std::size_t x = 0; x < 256; ++x) {
    const std::uint8_t s = box[x];
    const std::uint32_t word = Row(SquareMultiply(s, c[0]), SquareMultiply(s, c[1]), SquareMultiply(s, c[2]), SquareMultiply(s, c[3]));
    // With kTheta a byte s gives the row (2s, s, s, 3s) from table 0 and (3s, 2s, s, s) from table
    // 1.
    for (int k = 0; k < 4; ++k) tables[static_cast<std::size_t>(k)][x] = RotateLeft32(word, 8u * static_cast<std::uint32_t>(k));
  }
  return tables;
}

constexpr SquareTables kSquareEncryptTables = MakeSquareTables(kSquareSBox, kTheta);
constexpr SquareTables kSquareDecryptTables = MakeSquareTables(kSquareInverseSBox, kInverseTheta);

constexpr int kSquareRounds = 8;
constexpr std::size_t kRoundKeyWords = 4;
constexpr std::size_t kDecryptKeysOffset = (kSquareRounds + 1) * kRoundKeyWords;

// Theta on a round key in place.
void ApplyTheta(std::uint32_t* key) {
  std::uint32_t result[4];
  for (int i = 0; i < 4; ++i) {
    std::uint8_t bytes[4];
    for (int j = 0; j < 4; ++j) {
      std::uint8_t sum = 0;
      // The coefficient index wraps modulo 4 as the powers of x do: byte 1 contributes to byte 0
      // with kTheta[3] = 3, just as in table 1.
      for (int k = 0; k < 4; ++k) sum ^= SquareMultiply(ByteOf(key[i], k), kTheta[static_cast<std::size_t>((j - k + 4) & 3)]);
      bytes[j] = sum;
    }
    result[i] = Row(bytes[0], bytes[1], bytes[2], bytes[3]);
  }
  std::memcpy(key, result, sizeof result);
}

// Serves both directions, because the decryption keys are stored in the order and form that this
// sequence needs: one key XOR, seven table rounds, then a round without theta.
void Transform(const SquareTables& t, const std::array<std::uint8_t, 256>& box, const std::uint32_t* keys,
               std::uint8_t* block) {
  std::uint32_t s[4];
  std::memcpy(s, block, 16);
  for (int i = 0; i < 4; ++i) s[i] ^= keys[i];
  std::uint32_t u[4];
  for (int round = 1; round < kSquareRounds; ++round) {
    const std::uint32_t* key = keys + kRoundKeyWords * static_cast<std::size_t>(round);
    for (int i = 0; i < 4; ++i) {
      // Taking byte i of all four rows is the transposition. Each new row needs every old row, so
      // results collect in u before s is replaced.
      u[i] = t[0][ByteOf(s[0], i)] ^ t[1][ByteOf(s[1], i)] ^ t[2][ByteOf(s[2], i)] ^ t[3][ByteOf(s[3], i)] ^ key[i];
    }
    std::memcpy(s, u, sizeof s);
  }
  const std::uint32_t* last = keys + kRoundKeyWords * kSquareRounds;
  for (int i = 0; i < 4; ++i) {
    u[i] = Row(box[ByteOf(s[0], i)], box[ByteOf(s[1], i)], box[ByteOf(s[2], i)], box[ByteOf(s[3], i)]) ^ last[i];
  }
  std::memcpy(block, u, 16);
}

}  // namespace

// A key shorter than 16 bytes is padded with zeros; size must not exceed 16. Encryption keys 0 to
// 7 end up multiplied by theta and key 8 plain, while decryption gets plain keys 8 down to 1 and
// then key 0 through theta.
void TCipher_Square::SetupSchedule(const std::uint8_t* key, std::int32_t size) {
  std::uint32_t* encrypt = ScheduleWords();
  std::uint32_t* decrypt = encrypt + kDecryptKeysOffset;
  std::array<std::uint8_t, 16> padded{};
  std::memcpy(padded.data(), key, static_cast<std::size_t>(size));
  std::memcpy(encrypt, padded.data(), 16);
  for (int t = 1; t <= kSquareRounds; ++t) {
    const std::uint32_t* previous = encrypt + kRoundKeyWords * static_cast<std::size_t>(t - 1);
    std::uint32_t* next = encrypt + kRoundKeyWords * static_cast<std::size_t>(t);
    // The constant runs from 1 at t = 1 to 0x80 at t = 8, so it stays within the low byte.
    next[0] = previous[0] ^ RotateRight32(previous[3], 8) ^ (1u << (t - 1));
    for (int i = 1; i < 4; ++i) next[i] = previous[i] ^ next[i - 1];
    std::memcpy(decrypt + kRoundKeyWords * static_cast<std::size_t>(kSquareRounds - t), next, 16);
    // This has to wait until next is derived, since the key recurrence works on plain round keys.
    ApplyTheta(encrypt + kRoundKeyWords * static_cast<std::size_t>(t - 1));
  }
  // Key 0 has been through theta by now. Decryption needs it so, because its last round has no
  // inverse theta to undo the mixing.
  std::memcpy(decrypt + kRoundKeyWords * kSquareRounds, encrypt, 16);
}

void TCipher_Square::EncryptBlock(std::uint8_t* block) const {
  Transform(kSquareEncryptTables, kSquareSBox, ScheduleWords(), block);
}

void TCipher_Square::DecryptBlock(std::uint8_t* block) const {
  Transform(kSquareDecryptTables, kSquareInverseSBox, ScheduleWords() + kDecryptKeysOffset, block);
}

}  // namespace ldb
