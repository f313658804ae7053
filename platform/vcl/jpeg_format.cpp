// JPEG through libjpeg. libjpeg reports fatal errors through a callback that
// must not return; it jumps back to the decoder with longjmp. Everything the
// jump crosses lives in the heap-allocated Decoder, so no C++ object is
// skipped or left half-changed by the jump.

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>

#include "platform/vcl/errors.h"
#include "platform/vcl/picture_formats.h"

namespace vcl {
namespace {

struct Decoder {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  std::jmp_buf failed{};
  char message[JMSG_LENGTH_MAX] = {};
  bool created = false;
  TBitmap bitmap;
  std::vector<JSAMPLE> row;

  ~Decoder() {
    if (created) jpeg_destroy_decompress(&info);
  }
};

[[noreturn]] void OnFatalError(j_common_ptr info) {
  auto* decoder = static_cast<Decoder*>(info->client_data);
  info->err->format_message(info, decoder->message);
  std::longjmp(decoder->failed, 1);
}

void OnMessage(j_common_ptr /*info*/) {}  // warnings are not shown

// Decodes into decoder.bitmap; false when libjpeg gave up (decoder.message says why).
bool Decode(Decoder& decoder, const std::vector<std::uint8_t>& bytes) {
  decoder.info.err = jpeg_std_error(&decoder.errors);
  decoder.errors.error_exit = OnFatalError;
  decoder.errors.output_message = OnMessage;
  decoder.info.client_data = &decoder;
  if (setjmp(decoder.failed) != 0) return false;
  jpeg_create_decompress(&decoder.info);
  decoder.created = true;
  jpeg_mem_src(&decoder.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&decoder.info, TRUE);
  decoder.info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&decoder.info);
  const auto width = decoder.info.output_width;
  const auto height = decoder.info.output_height;
  decoder.bitmap.width = static_cast<int>(width);
  decoder.bitmap.height = static_cast<int>(height);
  decoder.bitmap.pixels.resize(static_cast<std::size_t>(width) * height);
  decoder.row.resize(static_cast<std::size_t>(width) * 3);
  while (decoder.info.output_scanline < height) {
    const auto y = decoder.info.output_scanline;
    JSAMPROW rows[1] = {decoder.row.data()};
    jpeg_read_scanlines(&decoder.info, rows, 1);
    TRgb* out = &decoder.bitmap.pixels[static_cast<std::size_t>(y) * width];
    for (std::size_t x = 0; x < width; ++x) {
      out[x] = {decoder.row[3 * x], decoder.row[3 * x + 1], decoder.row[3 * x + 2]};
    }
  }
  jpeg_finish_decompress(&decoder.info);
  return true;
}

}  // namespace

bool LooksLikeJpeg(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

TBitmap DecodeJpeg(const std::vector<std::uint8_t>& bytes, const std::string& source) {
  auto decoder = std::make_unique<Decoder>();
  if (!Decode(*decoder, bytes)) {
    throw EInvalidGraphic("\"" + source + "\" is not a valid JPEG picture: " + decoder->message);
  }
  return std::move(decoder->bitmap);
}

}  // namespace vcl
