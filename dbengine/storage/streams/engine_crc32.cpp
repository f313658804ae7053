#include "dbengine/storage/streams/engine_crc32.h"

#include <zlib.h>

#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LDB_CRC_BY_CARRYLESS_PRODUCTS 1
#endif

namespace ldb {
namespace {

// The register after one byte of each value (the first table), and after that byte followed by
// one to seven zero bytes (the others): a word of eight bytes takes one look-up per byte, all
// eight independent of one another, where a byte at a time chains every look-up on the one
// before. Pieces shorter than the carry-less products' 16 bytes go this way.
constexpr std::array<std::array<std::uint32_t, 256>, 8> kSliceSteps = [] {
  std::array<std::array<std::uint32_t, 256>, 8> steps{};
  for (std::uint32_t value = 0; value < 256; ++value) {
    std::uint32_t c = value;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    steps[0][value] = c;
  }
  for (std::size_t slice = 1; slice < steps.size(); ++slice)
    for (std::uint32_t value = 0; value < 256; ++value)
      steps[slice][value] = (steps[slice - 1][value] >> 8) ^ steps[0][steps[slice - 1][value] & 0xFFu];
  return steps;
}();
constexpr const std::array<std::uint32_t, 256>& kByteSteps = kSliceSteps[0];

// Below this length a byte at a time costs less than the library's set-up, where the processor
// has no carry-less products.
constexpr std::int64_t kShortPiece = 32;

std::uint32_t ByteSteps(std::uint32_t c, const std::uint8_t* bytes, std::int64_t length) {
  if constexpr (std::endian::native == std::endian::little) {
    const auto step = [](std::size_t slice, std::uint64_t word, int byte) {
      return kSliceSteps[slice][(word >> (8 * byte)) & 0xFFu];
    };
    for (; length >= 8; bytes += 8, length -= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes, 8);
      word ^= c;
      c = step(7, word, 0) ^ step(6, word, 1) ^ step(5, word, 2) ^ step(4, word, 3) ^ step(3, word, 4) ^
          step(2, word, 5) ^ step(1, word, 6) ^ step(0, word, 7);
    }
    if (length >= 4) {
      std::uint32_t word;
      std::memcpy(&word, bytes, 4);
      word ^= c;
      c = step(3, word, 0) ^ step(2, word, 1) ^ step(1, word, 2) ^ step(0, word, 3);
      bytes += 4;
      length -= 4;
    }
  }
  for (std::int64_t i = 0; i < length; ++i) c = kByteSteps[(c ^ bytes[i]) & 0xFFu] ^ (c >> 8);
  return c;
}

#if defined(LDB_CRC_BY_CARRYLESS_PRODUCTS)

// The register over whole 16-byte steps by carry-less products: four 16-byte lanes are folded
// forward 64 bytes at a time, then into one lane, which is folded on 16 bytes at a time and
// reduced to 32 bits. A commit's journal checks every old image it keeps, from a few bytes of a
// row to most of a page where a delete moved an index page's entries; this takes a small part of
// the table's or the library's instructions for either.
// The multipliers are x^k mod P of the reflected polynomial, bit-reflected, for the distances
// folded over: k = 4*128+32 and 4*128-32 for the lanes, 128+32 and 128-32 for one lane, 64 for
// the last 64 bits; then P and floor(x^64 / P) for the reduction.
constexpr std::uint64_t kFold512Low = 0x154442BD4;
constexpr std::uint64_t kFold512High = 0x1C6E41596;
constexpr std::uint64_t kFold128Low = 0x1751997D0;
constexpr std::uint64_t kFold128High = 0x0CCAA009E;
constexpr std::uint64_t kFold64 = 0x163CD6124;
constexpr std::uint64_t kPolynomial = 0x1DB710641;
constexpr std::uint64_t kQuotient = 0x1F7011641;

#define LDB_CARRYLESS gnu::target("pclmul,sse4.1")

[[LDB_CARRYLESS]] inline __m128i Load(const std::uint8_t* at) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

// The lane's low half times k's low half and its high half times k's high half, added to `next`.
[[LDB_CARRYLESS]] inline __m128i Fold(__m128i lane, __m128i k, __m128i next) {
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(lane, k, 0x00), _mm_clmulepi64_si128(lane, k, 0x11)), next);
}

// Shuffle controls of pshufb read from offset r (1 to 15): from kLowerBy, one that moves the
// bytes of a lane r places down (toward its first byte), zeros coming in above, whose top bit
// marks the r places at the top; from kRaiseBy, one that moves them 16 - r places up.
alignas(16) constexpr std::array<std::uint8_t, 32> kLowerBy = {
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
alignas(16) constexpr std::array<std::uint8_t, 32> kRaiseBy = {
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15};

// `length` is at least 16.
[[gnu::always_inline, LDB_CARRYLESS]] inline std::uint32_t FoldedSteps(std::uint32_t c, const std::uint8_t* bytes,
                                                                      std::int64_t length) {
  const __m128i by128 = _mm_set_epi64x(static_cast<long long>(kFold128High), static_cast<long long>(kFold128Low));
  __m128i x1 = _mm_xor_si128(Load(bytes), _mm_cvtsi32_si128(static_cast<int>(c)));
  if (length >= 64) {
    __m128i x2 = Load(bytes + 16);
    __m128i x3 = Load(bytes + 32);
    __m128i x4 = Load(bytes + 48);
    bytes += 64;
    length -= 64;
    const __m128i by512 = _mm_set_epi64x(static_cast<long long>(kFold512High), static_cast<long long>(kFold512Low));
    for (; length >= 64; bytes += 64, length -= 64) {
      x1 = Fold(x1, by512, Load(bytes));
      x2 = Fold(x2, by512, Load(bytes + 16));
      x3 = Fold(x3, by512, Load(bytes + 32));
      x4 = Fold(x4, by512, Load(bytes + 48));
    }
    x1 = Fold(x1, by128, x2);
    x1 = Fold(x1, by128, x3);
    x1 = Fold(x1, by128, x4);
  } else {
    bytes += 16;
    length -= 16;
  }
  for (; length >= 16; bytes += 16, length -= 16) x1 = Fold(x1, by128, Load(bytes));
  if (length > 0) {
    // The last r bytes: the lane followed by them is 16 + r bytes, whose first r are folded
    // over the 16 after them, the lane's other bytes and the last r of the piece, taken from
    // the piece's last 16 bytes.
    const __m128i lower = Load(kLowerBy.data() + length);
    const __m128i last = _mm_blendv_epi8(_mm_shuffle_epi8(x1, lower), Load(bytes + length - 16), lower);
    x1 = Fold(_mm_shuffle_epi8(x1, Load(kRaiseBy.data() + length)), by128, last);
  }
  // 128 bits to 64, with 32 zero bits appended to the message.
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, by128, 0x10), _mm_srli_si128(x1, 8));
  const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
  const __m128i by64 = _mm_set_epi64x(0, static_cast<long long>(kFold64));
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), by64, 0x00), _mm_srli_si128(x1, 4));
  // Barrett's reduction of the 64 bits left to the 32 of the register.
  const __m128i reduce = _mm_set_epi64x(static_cast<long long>(kQuotient), static_cast<long long>(kPolynomial));
  __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), reduce, 0x10);
  t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), reduce, 0x00);
  return static_cast<std::uint32_t>(_mm_extract_epi32(_mm_xor_si128(t, x1), 1));
}

// The same steps in the processor's three-operand instructions where it has them, which need
// no copy of a lane before each product and take the piece's bytes straight from memory: some
// two fifths fewer instructions for each 64 bytes of a long piece.
[[gnu::target("pclmul,sse4.1,avx")]] std::uint32_t FoldedStepsWithThreeOperands(std::uint32_t c,
                                                                              const std::uint8_t* bytes,
                                                                              std::int64_t length) {
  return FoldedSteps(c, bytes, length);
}

[[LDB_CARRYLESS]] std::uint32_t FoldedStepsWithTwoOperands(std::uint32_t c, const std::uint8_t* bytes,
                                                          std::int64_t length) {
  return FoldedSteps(c, bytes, length);
}

using Steps = std::uint32_t (*)(std::uint32_t c, const std::uint8_t* bytes, std::int64_t length);

// The carry-less steps this processor runs, or none.
const Steps kFoldedSteps = []() -> Steps {
  __builtin_cpu_init();
  if (!__builtin_cpu_supports("pclmul") || !__builtin_cpu_supports("sse4.1")) return nullptr;
  return __builtin_cpu_supports("avx") ? FoldedStepsWithThreeOperands : FoldedStepsWithTwoOperands;
}();

#endif

}  // namespace

std::uint32_t EngineCrc32(std::uint32_t start, const void* data, std::int64_t length) {
  if (!data || length <= 0) return start;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
#if defined(LDB_CRC_BY_CARRYLESS_PRODUCTS)
  if (length >= 16 && kFoldedSteps != nullptr) return kFoldedSteps(start, bytes, length);
#endif
  if (length < kShortPiece) return ByteSteps(start, bytes, length);
  // The library's CRC-32 is the same register complemented before and after; it is several
  // times faster than a byte table on longer pieces.
  return ~static_cast<std::uint32_t>(
      crc32_z(~static_cast<uLong>(start) & 0xFFFFFFFFu, static_cast<const Bytef*>(data), static_cast<z_size_t>(length)));
}

}  // namespace ldb
