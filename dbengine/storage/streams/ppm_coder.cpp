/*
 * Wraps the PPM model and range coder into one-shot calls from buffer to buffer. Compression
 * writes a four-byte parameter word, feeds every input byte to a fresh model and then codes an end
 * symbol. Decompression rebuilds the same model from that word and decodes until the end symbol
 * appears. Failures are reported as a result of 0, not as exceptions.
 */
#include "dbengine/storage/streams/ppm_coder.h"

#include <memory>
#include <new>

#include "dbengine/storage/streams/ppm_model.h"

namespace ldb {
namespace {

constexpr std::uint32_t kVariantG = 'G' - 'A';
constexpr std::uint32_t kMegabyte = 1048576;
constexpr std::int64_t kParameterWordSize = 4;

constexpr PpmModeParameters kModeTable[9] = {
    {2, 2}, {3, 3}, {4, 7}, {5, 16}, {7, 22}, {8, 25}, {10, 40}, {13, 100}, {16, 100},
};

// Each call has a model of its own, so codings may run side by side.
std::unique_ptr<ppm::Model> StartModel(int order, int memoryMB) {
  // The non-throwing new lets a failed allocation become a null model, which the callers turn into
  // 0.
  auto model = std::unique_ptr<ppm::Model>(new (std::nothrow) ppm::Model);
  if (!model || !model->Start(order, static_cast<std::uint32_t>(memoryMB) * kMegabyte)) return nullptr;
  return model;
}

}  // namespace

PpmModeParameters PpmParametersForMode(std::uint8_t mode) {
  if (mode < 1 || mode > 9) return {0, 0};
  return kModeTable[mode - 1];
}

std::int32_t PpmCompress(const std::uint8_t* input, std::int32_t inputSize, std::uint8_t* output,
                         std::int64_t outputCapacity, int order, int memoryMB) {
  if (order < 2 || order > 16 || memoryMB < 1 || memoryMB > 256) return 0;
  if (outputCapacity < kParameterWordSize) return 0;
  // Order 5 with 16 MB gives 4 | 15 << 4 | 6 << 12 = 0x60F4, stored as the bytes F4 60 00 00.
  const std::uint32_t word = static_cast<std::uint32_t>(order - 1) |
                             (static_cast<std::uint32_t>(memoryMB - 1) << 4) | (kVariantG << 12);
  for (int i = 0; i < 4; ++i) output[i] = static_cast<std::uint8_t>(word >> (8 * i));

  const std::unique_ptr<ppm::Model> model = StartModel(order, memoryMB);
  if (!model) return 0;
  ppm::RangeEncoder coder(output + kParameterWordSize, output + outputCapacity);
  for (std::int32_t i = 0; i < inputSize; ++i) model->EncodeSymbol(coder, input[i]);
  model->EncodeSymbol(coder, ppm::kEndOfData);
  coder.Flush();
  // Tested after Flush, since the coder's final bytes must fit as well.
  if (!coder.Fits()) return 0;
  return static_cast<std::int32_t>(coder.Out() - output);
}

std::int32_t PpmDecompress(const std::uint8_t* input, std::int32_t inputSize, std::uint8_t* output,
                           std::int64_t outputCapacity) {
  if (inputSize < kParameterWordSize) return 0;
  const std::uint32_t word = input[0] | (std::uint32_t{input[1]} << 8) |
                             (std::uint32_t{input[2]} << 16) | (std::uint32_t{input[3]} << 24);
  // The shift keeps all the upper 20 bits, so bits 16 to 31 must be zero too.
  if ((word >> 12) != kVariantG) return 0;
  const int order = static_cast<int>(word & 0xF) + 1;
  const int memoryMB = static_cast<int>((word >> 4) & 0xFF) + 1;
  // Four bits plus 1 cannot exceed 16, so only the lower bound needs a test.
  if (order < 2) return 0;

  const std::unique_ptr<ppm::Model> model = StartModel(order, memoryMB);
  if (!model) return 0;
  ppm::RangeDecoder coder(input + kParameterWordSize, input + inputSize);
  std::int64_t decoded = 0;
  while (true) {
    const int symbol = model->DecodeSymbol(coder);
    // The end mark is tested before the capacity, so data that fills the output exactly is
    // accepted.
    if (symbol == ppm::kEndOfData) break;
    // Damaged data, or more data than the caller expects, is a failed decompression.
    if (symbol < 0 || decoded == outputCapacity) return 0;
    output[decoded++] = static_cast<std::uint8_t>(symbol);
  }
  return static_cast<std::int32_t>(decoded);
}

}  // namespace ldb
