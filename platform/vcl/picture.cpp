/*
 * Turns a JPEG or BMP file into a bitmap and keeps it for a picture: the whole file is read into
 * memory, its bytes choose the decoder, and TPicture stores the result before running its change
 * handler.
 */
#include "platform/vcl/picture.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/vcl/errors.h"
#include "platform/vcl/picture_formats.h"

namespace vcl {

TBitmap LoadBitmapFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw EFOpenError("Cannot open file \"" + path + "\". " + std::strerror(errno));
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  if (file.bad()) throw EFOpenError("Cannot read file \"" + path + "\"");
  if (LooksLikeJpeg(bytes)) return DecodeJpeg(bytes, path);
  if (LooksLikeBmp(bytes)) return DecodeBmp(bytes, path);
  throw EInvalidGraphic("\"" + path + "\" is neither a JPEG nor a BMP picture");
}

// Decoding finishes before Assign starts, so a load that throws leaves bitmap_ untouched and
// onChange_ uncalled.
void TPicture::LoadFromFile(const std::string& path) { Assign(LoadBitmapFile(path)); }

void TPicture::Assign(TBitmap bitmap) {
  bitmap_ = std::move(bitmap);
  if (onChange_) onChange_();
}

}  // namespace vcl
