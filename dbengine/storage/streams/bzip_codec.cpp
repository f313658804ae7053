/*
 * Runs a whole buffer through libbz2 in one call, for compression or decompression. The output
 * vector grows while the library still has bytes to deliver, is trimmed to the bytes produced, and
 * is emptied unless the library reports the end of the stream.
 */
#include <bzlib.h>

#include "dbengine/storage/streams/codec_backends.h"

namespace ldb::codec {
namespace {

// The library keeps its 64-bit output count in two 32-bit halves.
std::uint64_t TotalOut(const bz_stream& s) {
  return (std::uint64_t{s.total_out_hi32} << 32) | s.total_out_lo32;
}

}  // namespace

bool BzipCompress(int blockSize100k, const std::uint8_t* input, std::int32_t inputSize,
                  std::vector<std::uint8_t>& output) {
  bz_stream s{};
  if (BZ2_bzCompressInit(&s, blockSize100k, 0, 0) != BZ_OK) return FailCodec(output);
  // A first guess that seldom needs growing: 1000 input bytes give 1112, rounded up to 1280.
  output.resize(RoundUp256(std::int64_t{inputSize} + inputSize / 10 + 12));
  s.next_in = const_cast<char*>(reinterpret_cast<const char*>(input));
  s.avail_in = static_cast<unsigned>(inputSize);
  int status = BZ_FINISH_OK;
  while (true) {
    // Set anew in each round, because resize may have moved the buffer.
    s.next_out = reinterpret_cast<char*>(output.data() + TotalOut(s));
    s.avail_out = static_cast<unsigned>(output.size() - TotalOut(s));
    status = BZ2_bzCompress(&s, BZ_FINISH);
    if (status != BZ_FINISH_OK) break;
    // Leaving here keeps the status at BZ_FINISH_OK, which the return below turns into a failure.
    if (output.size() + 256 > kMaxCodecOutput) break;
    output.resize(output.size() + 256);
  }
  output.resize(TotalOut(s));
  BZ2_bzCompressEnd(&s);
  return status == BZ_STREAM_END ? true : FailCodec(output);
}

bool BzipDecompress(const std::uint8_t* input, std::int32_t inputSize, std::int32_t expectedSize,
                    std::vector<std::uint8_t>& output) {
  bz_stream s{};
  if (BZ2_bzDecompressInit(&s, 0, 0) != BZ_OK) return FailCodec(output);
  const std::int64_t growth = RoundUp256(inputSize);
  // Without a usable expected size the output starts at the input's size rounded up, 1024 for 1000
  // bytes.
  output.resize(expectedSize > 0 ? expectedSize : growth);
  s.next_in = const_cast<char*>(reinterpret_cast<const char*>(input));
  s.avail_in = static_cast<unsigned>(inputSize);
  int status = BZ_OK;
  while (true) {
    s.next_out = reinterpret_cast<char*>(output.data() + TotalOut(s));
    s.avail_out = static_cast<unsigned>(output.size() - TotalOut(s));
    status = BZ2_bzDecompress(&s);
    if (status != BZ_OK) break;
    // Still inside the stream: more room is needed, unless the input has run out.
    if (s.avail_out != 0 || static_cast<std::int64_t>(output.size()) + growth > kMaxCodecOutput) break;
    output.resize(output.size() + growth);
  }
  output.resize(TotalOut(s));
  BZ2_bzDecompressEnd(&s);
  return status == BZ_STREAM_END ? true : FailCodec(output);
}

}  // namespace ldb::codec
