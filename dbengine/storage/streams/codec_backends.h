#pragma once
// The library codecs behind CompressBuffer and DecompressBuffer. Each returns false, with
// `output` emptied, on any failure; success means a complete stream was produced or decoded.

#include <cstdint>
#include <limits>
#include <vector>

namespace ldb::codec {

// Rounds up to a multiple of 256, the growth unit of the codecs' output buffers.
inline std::int64_t RoundUp256(std::int64_t n) { return (n + 255) / 256 * 256; }

// The largest output a codec may produce: sizes are 32-bit in the stored blocks.
inline constexpr std::int64_t kMaxCodecOutput = std::numeric_limits<std::int32_t>::max();

// Empties `output` and reports the failure.
inline bool FailCodec(std::vector<std::uint8_t>& output) {
  output.clear();
  return false;
}

bool ZlibCompress(int level, const std::uint8_t* input, std::int32_t inputSize,
                  std::vector<std::uint8_t>& output);
bool ZlibDecompress(const std::uint8_t* input, std::int32_t inputSize, std::int32_t expectedSize,
                    std::vector<std::uint8_t>& output);
bool BzipCompress(int blockSize100k, const std::uint8_t* input, std::int32_t inputSize,
                  std::vector<std::uint8_t>& output);
bool BzipDecompress(const std::uint8_t* input, std::int32_t inputSize, std::int32_t expectedSize,
                    std::vector<std::uint8_t>& output);

}  // namespace ldb::codec
