// Page encryption throughput per cipher code: every call keys its own cipher from the
// password, as the page manager's reads and writes do.

#include <benchmark/benchmark.h>

#include <vector>

#include "dbengine/storage/crypto/page_encryption.h"

namespace {

// Each iteration ciphers one page's contents in place, 4096 - 40 = 4056 bytes, leaving out the
// page header. The two benchmarks differ only in direction, and their argument is the cipher code,
// whose name labels the result.
constexpr std::int32_t kPageRegion = 4096 - 40;

void BM_EncryptPage(benchmark::State& state) {
  const auto code = static_cast<ldb::CipherCode>(state.range(0));
  // The buffer is filled once, so from the second iteration on the input is the previous output.
  std::vector<std::uint8_t> page(kPageRegion, 0x5A);
  for (auto _ : state) {
    ldb::EncryptBuffer(code, page.data(), kPageRegion, "benchmark password");
    benchmark::DoNotOptimize(page.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kPageRegion);
  state.SetLabel(std::string(ldb::CryptoAlgorithmNames[code]));
}

void BM_DecryptPage(benchmark::State& state) {
  const auto code = static_cast<ldb::CipherCode>(state.range(0));
  // These bytes were never encrypted; only the speed counts, and the result is not compared with
  // anything.
  std::vector<std::uint8_t> page(kPageRegion, 0x5A);
  for (auto _ : state) {
    ldb::DecryptBuffer(code, page.data(), kPageRegion, "benchmark password");
    benchmark::DoNotOptimize(page.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kPageRegion);
  state.SetLabel(std::string(ldb::CryptoAlgorithmNames[code]));
}

// DenseRange includes its upper end, hence the - 1.
BENCHMARK(BM_EncryptPage)->DenseRange(0, ldb::kCipherCodeCount - 1);
BENCHMARK(BM_DecryptPage)->DenseRange(0, ldb::kCipherCodeCount - 1);

}  // namespace
