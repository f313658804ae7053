/*
 * Implements DES on 8-byte blocks and builds two triple forms on it, one for a single block and
 * one for three blocks mixed together. The bit-level tables are turned into lookup tables at
 * compile time, so a round costs eight lookups. Key setup stores ready-made sets of 16 round keys,
 * with decryption sets in reverse order, and one DesTransform therefore serves both directions.
 * The block methods differ only in which sets they apply and in what order.
 */
#include "dbengine/storage/crypto/cipher_des.h"

#include <array>
#include <cstring>

#include "dbengine/storage/crypto/crypto_bytes.h"

namespace ldb {

namespace {

// Bit positions count from 1 at the most significant bit, as the standard numbers them.

constexpr std::array<std::uint8_t, 64> kInitialPermutation = {
    58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4, 62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8, 57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

// Positions 8, 16 and so on up to 64 are absent, so the lowest bit of each key byte has no effect:
// keys that differ only there give the same round keys.
constexpr std::array<std::uint8_t, 56> kPermutedChoice1 = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43, 35,
    27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38,
    30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

// The first 24 entries are at most 28 and the rest above it, so boxes 0 to 3 draw their key bits
// from c and boxes 4 to 7 from d.
constexpr std::array<std::uint8_t, 48> kPermutedChoice2 = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// The rotations add up to 28, the width of each half, so c and d are back at their starting values
// after the last round.
constexpr std::array<std::uint8_t, 16> kKeyRotations = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr std::array<std::uint8_t, 32> kPermutationP = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23,
                                                        26, 5, 18, 31, 10, 2,  8,  24, 14, 32, 27,
                                                        3,  9, 19, 13, 30, 6,  22, 11, 4,  25};

// The eight S-boxes, each as four rows of sixteen.
constexpr std::uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5,  3,  8,  4,  1,  14, 8,  13, 6, 2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0, 6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10, 3,  13, 4,  7,  15, 2,
     8,  14, 12, 0,  1,  10, 6,  9,  11, 5, 0,  14, 7,  11, 10, 4, 13, 1,  5,  8,  12, 6,
     9,  3,  2,  15, 13, 8,  10, 1,  3,  15, 4,  2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,  13, 7,  0,  9,  3,  4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6,  4,  9,  8,  15, 3,  0,  11, 1,  2,  12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8,  5,  11, 12, 4,  15, 13, 8,  11, 5,  6,  15,
     0,  3,  4,  7, 2,  12, 1,  10, 14, 9, 10, 6,  9,  0,  12, 11, 7,  13, 15, 1,  3,  14,
     5,  2,  8,  4, 3,  15, 0,  6,  10, 1, 13, 8,  9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8,  5,  3,  15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8,  6,  4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1,  14, 2,  13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2, 6,  8,  0,  13, 3,  4,  14, 7,  5,  11, 10, 15, 4,  2,  7,  12,
     9,  5,  6,  1,  13, 14, 0, 11, 3,  8,  9,  14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10,
     1,  13, 11, 6,  4,  3,  2, 12, 9,  5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0, 8,  13, 3,  12, 9, 7,  5,  10, 6,  1,  13, 0,  11, 7,  4,  9,
     1,  10, 14, 3,  5,  12, 2, 15, 8,  6,  1, 4,  11, 13, 12, 3,  7,  14, 10, 15, 6,  8,
     0,  5,  9,  2,  6,  11, 13, 8, 1,  4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4,  6, 15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,  1,  15, 13, 8,  10, 3,
     7,  4,  12, 5,  6, 11, 0,  14, 9,  2,  7,  11, 4,  1,  9,  12, 14, 2,  0,  6,  10, 13,
     15, 3,  5,  8,  2, 1,  14, 7,  4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};

// Output bit k (from 1) of a permutation is input bit table[k - 1] of an `inputBits`-bit value.
template <std::size_t N>
constexpr std::uint64_t Permute(std::uint64_t input, int inputBits, const std::array<std::uint8_t, N>& table) {
  std::uint64_t output = 0;
  for (std::size_t k = 0; k < N; ++k) {
    // Builds the output from its top bit down. With 64 input bits and a first entry of 58, the
    // shift is 6, and that bit ends up on top once all entries are done.
    output = (output << 1) | ((input >> (inputBits - table[k])) & 1u);
  }
  return output;
}

// S-box and P permutation in one lookup per six-bit group.
constexpr std::array<std::array<std::uint32_t, 64>, 8> MakeSPTables() {
  std::array<std::array<std::uint32_t, 64>, 8> sp{};
  for (int box = 0; box < 8; ++box) {
    for (int v = 0; v < 64; ++v) {
      // The outer two bits of v choose the row and the inner four the column. For v = 27 (011011)
      // that is row 1, column 13, which in box 0 holds 5; the shift then puts it in the top four
      // bits, the place of box 0 before the P permutation.
      const int row = ((v >> 4) & 2) | (v & 1);
      const int column = (v >> 1) & 15;
      const std::uint64_t nibble = static_cast<std::uint64_t>(kSBoxes[box][row * 16 + column]) << (28 - 4 * box);
      sp[static_cast<std::size_t>(box)][static_cast<std::size_t>(v)] =
          static_cast<std::uint32_t>(Permute(nibble, 32, kPermutationP));
    }
  }
  return sp;
}

// Turns each pair round: the first entry is 58, so inverse[57] becomes 1 and bit 1 goes back to
// position 58. The table must hold every number from 1 to 64 once, or some entries would stay 0.
constexpr std::array<std::uint8_t, 64> InversePermutation(const std::array<std::uint8_t, 64>& table) {
  std::array<std::uint8_t, 64> inverse{};
  for (std::size_t k = 0; k < 64; ++k) inverse[table[k] - 1u] = static_cast<std::uint8_t>(k + 1);
  return inverse;
}

// A 64-bit permutation as eight lookups, one per input byte.
using ByteTables = std::array<std::array<std::uint64_t, 256>, 8>;
// Works because a permutation moves each bit independently of the others: permuting the bytes one
// at a time and joining the results with OR equals permuting the whole value. Byte 0 is the most
// significant, as in ApplyByteTables.
constexpr ByteTables MakeByteTables(const std::array<std::uint8_t, 64>& table) {
  ByteTables tables{};
  for (int byte = 0; byte < 8; ++byte) {
    for (int value = 0; value < 256; ++value) {
      const std::uint64_t input = static_cast<std::uint64_t>(value) << (56 - 8 * byte);
      tables[static_cast<std::size_t>(byte)][static_cast<std::size_t>(value)] = Permute(input, 64, table);
    }
  }
  return tables;
}

constexpr auto kSPTables = MakeSPTables();
constexpr ByteTables kInitialTables = MakeByteTables(kInitialPermutation);
// Derived from the initial permutation rather than written out, so the two cannot disagree.
constexpr ByteTables kFinalTables = MakeByteTables(InversePermutation(kInitialPermutation));

constexpr std::size_t kRoundKeySetBytes = 128;  // 16 rounds x 8 six-bit groups

std::uint64_t ApplyByteTables(const ByteTables& tables, std::uint64_t value) {
  std::uint64_t result = 0;
  for (std::size_t byte = 0; byte < 8; ++byte) result |= tables[byte][(value >> (56 - 8 * byte)) & 0xFF];
  return result;
}

// Expansion, key mixing, S-boxes and P permutation in one pass. Box 0 rotates by 31 and so gets
// bits 32 and 1 to 5; box 1 rotates by 35, which must act as 3, and gets bits 4 to 9. RotateLeft32
// therefore has to accept counts above 31. The boxes fill separate output bits, so OR joins them
// without loss.
std::uint32_t RoundFunction(std::uint32_t right, const std::uint8_t* roundKey) {
  std::uint32_t output = 0;
  for (int box = 0; box < 8; ++box) {
    // The expansion's six-bit group of this box: input bits 4 box to 4 box + 5, wrapping.
    const std::uint32_t group = (RotateLeft32(right, static_cast<std::uint32_t>(4 * box + 31)) >> 26) & 63u;
    output |= kSPTables[static_cast<std::size_t>(box)][group ^ roundKey[box]];
  }
  return output;
}

void DesTransform(const std::uint8_t* roundKeys, std::uint8_t* block) {
  std::uint64_t value = 0;
  // Shifting the bytes in makes the first one the most significant on any host, with no alignment
  // needed.
  for (int i = 0; i < 8; ++i) value = (value << 8) | block[i];
  value = ApplyByteTables(kInitialTables, value);
  auto left = static_cast<std::uint32_t>(value >> 32);
  auto right = static_cast<std::uint32_t>(value);
  for (int round = 0; round < 16; ++round) {
    const std::uint32_t next = left ^ RoundFunction(right, roundKeys + 8 * round);
    left = right;
    right = next;
  }
  // The right half goes on top, which cancels the swap of the last round. Without this the same
  // function could not decrypt by merely taking the round keys in reverse.
  value = ApplyByteTables(kFinalTables, (static_cast<std::uint64_t>(right) << 32) | left);
  for (int i = 7; i >= 0; --i, value >>= 8) block[i] = static_cast<std::uint8_t>(value);
}

// The 16 round keys of an 8-byte key, each as eight six-bit groups; reversed for decryption.
void MakeRoundKeys(const std::uint8_t* key, bool decrypt, std::uint8_t* roundKeys) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | key[i];
  const std::uint64_t halves = Permute(value, 64, kPermutedChoice1);
  // The 56 selected bits split into two 28-bit halves, each kept in the low bits of a 32-bit word.
  std::uint32_t c = static_cast<std::uint32_t>(halves >> 28) & 0x0FFFFFFFu;
  std::uint32_t d = static_cast<std::uint32_t>(halves) & 0x0FFFFFFFu;
  for (int round = 0; round < 16; ++round) {
    for (int r = 0; r < kKeyRotations[static_cast<std::size_t>(round)]; ++r) {
      // A rotation within 28 bits: 0x8000001 becomes 0x0000003, with the mask removing the bit
      // that moved past the top. The halves are not reset between rounds, so the rotations
      // accumulate.
      c = ((c << 1) | (c >> 27)) & 0x0FFFFFFFu;
      d = ((d << 1) | (d >> 27)) & 0x0FFFFFFFu;
    }
    const std::uint64_t subkey = Permute((static_cast<std::uint64_t>(c) << 28) | d, 56, kPermutedChoice2);
    // The keys are generated in the same order for both directions and only the slot changes: for
    // decryption round 0 is stored in slot 15.
    std::uint8_t* target = roundKeys + 8 * (decrypt ? 15 - round : round);
    // Cuts the 48-bit subkey into six-bit groups from the top, with shifts 42, 36 and so on down
    // to 0, so that target[box] lines up with the box index in RoundFunction.
    for (int group = 0; group < 8; ++group) target[group] = static_cast<std::uint8_t>((subkey >> (42 - 6 * group)) & 63u);
  }
}

// Exchanges bytes 4 to 7 with bytes 8 to 11, that is, the second half of the first DES block with
// the first half of the second. Doing it twice restores the block, which is why decryption can use
// the same step.
void SwapMiddleGroups(std::uint8_t* block) {
  std::uint8_t kept[4];
  std::memcpy(kept, block + 4, 4);
  std::memmove(block + 4, block + 8, 4);
  std::memcpy(block + 8, kept, 4);
}

}  // namespace

// Sets lie 128 bytes apart in the schedule and are written and read as bytes, so the host's byte
// order does not matter. ScheduleSize must cover the highest index in use: 256 bytes for two sets,
// 768 for six.
const std::uint8_t* TCipher_1DES::RoundKeySet(int index) const {
  return reinterpret_cast<const std::uint8_t*>(ScheduleWords()) + kRoundKeySetBytes * static_cast<std::size_t>(index);
}

void TCipher_1DES::SetupSchedule(const std::uint8_t* key, std::int32_t size) {
  // A short key is filled up with zero bytes. The copy relies on Init having cut `size` to the key
  // size, which must not exceed these 8 bytes.
  std::array<std::uint8_t, 8> padded{};
  std::memcpy(padded.data(), key, static_cast<std::size_t>(size));
  auto* sets = reinterpret_cast<std::uint8_t*>(ScheduleWords());
  MakeRoundKeys(padded.data(), false, sets);
  MakeRoundKeys(padded.data(), true, sets + kRoundKeySetBytes);
}

void TCipher_1DES::EncryptBlock(std::uint8_t* block) const { DesTransform(RoundKeySet(0), block); }

void TCipher_1DES::DecryptBlock(std::uint8_t* block) const { DesTransform(RoundKeySet(1), block); }

// Bytes the key does not supply count as zero: a 10-byte key gives k2 two key bytes and six zeros.
void TCipher_3DES::SetupSchedule(const std::uint8_t* key, std::int32_t size) {
  std::array<std::uint8_t, 24> padded{};
  std::memcpy(padded.data(), key, static_cast<std::size_t>(size));
  const std::uint8_t* k1 = padded.data();
  const std::uint8_t* k2 = padded.data() + 8;
  const std::uint8_t* k3 = padded.data() + 16;
  auto* sets = reinterpret_cast<std::uint8_t*>(ScheduleWords());
  // Sets 0 to 2 encrypt with k1, decrypt with k2 and encrypt with k3; sets 3 to 5 undo these steps
  // from last to first. With three equal keys the first two stages cancel out, leaving plain
  // single DES.
  const struct {
    const std::uint8_t* key;
    bool decrypt;
  } order[6] = {{k1, false}, {k2, true}, {k3, false}, {k3, true}, {k2, false}, {k1, true}};
  for (std::size_t i = 0; i < 6; ++i) MakeRoundKeys(order[i].key, order[i].decrypt, sets + kRoundKeySetBytes * i);
}

void TCipher_3DES::EncryptBlock(std::uint8_t* block) const {
  for (int stage = 0; stage < 3; ++stage) DesTransform(RoundKeySet(stage), block);
}

void TCipher_3DES::DecryptBlock(std::uint8_t* block) const {
  for (int stage = 3; stage < 6; ++stage) DesTransform(RoundKeySet(stage), block);
}

namespace {

// Handles 24 bytes as three DES blocks per stage. The swap comes between stages, not before the
// first or after the last, so running the inverse stages through this same function meets each
// swap at the right point.
void ThreeBlockStages(const std::uint8_t* const stages[3], std::uint8_t* block) {
  for (int stage = 0; stage < 3; ++stage) {
    if (stage > 0) SwapMiddleGroups(block);
    for (int part = 0; part < 3; ++part) DesTransform(stages[stage], block + 8 * part);
  }
}

}  // namespace

void TCipher_3TDES::EncryptBlock(std::uint8_t* block) const {
  const std::uint8_t* const stages[3] = {RoundKeySet(0), RoundKeySet(1), RoundKeySet(2)};
  ThreeBlockStages(stages, block);
}

// Set 3 undoes the last encryption stage, set 4 the middle one and set 5 the first, so the
// schedule must keep the encryption stages in sets 0 to 2 and their inverses, reversed, in 3 to 5.
void TCipher_3TDES::DecryptBlock(std::uint8_t* block) const {
  const std::uint8_t* const stages[3] = {RoundKeySet(3), RoundKeySet(4), RoundKeySet(5)};
  ThreeBlockStages(stages, block);
}

}  // namespace ldb
