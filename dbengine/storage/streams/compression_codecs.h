#pragma once
// The codecs of compressed BLOB blocks: algorithm numbers and names, the default block size
// by mode, and the two buffer routines.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace ldb {

enum CompressionAlgorithm : std::uint8_t {
  kCompressionNone = 0,
  kCompressionZlib = 1,
  kCompressionBzip = 2,
  kCompressionPpm = 3,
};

inline constexpr std::array<std::string_view, 4> CompressionNames{"NONE", "ZLIB", "BZIP", "PPM"};

// The algorithm named (in any case) by `name`; NONE for a name not in CompressionNames.
std::uint8_t CompressionAlgorithmFromName(std::string_view name);

// Block size of a new compressed value whose descriptor gives none, by compression mode.
std::int32_t DefaultCompressedBlockSize(std::uint8_t mode);

// Compresses `inputSize` bytes into `output` (replacing its contents). False, with `output`
// empty, for NONE, an unknown algorithm, an empty input or any failure of the codec.
bool CompressBuffer(std::uint8_t algorithm, std::uint8_t mode, const void* input,
                    std::int32_t inputSize, std::vector<std::uint8_t>& output);

// Decompresses `inputSize` bytes into `output` (replacing its contents); `expectedSize` is
// the size the caller expects. False, with `output` empty, for NONE, an unknown algorithm,
// an empty input, a damaged or truncated block, or an empty result.
bool DecompressBuffer(std::uint8_t algorithm, const void* input, std::int32_t inputSize,
                      std::int32_t expectedSize, std::vector<std::uint8_t>& output);

}  // namespace ldb
