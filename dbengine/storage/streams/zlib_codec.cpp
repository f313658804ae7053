/*
 * Compresses and decompresses whole buffers with zlib, growing the output vector until the stream
 * ends or the size limit stops it. Both functions trim the vector to the bytes produced, release
 * the zlib state, and go through FailCodec unless zlib reported the end of the stream.
 */
#include <zlib.h>

#include "dbengine/storage/streams/codec_backends.h"

namespace ldb::codec {

bool ZlibCompress(int level, const std::uint8_t* input, std::int32_t inputSize,
                  std::vector<std::uint8_t>& output) {
  z_stream z{};
  if (deflateInit2(&z, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return FailCodec(output);
  // A first guess with some slack: 1000 input bytes ask for 1000 + 100 + 12 = 1112 before
  // rounding.
  output.resize(RoundUp256(std::int64_t{inputSize} + inputSize / 10 + 12));
  z.next_in = const_cast<Bytef*>(input);
  z.avail_in = static_cast<uInt>(inputSize);
  int status = Z_OK;
  while (true) {
    // Set anew on each pass, because resize may move the buffer; total_out says how much is
    // already written.
    z.next_out = output.data() + z.total_out;
    z.avail_out = static_cast<uInt>(output.size() - z.total_out);
    status = deflate(&z, Z_FINISH);
    // With Z_FINISH these two codes mean that the output room ran out, so the loop goes round with
    // 256 bytes more.
    if (status != Z_OK && status != Z_BUF_ERROR) break;
    if (output.size() + 256 > kMaxCodecOutput) break;
    output.resize(output.size() + 256);
  }
  output.resize(z.total_out);
  deflateEnd(&z);
  return status == Z_STREAM_END ? true : FailCodec(output);
}

bool ZlibDecompress(const std::uint8_t* input, std::int32_t inputSize, std::int32_t expectedSize,
                    std::vector<std::uint8_t>& output) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return FailCodec(output);
  const std::int64_t growth = RoundUp256(inputSize);
  // An expected size from 1 to 10000 is only the starting room; a longer result still grows by the
  // rounded input size.
  output.resize(expectedSize >= 1 && expectedSize <= 10000 ? expectedSize : growth);
  z.next_in = const_cast<Bytef*>(input);
  z.avail_in = static_cast<uInt>(inputSize);
  int status = Z_OK;
  while (true) {
    z.next_out = output.data() + z.total_out;
    z.avail_out = static_cast<uInt>(output.size() - z.total_out);
    status = inflate(&z, Z_NO_FLUSH);
    if (status == Z_STREAM_END) break;
    // Room ran out: grow. Anything else (damaged data, input ending early) is a failure.
    const bool needsRoom = (status == Z_OK || status == Z_BUF_ERROR) && z.avail_out == 0;
    if (!needsRoom || static_cast<std::int64_t>(output.size()) + growth > kMaxCodecOutput) break;
    output.resize(output.size() + growth);
  }
  output.resize(z.total_out);
  inflateEnd(&z);
  return status == Z_STREAM_END ? true : FailCodec(output);
}

}  // namespace ldb::codec
