#pragma once
// The two picture formats the layer reads, from a file's bytes. Both raise
// EInvalidGraphic naming `source` when the bytes are not a picture they read.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/picture.h"

namespace vcl {

bool LooksLikeJpeg(const std::vector<std::uint8_t>& bytes);
bool LooksLikeBmp(const std::vector<std::uint8_t>& bytes);
TBitmap DecodeJpeg(const std::vector<std::uint8_t>& bytes, const std::string& source);
TBitmap DecodeBmp(const std::vector<std::uint8_t>& bytes, const std::string& source);

}  // namespace vcl
