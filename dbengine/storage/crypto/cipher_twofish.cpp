/*
 * Ciphers 16-byte blocks in place with a 16-round Feistel network whose substitution tables depend
 * on the key. Key setup expands the key into forty subkeys followed by four tables of 256 words,
 * all in the schedule words. The block methods only read that area, so setup must run before them
 * and again for a new key. Substitution and matrix work is done in setup, which leaves the rounds
 * with table look-ups, additions, XORs and rotations.
 */
#include "dbengine/storage/crypto/cipher_twofish.h"

#include <array>
#include <cstring>

#include "dbengine/storage/crypto/crypto_bytes.h"

namespace ldb {

namespace {

// The 4-bit permutations from which q0 and q1 are built.
constexpr std::uint8_t kQ0Nibbles[4][16] = {{8, 1, 7, 13, 6, 15, 3, 2, 0, 11, 5, 9, 14, 12, 10, 4},
                                            {14, 12, 11, 8, 1, 2, 3, 5, 15, 4, 10, 6, 7, 0, 9, 13},
                                            {11, 10, 5, 14, 6, 13, 9, 0, 12, 8, 15, 3, 2, 4, 7, 1},
                                            {13, 7, 15, 4, 1, 2, 6, 14, 9, 11, 3, 0, 8, 5, 12, 10}};
constexpr std::uint8_t kQ1Nibbles[4][16] = {{2, 8, 11, 13, 15, 7, 6, 14, 3, 1, 9, 4, 0, 10, 12, 5},
                                            {1, 14, 2, 11, 4, 12, 3, 7, 6, 13, 10, 5, 15, 9, 0, 8},
                                            {4, 12, 7, 5, 1, 6, 9, 10, 0, 14, 13, 8, 2, 11, 3, 15},
                                            {11, 9, 5, 1, 12, 3, 13, 14, 6, 4, 7, 15, 2, 0, 8, 10}};

constexpr std::uint8_t RotateNibbleRight(std::uint8_t x) { return static_cast<std::uint8_t>(((x >> 1) | (x << 3)) & 15); }

// Builds a byte permutation from two mixing steps on the high nibble a and low nibble b, with the
// nibbles swapped at the end. For x = 0 with the q0 nibbles, step one gives a = 8, b = 14; step
// two looks up indices 6 and 15, giving a = 9, b = 10, so q[0] = 0xA9.
constexpr std::array<std::uint8_t, 256> MakeQ(const std::uint8_t (&t)[4][16]) {
  std::array<std::uint8_t, 256> q{};
  for (int x = 0; x < 256; ++x) {
    std::uint8_t a = static_cast<std::uint8_t>(x >> 4);
    std::uint8_t b = static_cast<std::uint8_t>(x & 15);
    for (int step = 0; step < 2; ++step) {
      const std::uint8_t a1 = a ^ b;
      const std::uint8_t b1 = static_cast<std::uint8_t>((a ^ RotateNibbleRight(b) ^ (a << 3)) & 15);
      a = t[2 * step][a1];
      b = t[2 * step + 1][b1];
    }
    q[static_cast<std::size_t>(x)] = static_cast<std::uint8_t>((b << 4) | a);
  }
  return q;
}

constexpr auto kQ0 = MakeQ(kQ0Nibbles);
constexpr auto kQ1 = MakeQ(kQ1Nibbles);

// The modulus must have bit 8 set, so that the XOR clears the overflow of each doubling and x
// stays a byte.
constexpr std::uint8_t MultiplyModulo(std::uint8_t a, std::uint8_t b, unsigned modulus) {
  unsigned product = 0;
  unsigned x = a;
  for (; b != 0; b >>= 1) {
    if (b & 1) product ^= x;
    x <<= 1;
    if (x & 0x100) x ^= modulus;
  }
  return static_cast<std::uint8_t>(product);
}

// The two matrices work in different fields, so each product has to be given the modulus of its
// own matrix.
constexpr unsigned kMdsModulus = 0x169;
constexpr unsigned kReedSolomonModulus = 0x14D;

constexpr std::uint8_t kMds[4][4] = {
    {0x01, 0xEF, 0x5B, 0x5B}, {0x5B, 0xEF, 0xEF, 0x01}, {0xEF, 0x5B, 0x01, 0xEF}, {0xEF, 0x01, 0xEF, 0x5B}};

constexpr std::uint8_t kReedSolomon[4][8] = {{0x01, 0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E},
                                             {0xA4, 0x56, 0x82, 0xF3, 0x1E, 0xC6, 0x68, 0xE5},
                                             {0x02, 0xA1, 0xFC, 0xC1, 0x47, 0xAE, 0x3D, 0x19},
                                             {0xA4, 0x55, 0x87, 0x5A, 0x58, 0xDB, 0x9E, 0x03}};

// Column j of the MDS matrix times y, as a little-endian word.
std::uint32_t MdsColumn(int j, std::uint8_t y) {
  std::uint32_t word = 0;
  for (int i = 0; i < 4; ++i) word |= static_cast<std::uint32_t>(MultiplyModulo(kMds[i][j], y, kMdsModulus)) << (8 * i);
  return word;
}

// The byte path of the h function for byte j of the input, keyed with the k words of `list`.
std::uint8_t KeyedSubstitution(int j, std::uint8_t y, const std::uint32_t* list, int k) {
  static constexpr const std::array<std::uint8_t, 256>* kStage4[4] = {&kQ1, &kQ0, &kQ0, &kQ1};
  static constexpr const std::array<std::uint8_t, 256>* kStage3[4] = {&kQ1, &kQ1, &kQ0, &kQ0};
  static constexpr const std::array<std::uint8_t, 256>* kStage2[4] = {&kQ0, &kQ1, &kQ0, &kQ1};
  static constexpr const std::array<std::uint8_t, 256>* kStage1[4] = {&kQ0, &kQ0, &kQ1, &kQ1};
  static constexpr const std::array<std::uint8_t, 256>* kStage0[4] = {&kQ1, &kQ0, &kQ1, &kQ0};
  // Longer keys enter at an earlier stage: k = 2 passes through three permutations and reads two
  // list words, k = 4 passes through five and reads four. Entries of the list from k upward are
  // never read.
  if (k == 4) y = (*kStage4[j])[y] ^ ByteOf(list[3], j);
  if (k >= 3) y = (*kStage3[j])[y] ^ ByteOf(list[2], j);
  y = (*kStage2[j])[y] ^ ByteOf(list[1], j);
  y = (*kStage1[j])[y] ^ ByteOf(list[0], j);
  return (*kStage0[j])[y];
}

// Each input byte takes its own path and the matrix columns are XORed together, so the result
// splits into four independent byte functions. That is what allows key setup to tabulate them.
std::uint32_t H(std::uint32_t x, const std::uint32_t* list, int k) {
  std::uint32_t z = 0;
  for (int j = 0; j < 4; ++j) z ^= MdsColumn(j, KeyedSubstitution(j, ByteOf(x, j), list, k));
  return z;
}

constexpr std::size_t kSubkeyWords = 40;

// Borrowed pointers into the cipher's schedule words; it owns nothing and is built afresh for each
// block.
struct TwofishSchedule {
  const std::uint32_t* subkeys;
  const std::uint32_t* sboxes;  // four tables of 256 words

  // Gives the same result as H with the S-box key words, one look-up per byte: 0x04030201 reads
  // entries 1, 256 + 2, 512 + 3 and 768 + 4.
  std::uint32_t G(std::uint32_t x) const {
    return sboxes[ByteOf(x, 0)] ^ sboxes[256 + ByteOf(x, 1)] ^ sboxes[512 + ByteOf(x, 2)] ^ sboxes[768 + ByteOf(x, 3)];
  }
};

void LoadWords(const std::uint8_t* block, std::uint32_t* words) { std::memcpy(words, block, 16); }
void StoreWords(const std::uint32_t* words, std::uint8_t* block) { std::memcpy(block, words, 16); }

}  // namespace

// The size is rounded up to 16, 24 or 32 bytes by zero padding, so a 5-byte key is handled as a
// 16-byte one; size must not exceed 32. k counts the 8-byte groups, each giving one even, one odd
// and one S-box key word.
void TCipher_Twofish::SetupSchedule(const std::uint8_t* key, std::int32_t size) {
  const int k = size <= 16 ? 2 : size <= 24 ? 3 : 4;
  std::array<std::uint8_t, 32> padded{};
  std::memcpy(padded.data(), key, static_cast<std::size_t>(size));
  std::uint32_t even[4] = {};
  std::uint32_t odd[4] = {};
  std::uint32_t sboxKey[4] = {};
  for (int i = 0; i < k; ++i) {
    std::memcpy(&even[i], padded.data() + 8 * i, 4);
    std::memcpy(&odd[i], padded.data() + 8 * i + 4, 4);
    // Reed-Solomon words, used in reverse order.
    std::uint32_t word = 0;
    for (int row = 0; row < 4; ++row) {
      std::uint8_t value = 0;
      for (int column = 0; column < 8; ++column) {
        value ^= MultiplyModulo(kReedSolomon[row][column], padded[static_cast<std::size_t>(8 * i + column)],
                                kReedSolomonModulus);
      }
      word |= static_cast<std::uint32_t>(value) << (8 * row);
    }
    // With k = 2, key bytes 0-7 give sboxKey[1] and bytes 8-15 give sboxKey[0].
    sboxKey[k - 1 - i] = word;
  }

  std::uint32_t* subkeys = ScheduleWords();
  // Multiplying by this repeats a small number in all four bytes: 39, the largest used below,
  // becomes 0x27272727 with no carry between bytes.
  constexpr std::uint32_t kStep = 0x01010101u;
  for (std::uint32_t i = 0; i < kSubkeyWords / 2; ++i) {
    const std::uint32_t a = H(2 * i * kStep, even, k);
    const std::uint32_t b = RotateLeft32(H((2 * i + 1) * kStep, odd, k), 8);
    subkeys[2 * i] = a + b;
    subkeys[2 * i + 1] = RotateLeft32(a + (b >> 1), 9);
  }

  std::uint32_t* sboxes = subkeys + kSubkeyWords;
  for (int j = 0; j < 4; ++j) {
    for (int x = 0; x < 256; ++x) {
      // The tables include the matrix column, so a round only has to XOR four entries.
      sboxes[256 * j + x] = MdsColumn(j, KeyedSubstitution(j, static_cast<std::uint8_t>(x), sboxKey, k));
    }
  }
}

void TCipher_Twofish::EncryptBlock(std::uint8_t* block) const {
  const TwofishSchedule s{ScheduleWords(), ScheduleWords() + kSubkeyWords};
  const std::uint32_t* key = s.subkeys;
  std::uint32_t w[4];
  LoadWords(block, w);
  std::uint32_t a = w[0] ^ key[0], b = w[1] ^ key[1], c = w[2] ^ key[2], d = w[3] ^ key[3];
  // Each pass is two rounds: a and b change c and d, then the new c and d change a and b, which
  // saves swapping the halves. Subkeys 0-3 and 4-7 whiten input and output, and the passes use 8
  // to 39, four at a time. The sums wrap modulo 2^32 by design.
  for (int r = 0; r < 8; ++r) {
    std::uint32_t t0 = s.G(a);
    std::uint32_t t1 = s.G(RotateLeft32(b, 8));
    c = RotateRight32(c ^ (t0 + t1 + key[8 + 4 * r]), 1);
    d = RotateLeft32(d, 1) ^ (t0 + 2 * t1 + key[9 + 4 * r]);
    t0 = s.G(c);
    t1 = s.G(RotateLeft32(d, 8));
    a = RotateRight32(a ^ (t0 + t1 + key[10 + 4 * r]), 1);
    b = RotateLeft32(b, 1) ^ (t0 + 2 * t1 + key[11 + 4 * r]);
  }
  // The halves leave in exchanged order, c and d first, and DecryptBlock loads them in that order.
  const std::uint32_t out[4] = {c ^ key[4], d ^ key[5], a ^ key[6], b ^ key[7]};
  StoreWords(out, block);
}

void TCipher_Twofish::DecryptBlock(std::uint8_t* block) const {
  const TwofishSchedule s{ScheduleWords(), ScheduleWords() + kSubkeyWords};
  const std::uint32_t* key = s.subkeys;
  std::uint32_t w[4];
  LoadWords(block, w);
  std::uint32_t c = w[0] ^ key[4], d = w[1] ^ key[5], a = w[2] ^ key[6], b = w[3] ^ key[7];
  // Undoes the passes from the last to the first, and within each the second round before the
  // first: r = 7 uses subkeys 38 and 39, then 36 and 37. The half fed to G is the one that round
  // left unchanged, so t0 and t1 come out as in encryption.
  for (int r = 7; r >= 0; --r) {
    std::uint32_t t0 = s.G(c);
    std::uint32_t t1 = s.G(RotateLeft32(d, 8));
    // Encryption XORed and then rotated a right, so here the left rotation comes before the XOR; b
    // was treated the other way round.
    a = RotateLeft32(a, 1) ^ (t0 + t1 + key[10 + 4 * r]);
    b = RotateRight32(b ^ (t0 + 2 * t1 + key[11 + 4 * r]), 1);
    t0 = s.G(a);
    t1 = s.G(RotateLeft32(b, 8));
    c = RotateLeft32(c, 1) ^ (t0 + t1 + key[8 + 4 * r]);
    d = RotateRight32(d ^ (t0 + 2 * t1 + key[9 + 4 * r]), 1);
  }
  const std::uint32_t out[4] = {a ^ key[0], b ^ key[1], c ^ key[2], d ^ key[3]};
  StoreWords(out, block);
}

}  // namespace ldb
