#pragma once
// The MD4 family: MD4 itself and RIPEMD-128 and RIPEMD-256, which share its buffering, its
// padding and its chaining words and differ in the compression function.

#include <array>
#include <cstdint>

#include "dbengine/storage/crypto/hash.h"

namespace ldb {

class THash_MD4 : public THash {
public:
  using THash::THash;
  // Overwrites the digest (all chaining words) with zeros.
  ~THash_MD4() override;

  void Reset() override;
  void Update(const void* data, std::int32_t size) override;
  void Finish() override;
  std::uint8_t* DigestBytes() override { return reinterpret_cast<std::uint8_t*>(chain_.data()); }
  std::int32_t DigestSize() const override { return 16; }

protected:
  // One compression step over sixteen little-endian words, added into the chaining words.
  virtual void CompressBlock(const std::uint8_t* block);

  std::array<std::uint32_t, 10>& Chain() { return chain_; }

private:
  std::int32_t count_ = 0;  // bytes fed since the last Reset
  std::array<std::uint8_t, 64> block_{};
  std::array<std::uint32_t, 10> chain_{};
};

class THash_RipeMD128 : public THash_MD4 {
public:
  using THash_MD4::THash_MD4;

protected:
  void CompressBlock(const std::uint8_t* block) override;
};

class THash_RipeMD256 : public THash_MD4 {
public:
  using THash_MD4::THash_MD4;
  void Reset() override;
  std::int32_t DigestSize() const override { return 32; }

protected:
  void CompressBlock(const std::uint8_t* block) override;
};

}  // namespace ldb
