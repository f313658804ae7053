/*
 * Hands a buffer to the codec chosen by algorithm number and reduces the outcome to one rule: true
 * comes with bytes in the output, false with an empty output. Zlib and bzip go straight to their
 * backends, while PPM passes through two local wrappers that size the buffer first and then cut it
 * to the length the coder returns. Nothing is kept between calls.
 */
#include "dbengine/storage/streams/compression_codecs.h"

#include <string>

#include "dbengine/storage/streams/codec_backends.h"
#include "dbengine/storage/streams/ppm_coder.h"
#include "platform/text/ascii_case.h"

namespace ldb {

std::uint8_t CompressionAlgorithmFromName(std::string_view name) {
  // The index of the match is the algorithm number, so CompressionNames must keep the order of the
  // enum: "bzip" matches at index 2, kCompressionBzip.
  for (std::size_t i = 0; i < CompressionNames.size(); ++i)
    if (text::SameText(CompressionNames[i], name)) return static_cast<std::uint8_t>(i);
  return kCompressionNone;
}

std::int32_t DefaultCompressedBlockSize(std::uint8_t mode) {
  if (mode == 0) return 102400;
  if (mode <= 3) return 524288;
  if (mode <= 6) return 1048576;
  return 1572864;
}

namespace {

bool PpmCompressBuffer(std::uint8_t mode, const std::uint8_t* input, std::int32_t inputSize,
                       std::vector<std::uint8_t>& output) {
  const PpmModeParameters parameters = PpmParametersForMode(mode);
  if (parameters.order == 0) return false;
  // The coder writes through a raw pointer, so the buffer has its full capacity beforehand; a
  // returned length of 0 empties it and becomes false.
  output.assign(PpmCompressCapacity(inputSize), 0);
  output.resize(PpmCompress(input, inputSize, output.data(), output.size(), parameters.order,
                            parameters.memoryMB));
  return !output.empty();
}

bool PpmDecompressBuffer(const std::uint8_t* input, std::int32_t inputSize,
                         std::int32_t expectedSize, std::vector<std::uint8_t>& output) {
  // A negative size would turn into a huge unsigned length in assign. A result shorter than
  // expectedSize still counts as success here.
  if (expectedSize <= 0) return false;
  output.assign(expectedSize, 0);
  output.resize(PpmDecompress(input, inputSize, output.data(), output.size()));
  return !output.empty();
}

}  // namespace

bool CompressBuffer(std::uint8_t algorithm, std::uint8_t mode, const void* input,
                    std::int32_t inputSize, std::vector<std::uint8_t>& output) {
  output.clear();
  if (!input || inputSize <= 0) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(input);
  bool done = false;
  switch (algorithm) {
    case kCompressionZlib: done = codec::ZlibCompress(mode, bytes, inputSize, output); break;
    case kCompressionBzip: done = codec::BzipCompress(mode, bytes, inputSize, output); break;
    case kCompressionPpm: done = PpmCompressBuffer(mode, bytes, inputSize, output); break;
    default: break;
  }
  // A codec that fails midway may leave partial bytes behind; they are dropped so that false never
  // comes with data.
  if (!done || output.empty()) output.clear();
  return !output.empty();
}

bool DecompressBuffer(std::uint8_t algorithm, const void* input, std::int32_t inputSize,
                      std::int32_t expectedSize, std::vector<std::uint8_t>& output) {
  output.clear();
  if (!input || inputSize <= 0) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(input);
  bool done = false;
  switch (algorithm) {
    case kCompressionZlib:
      done = codec::ZlibDecompress(bytes, inputSize, expectedSize, output);
      break;
    case kCompressionBzip:
      done = codec::BzipDecompress(bytes, inputSize, expectedSize, output);
      break;
    case kCompressionPpm: done = PpmDecompressBuffer(bytes, inputSize, expectedSize, output); break;
    default: break;
  }
  if (!done || output.empty()) output.clear();
  return !output.empty();
}

}  // namespace ldb
