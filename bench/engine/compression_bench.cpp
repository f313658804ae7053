// Throughput of the BLOB codecs, compressing and decompressing one default-size block of
// text-like data per iteration, for each algorithm at a low, middle and high mode.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "dbengine/storage/streams/compression_codecs.h"

namespace {

// Rows of a rental register: repetitive like real BLOB contents, not trivially so.
std::vector<std::uint8_t> SampleBlock(std::size_t size) {
  // The draw below takes the remainder by 10, which must stay equal to the number of words here.
  static const char* const kWords[] = {"rent", "deposit", "return", "fine", "contract",
                                       "customer", "product", "42", "1999.50", "\n"};
  // The fixed seed yields the same text in every run, which keeps ratios and speeds comparable.
  std::mt19937 random(7);
  std::string text;
  while (text.size() < size) {
    text += kWords[random() % 10];
    text += ' ';
  }
  // The last word may run past the end, by 8 characters at most (a word of 8 and a space added at
  // size - 1), so the text is cut to the exact size.
  text.resize(size);
  return {text.begin(), text.end()};
}

// Built on first use and then shared, so every algorithm and mode works on the same 102,400 bytes.
const std::vector<std::uint8_t>& Block() {
  static const std::vector<std::uint8_t> block = SampleBlock(102400);
  return block;
}

void BM_Compress(benchmark::State& state) {
  const auto algorithm = static_cast<std::uint8_t>(state.range(0));
  const auto mode = static_cast<std::uint8_t>(state.range(1));
  std::vector<std::uint8_t> output;
  for (auto _ : state) {
    if (!ldb::CompressBuffer(algorithm, mode, Block().data(), static_cast<std::int32_t>(Block().size()),
                             output))
      state.SkipWithError("compression failed");
    benchmark::DoNotOptimize(output.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Block().size()));
  // Compressed size over original size, taken from the last iteration's output: 25,600 bytes would
  // give 0.25, and smaller is better.
  state.counters["ratio"] = static_cast<double>(output.size()) / static_cast<double>(Block().size());
}

// Compresses the block once before the timed loop. The mode only shapes that input; decompressing
// is not told it.
void BM_Decompress(benchmark::State& state) {
  const auto algorithm = static_cast<std::uint8_t>(state.range(0));
  const auto mode = static_cast<std::uint8_t>(state.range(1));
  std::vector<std::uint8_t> compressed;
  ldb::CompressBuffer(algorithm, mode, Block().data(), static_cast<std::int32_t>(Block().size()),
                      compressed);
  std::vector<std::uint8_t> output;
  for (auto _ : state) {
    // The original size is passed in along with the compressed bytes, so the caller has to know
    // it.
    if (!ldb::DecompressBuffer(algorithm, compressed.data(), static_cast<std::int32_t>(compressed.size()),
                               static_cast<std::int32_t>(Block().size()), output))
      state.SkipWithError("decompression failed");
    benchmark::DoNotOptimize(output.data());
  }
  // Counts the uncompressed bytes, as BM_Compress does, so the two speeds can be compared
  // directly.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(Block().size()));
}

// Makes nine runs per benchmark, three algorithms by three modes. The order of each pair must
// match range(0) and range(1) in the functions above.
void CodecArguments(benchmark::internal::Benchmark* b) {
  b->ArgNames({"algorithm", "mode"});
  for (int algorithm : {ldb::kCompressionZlib, ldb::kCompressionBzip, ldb::kCompressionPpm})
    for (int mode : {1, 5, 9}) b->Args({algorithm, mode});
}

BENCHMARK(BM_Compress)->Apply(CodecArguments)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decompress)->Apply(CodecArguments)->Unit(benchmark::kMillisecond);

}  // namespace
