#pragma once
// The PPM coder of compression algorithm 3: prediction by partial matching (variant G
// framing) with a range coder, from one memory buffer into another.
//
// Coded block: a little-endian parameter word (bits 0-3 model order - 1, bits 4-11 model
// memory in MB - 1, bits 12-15 the variant letter's distance from 'A', 6 for G), then the
// range coder's output. The block holds no length: the end of the data is coded as a symbol.

#include <cstdint>

namespace ldb {

struct PpmModeParameters {
  int order;
  int memoryMB;
};

// Model order and memory by compression mode 1 to 9.
PpmModeParameters PpmParametersForMode(std::uint8_t mode);

// The room CompressBuffer gives the coder for an input of `inputSize` bytes.
inline std::int64_t PpmCompressCapacity(std::int32_t inputSize) {
  return std::int64_t{inputSize} + inputSize / 20 + 50;
}

// Codes `inputSize` bytes into `output` (of `outputCapacity` bytes) and returns the bytes
// written, parameter word included; 0 when the model memory cannot be had or the coded data
// would not fit.
std::int32_t PpmCompress(const std::uint8_t* input, std::int32_t inputSize, std::uint8_t* output,
                         std::int64_t outputCapacity, int order, int memoryMB);

// Decodes a coded block into `output` (of `outputCapacity` bytes) and returns the bytes
// decoded; 0 when the block is not of variant G, its parameters are out of range, the model
// memory cannot be had or the decoded data would not fit.
std::int32_t PpmDecompress(const std::uint8_t* input, std::int32_t inputSize, std::uint8_t* output,
                           std::int64_t outputCapacity);

}  // namespace ldb
