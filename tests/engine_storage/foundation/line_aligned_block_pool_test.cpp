#include "dbengine/storage/errors_memory/line_aligned_block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace ldb {
namespace {

// Each block is filled with a byte of its own, so that blocks that overlap, or a block handed
// out twice, show as a block that lost its byte.
struct FilledBlock {
  std::uint8_t* Address;
  std::uint8_t Fill;
};

FilledBlock TakeFilled(TLDBLineAlignedBlockPool& pool, std::uint8_t fill) {
  auto* block = static_cast<std::uint8_t*>(pool.Take());
  EXPECT_NE(block, nullptr);
  std::memset(block, fill, pool.BlockSize());
  return {block, fill};
}

bool KeptItsBytes(const TLDBLineAlignedBlockPool& pool, const FilledBlock& block) {
  return std::all_of(block.Address, block.Address + pool.BlockSize(),
                     [&](std::uint8_t byte) { return byte == block.Fill; });
}

class LineAlignedBlockPool : public testing::TestWithParam<std::size_t> {};

// Sizes of a page object, a page of the smallest, the usual and the largest size, and one that
// is not a whole number of cache lines.
INSTANTIATE_TEST_SUITE_P(BlockSizes, LineAlignedBlockPool, testing::Values(128, 1024, 4096, 32768, 100));

TEST_P(LineAlignedBlockPool, BlocksOfSeveralSlabsStartACacheLineAndKeepTheirBytes) {
  TLDBLineAlignedBlockPool pool(GetParam());
  EXPECT_GE(pool.BlockSize(), GetParam());
  EXPECT_EQ(pool.BlockSize() % kCacheLineBytes, 0u);
  const std::size_t perSlab = (TLDBLineAlignedBlockPool::kSlabBytes - kCacheLineBytes) / pool.BlockSize();
  std::vector<FilledBlock> blocks;
  for (std::size_t i = 0; i < 3 * perSlab + 1; ++i) blocks.push_back(TakeFilled(pool, static_cast<std::uint8_t>(i)));
  EXPECT_EQ(pool.SlabCount(), 4u);
  std::set<std::uint8_t*> addresses;
  for (const FilledBlock& block : blocks) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block.Address) % kCacheLineBytes, 0u);
    EXPECT_TRUE(KeptItsBytes(pool, block));
    addresses.insert(block.Address);
  }
  EXPECT_EQ(addresses.size(), blocks.size());
  for (const FilledBlock& block : blocks) pool.GiveBack(block.Address);
}

TEST_P(LineAlignedBlockPool, SlabsGoBackToTheSystemWithTheirLastBlock) {
  TLDBLineAlignedBlockPool pool(GetParam());
  const std::size_t perSlab = (TLDBLineAlignedBlockPool::kSlabBytes - kCacheLineBytes) / pool.BlockSize();
  std::vector<FilledBlock> blocks;
  for (std::size_t i = 0; i < 5 * perSlab; ++i) blocks.push_back(TakeFilled(pool, static_cast<std::uint8_t>(i * 7)));
  ASSERT_EQ(pool.SlabCount(), 5u);
  std::mt19937 random(GetParam());
  std::shuffle(blocks.begin(), blocks.end(), random);
  // Half given back in any order, blocks taken anew are those given back: no slab is added.
  const std::size_t half = blocks.size() / 2;
  for (std::size_t i = half; i < blocks.size(); ++i) pool.GiveBack(blocks[i].Address);
  blocks.resize(half);
  for (std::size_t i = 0; i < perSlab; ++i) blocks.push_back(TakeFilled(pool, static_cast<std::uint8_t>(i + 1)));
  EXPECT_LE(pool.SlabCount(), 5u);
  for (const FilledBlock& block : blocks) EXPECT_TRUE(KeptItsBytes(pool, block));
  for (const FilledBlock& block : blocks) pool.GiveBack(block.Address);
  // One empty slab is kept for the next block; the others went back.
  EXPECT_EQ(pool.SlabCount(), 1u);
  const FilledBlock again = TakeFilled(pool, 0x5a);
  EXPECT_EQ(pool.SlabCount(), 1u);
  pool.GiveBack(again.Address);
  pool.GiveBack(nullptr);
  EXPECT_EQ(pool.SlabCount(), 1u);
}

TEST(LineAlignedBlockPoolThreads, ThreadsTakingAndGivingBackAtOnceNeverShareABlock) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 20000;
  TLDBLineAlignedBlockPool pool(4096);
  std::vector<int> damaged(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      std::mt19937 random(static_cast<unsigned>(t));
      std::vector<FilledBlock> held;
      for (int round = 0; round < kRounds; ++round) {
        if (held.size() < 200 && (held.empty() || random() % 3 != 0)) {
          held.push_back(TakeFilled(pool, static_cast<std::uint8_t>(t * 50 + round % 50)));
          continue;
        }
        const std::size_t at = random() % held.size();
        if (!KeptItsBytes(pool, held[at])) ++damaged[static_cast<std::size_t>(t)];
        pool.GiveBack(held[at].Address);
        held.erase(held.begin() + static_cast<std::ptrdiff_t>(at));
      }
      for (const FilledBlock& block : held) {
        if (!KeptItsBytes(pool, block)) ++damaged[static_cast<std::size_t>(t)];
        pool.GiveBack(block.Address);
      }
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(damaged, std::vector<int>(kThreads, 0));
  EXPECT_EQ(pool.SlabCount(), 1u);
}

}  // namespace
}  // namespace ldb
