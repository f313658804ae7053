/*
 * Collects input into 64-byte blocks, pads the last one and runs MD4's compression over them.
 * Update and Finish reach the compression through the virtual CompressBlock, so descendants reuse
 * the buffering and padding as they are. block_ holds the bytes still waiting for a full block,
 * and count_ gives both the fill position and the length written into the padding. Reset must come
 * before the first Update, because the chaining words of a new object are zeros.
 */
#include "dbengine/storage/crypto/hash_md4.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "dbengine/storage/crypto/crypto_bytes.h"

namespace ldb {

static_assert(std::endian::native == std::endian::little,
              "the digest is the chaining words in little-endian byte order");

// All chaining words, not DigestSize() of them: during destruction that call no longer reaches
// a descendant's size, and would leave half of a 32-byte digest behind.
THash_MD4::~THash_MD4() { WipeBytes(chain_.data(), sizeof chain_, 0); }

void THash_MD4::Reset() {
  block_.fill(0);
  count_ = 0;
  chain_ = {0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u,
            0x76543210u, 0xFEDCBA98u, 0x89ABCDEFu, 0x01234567u, 0x3C2D1E0Fu};
}

void THash_MD4::Update(const void* data, std::int32_t size) {
  if (size <= 0) return;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // Read before count_ grows, as it marks where the waiting bytes end. With 60 bytes waiting and
  // 10 arriving, 4 complete the block and the other 6 go to the start of block_.
  std::int32_t filled = count_ % 64;
  // The count is a 32-bit byte count; it wraps like the stored one.
  count_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(count_) + static_cast<std::uint32_t>(size));
  if (filled > 0) {
    const std::int32_t take = std::min(64 - filled, size);
    std::memcpy(block_.data() + filled, bytes, static_cast<std::size_t>(take));
    bytes += take;
    size -= take;
    filled += take;
    if (filled < 64) return;
    CompressBlock(block_.data());
  }
  for (; size >= 64; size -= 64, bytes += 64) CompressBlock(bytes);
  std::memcpy(block_.data(), bytes, static_cast<std::size_t>(size));
}

void THash_MD4::Finish() {
  const auto used = static_cast<std::size_t>(count_ % 64);
  block_[used] = 0x80;
  // The length field takes the last 8 bytes. With 55 bytes used the 0x80 marker still fits in
  // front of it; with 56 this block is filled up with zeros and the length goes into a second one.
  if (used + 1 > 56) {
    std::memset(block_.data() + used + 1, 0, 64 - used - 1);
    CompressBlock(block_.data());
    block_.fill(0);
  } else {
    std::memset(block_.data() + used + 1, 0, 56 - used - 1);
  }
  const std::uint32_t bitLength = static_cast<std::uint32_t>(count_) * 8u;
  for (int i = 0; i < 4; ++i) block_[56 + i] = static_cast<std::uint8_t>(bitLength >> (8 * i));
  std::memset(block_.data() + 60, 0, 4);
  CompressBlock(block_.data());
  block_.fill(0);
}

namespace {

std::array<std::uint32_t, 16> LoadMd4Words(const std::uint8_t* block) {
  std::array<std::uint32_t, 16> x{};
  // Copying lets Update pass unaligned pointers straight into the caller's data.
  std::memcpy(x.data(), block, 64);
  return x;
}

}  // namespace

void THash_MD4::CompressBlock(const std::uint8_t* block) {
  const auto x = LoadMd4Words(block);
  std::uint32_t a = chain_[0], b = chain_[1], c = chain_[2], d = chain_[3];
  auto f = [](std::uint32_t x1, std::uint32_t y, std::uint32_t z) { return (x1 & y) | (~x1 & z); };
  auto g = [](std::uint32_t x1, std::uint32_t y, std::uint32_t z) { return (x1 & y) | (x1 & z) | (y & z); };
  auto h = [](std::uint32_t x1, std::uint32_t y, std::uint32_t z) { return x1 ^ y ^ z; };

  static constexpr int kShift1[4] = {3, 7, 11, 19};
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t t = std::rotl(a + f(b, c, d) + x[i], kShift1[i % 4]);
    // A step replaces one word and shifts the names along, so after four steps, and therefore
    // after a round of sixteen, the names are back in place.
    a = d; d = c; c = b; b = t;
  }
  static constexpr int kShift2[4] = {3, 5, 9, 13};
  for (int i = 0; i < 16; ++i) {
    // Reads the words as a 4 by 4 table, column by column: 0, 4, 8, 12, then 1, 5, 9, 13.
    const int k = (i % 4) * 4 + i / 4;
    const std::uint32_t t = std::rotl(a + g(b, c, d) + x[k] + 0x5A827999u, kShift2[i % 4]);
    a = d; d = c; c = b; b = t;
  }
  static constexpr int kShift3[4] = {3, 9, 11, 15};
  static constexpr int kOrder3[16] = {0, 8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15};
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t t = std::rotl(a + h(b, c, d) + x[kOrder3[i]] + 0x6ED9EBA1u, kShift3[i % 4]);
    a = d; d = c; c = b; b = t;
  }
  // Adding to the old values links this block to the ones before it; the remaining six words stay
  // as they were.
  chain_[0] += a;
  chain_[1] += b;
  chain_[2] += c;
  chain_[3] += d;
}

}  // namespace ldb
