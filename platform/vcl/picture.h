#pragma once
// Pictures: TBitmap, a plain RGB raster the front end draws and the report
// layer prints, and TPicture, which loads one from a JPEG or BMP file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vcl {

struct TRgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const TRgb&) const = default;
};

struct TBitmap {
  int width = 0;
  int height = 0;
  std::vector<TRgb> pixels;  // rows from the top, each from the left

  bool Empty() const { return pixels.empty(); }
  const TRgb& Pixel(int x, int y) const {
    return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x));
  }
};

// Reads a picture file, JPEG or BMP, told apart by its content. A file that
// cannot be read raises EFOpenError; one that is neither format, is damaged,
// or uses a variant this layer does not read raises EInvalidGraphic.
TBitmap LoadBitmapFile(const std::string& path);

class TPicture {
 public:
  // `onChange` is told after every change (the owning image tells its observers).
  explicit TPicture(std::function<void()> onChange = {}) : onChange_(std::move(onChange)) {}
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Replaces the picture with the file's; on failure the picture stays as it was.
  void LoadFromFile(const std::string& path);
  void Assign(TBitmap bitmap);
  void Clear() { Assign({}); }

  const TBitmap& Bitmap() const { return bitmap_; }
  int Width() const { return bitmap_.width; }
  int Height() const { return bitmap_.height; }
  bool Empty() const { return bitmap_.Empty(); }

 private:
  TBitmap bitmap_;
  std::function<void()> onChange_;
};

}  // namespace vcl
