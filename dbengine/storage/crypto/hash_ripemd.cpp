/*
 * Supplies the compression functions of RIPEMD-128 and RIPEMD-256 and the wider starting state of
 * the latter, while buffering and padding come from THash_MD4. A block runs through two lines of
 * four sixteen-step rounds, with separate word orders, shifts and constants for the two lines. The
 * 128-bit form starts both lines from the same four chaining words and merges them at the end. The
 * 256-bit form gives each line four words of its own and exchanges one word after each round.
 */
#include <bit>
#include <cstring>

#include "dbengine/storage/crypto/hash_md4.h"

namespace ldb {

namespace {

// Message word order and rotation amounts of the four rounds of each line.
constexpr int kLeftWord[64] = {
    0, 1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 7, 4,  13, 1,  10, 6,
    15, 3, 12, 0, 9,  5,  2,  14, 11, 8,  3,  10, 14, 4,  9,  15, 8, 1,  2,  7,  0,  6,
    13, 11, 5, 12, 1, 9,  11, 10, 0,  8,  12, 4,  13, 3,  7,  15, 14, 5, 6,  2};
// Each run of sixteen entries is a permutation of 0 to 15, so a round reads every message word
// once.
constexpr int kRightWord[64] = {
    5,  14, 7,  0, 9, 2,  11, 4,  13, 6,  15, 8,  1,  10, 3, 12, 6,  11, 3,  7,  0,  13,
    5,  10, 14, 15, 8, 12, 4, 9,  1,  2,  15, 5,  1,  3,  7, 14, 6,  9,  11, 8,  12, 2,
    10, 0,  4,  13, 8, 6,  4,  1,  3,  11, 15, 0,  5,  12, 2, 13, 9,  7,  10, 14};
// Indexed by the same step number as the word order: step 16, the first of left round 1, adds word
// 7 and rotates by 7.
constexpr int kLeftShift[64] = {
    11, 14, 15, 12, 5,  8,  7,  9,  11, 13, 14, 15, 6,  7,  9,  8,  7,  6,  8,  13, 11, 9,
    7,  15, 7,  12, 15, 9,  11, 7,  13, 12, 11, 13, 6,  7,  14, 9,  13, 15, 14, 8,  13, 6,
    5,  12, 7,  5,  11, 12, 14, 15, 14, 15, 9,  8,  9,  14, 5,  6,  8,  6,  5,  12};
constexpr int kRightShift[64] = {
    8,  9,  9,  11, 13, 15, 15, 5,  7,  7,  8,  11, 14, 14, 12, 6,  9,  13, 15, 7,  12, 8,
    9,  11, 7,  7,  12, 7,  6,  15, 13, 11, 9,  7,  15, 11, 8,  6,  6,  14, 12, 13, 5,  14,
    13, 13, 7,  5,  15, 5,  8,  11, 14, 14, 6,  14, 6,  9,  12, 9,  12, 5,  15, 8};
constexpr std::uint32_t kLeftConstant[4] = {0x00000000u, 0x5A827999u, 0x6ED9EBA1u, 0x8F1BBCDCu};
constexpr std::uint32_t kRightConstant[4] = {0x50A28BE6u, 0x5C4DD124u, 0x6D703EF3u, 0x00000000u};

// The round functions; the left line uses them in order 0-3, the right line in order 3-0.
std::uint32_t RipemdRound(int round, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
  switch (round) {
    case 0: return x ^ y ^ z;
    case 1: return (x & y) | (~x & z);
    case 2: return (x | ~y) ^ z;
    default: return (x & z) | (y & ~z);
  }
}

struct LineState {
  std::uint32_t a, b, c, d;
};

void LeftRound(LineState& s, int round, const std::uint32_t* x) {
  for (int i = round * 16; i < round * 16 + 16; ++i) {
    const std::uint32_t t =
        std::rotl(s.a + RipemdRound(round, s.b, s.c, s.d) + x[kLeftWord[i]] + kLeftConstant[round], kLeftShift[i]);
    // The new state is built completely from the old one before it is assigned, so c receives the
    // old b and not t.
    s = {s.d, t, s.b, s.c};
  }
}

void RightRound(LineState& s, int round, const std::uint32_t* x) {
  for (int i = round * 16; i < round * 16 + 16; ++i) {
    const std::uint32_t t = std::rotl(
        s.a + RipemdRound(3 - round, s.b, s.c, s.d) + x[kRightWord[i]] + kRightConstant[round], kRightShift[i]);
    s = {s.d, t, s.b, s.c};
  }
}

}  // namespace

void THash_RipeMD128::CompressBlock(const std::uint8_t* block) {
  std::uint32_t x[16];
  std::memcpy(x, block, sizeof x);
  auto& h = Chain();
  LineState left{h[0], h[1], h[2], h[3]};
  LineState right = left;
  for (int round = 0; round < 4; ++round) {
    LeftRound(left, round, x);
    RightRound(right, round, x);
  }
  // The new first word waits in t because h[3] still needs the old h[0]. In this order the other
  // words are also read before they are overwritten, so the lines must not be rearranged.
  const std::uint32_t t = h[1] + left.c + right.d;
  h[1] = h[2] + left.d + right.a;
  h[2] = h[3] + left.a + right.b;
  h[3] = h[0] + left.b + right.c;
  h[0] = t;
}

void THash_RipeMD256::Reset() {
  THash_MD4::Reset();
  // Has to follow the base Reset, which writes its own starting words. The compression works on
  // the first eight of the ten.
  Chain() = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0x76543210u,
             0xFEDCBA98u, 0x89ABCDEFu, 0x01234567u, 0x01234567u, 0x3C2D1E0Fu};
}

void THash_RipeMD256::CompressBlock(const std::uint8_t* block) {
  std::uint32_t x[16];
  std::memcpy(x, block, sizeof x);
  auto& h = Chain();
  LineState left{h[0], h[1], h[2], h[3]};
  LineState right{h[4], h[5], h[6], h[7]};
  // After each round one chaining word changes lines: a, then b, c and d.
  std::uint32_t LineState::*const exchanged[4] = {&LineState::a, &LineState::b, &LineState::c, &LineState::d};
  for (int round = 0; round < 4; ++round) {
    LeftRound(left, round, x);
    RightRound(right, round, x);
    // Without this exchange the two halves would not influence each other, and the digest would be
    // two independent 128-bit results side by side.
    std::swap(left.*exchanged[round], right.*exchanged[round]);
  }
  h[0] += left.a;
  h[1] += left.b;
  h[2] += left.c;
  h[3] += left.d;
  h[4] += right.a;
  h[5] += right.b;
  h[6] += right.c;
  h[7] += right.d;
}

}  // namespace ldb
