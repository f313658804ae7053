// Pictures: JPEG through libjpeg and BMP into an RGB bitmap; a missing or
// damaged file raises a clear error and leaves the picture as it was.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <gtest/gtest.h>
#include <jpeglib.h>

#include "platform/vcl/errors.h"
#include "platform/vcl/image.h"
#include "platform/vcl/observer.h"
#include "platform/vcl/picture.h"

namespace vcl {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<std::uint8_t>;

// A JPEG of the given size in one colour, written with libjpeg.
Bytes EncodeJpeg(int width, int height, TRgb colour) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  // The error handler must be in place before jpeg_create_compress, which already reports through
  // it. The standard handler ends the process on a fatal error, so no failure path is needed here.
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // With a null buffer, libjpeg allocates the output itself and leaves it to the caller to release
  // with free.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 3;
  // Set before jpeg_set_defaults, which derives its settings from the input colour space.
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  // High quality keeps the colour loss small, so the tests can compare pixels within a narrow
  // tolerance.
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<JSAMPLE> row;
  // One row of width * 3 samples is enough: the picture has a single colour, so the same row is
  // passed for every scanline.
  for (int x = 0; x < width; ++x) row.insert(row.end(), {colour.red, colour.green, colour.blue});
  // jpeg_write_scanlines advances next_scanline, which ends the loop.
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  // Copied only after jpeg_finish_compress, because buffer and size are not final until then.
  Bytes bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

void PutLE(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
  // Writes the lowest byte first, as BMP requires: 54 in four bytes becomes 54, 0, 0, 0. It
  // overwrites existing bytes and never grows the vector.
  for (int i = 0; i < size; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A BMP with the header fields given and the pixel rows appended as they are.
Bytes MakeBmp(int width, int height, int bits, const Bytes& palette, const Bytes& rows) {
  // 14 bytes of file header plus 40 of info header. Fields not set below stay zero, which for the
  // compression field means uncompressed.
  Bytes bytes(54, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  // The pixel data starts after the palette: two colours take 8 bytes, so the offset is 62.
  PutLE(bytes, 10, static_cast<std::uint32_t>(54 + palette.size()), 4);
  PutLE(bytes, 14, 40, 4);
  PutLE(bytes, 18, static_cast<std::uint32_t>(width), 4);
  PutLE(bytes, 22, static_cast<std::uint32_t>(height), 4);
  PutLE(bytes, 26, 1, 2);
  PutLE(bytes, 28, static_cast<std::uint32_t>(bits), 2);
  PutLE(bytes, 46, static_cast<std::uint32_t>(palette.size() / 4), 4);
  bytes.insert(bytes.end(), palette.begin(), palette.end());
  bytes.insert(bytes.end(), rows.begin(), rows.end());
  // The file size is filled in last, when the palette and rows have been appended.
  PutLE(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
  return bytes;
}

class PictureTest : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test programs running at the same time out of each
  // other's files.
  PictureTest() : folder_(fs::temp_directory_path() / ("vcl_pictures_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
  }
  ~PictureTest() override { fs::remove_all(folder_); }

  std::string Write(const std::string& name, const Bytes& bytes) {
    const fs::path path = folder_ / name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the path is handed out for reading.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

 private:
  fs::path folder_;
};

TEST_F(PictureTest, AJpegFileLoadsWithItsSizeAndColours) {
  const std::string path = Write("rent.jpg", EncodeJpeg(16, 8, {200, 40, 40}));
  TPicture picture;
  picture.LoadFromFile(path);
  ASSERT_EQ(picture.Width(), 16);
  ASSERT_EQ(picture.Height(), 8);
  // The last pixel of a 16 x 8 picture, so the whole image must have been decoded.
  const TRgb pixel = picture.Bitmap().Pixel(15, 7);
  EXPECT_NEAR(pixel.red, 200, 6);
  EXPECT_NEAR(pixel.green, 40, 6);
  EXPECT_NEAR(pixel.blue, 40, 6);
}

TEST_F(PictureTest, A24BitBmpLoadsBottomUpRows) {
  // 2 x 2: bottom row blue, red; top row white, black (each row padded to 8 bytes).
  const Bytes rows = {255, 0, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0};
  const std::string path = Write("logo.bmp", MakeBmp(2, 2, 24, {}, rows));
  const TBitmap bitmap = LoadBitmapFile(path);
  EXPECT_EQ(bitmap.Pixel(0, 0), (TRgb{255, 255, 255}));
  EXPECT_EQ(bitmap.Pixel(1, 0), (TRgb{0, 0, 0}));
  // The first stored row ends up at the bottom, and its bytes are in B, G, R order: 255, 0, 0
  // reads as blue.
  EXPECT_EQ(bitmap.Pixel(0, 1), (TRgb{0, 0, 255}));
  EXPECT_EQ(bitmap.Pixel(1, 1), (TRgb{255, 0, 0}));
}

TEST_F(PictureTest, APalettedBmpLooksItsColoursUp) {
  const Bytes palette = {0, 0, 0, 0, 0, 255, 0, 0};     // black, green (B, G, R, 0)
  const Bytes rows = {0b10000000, 0, 0, 0};             // 1 bit per pixel: green, black
  const TBitmap bitmap = LoadBitmapFile(Write("mono.bmp", MakeBmp(2, 1, 1, palette, rows)));
  // The highest bit is the leftmost pixel. It is 1, so it picks palette entry 1, green.
  EXPECT_EQ(bitmap.Pixel(0, 0), (TRgb{0, 255, 0}));
  EXPECT_EQ(bitmap.Pixel(1, 0), (TRgb{0, 0, 0}));
}

struct BadFile {
  const char* name;
  // A function rather than the bytes, so the content is built when the test runs and not while the
  // suite is being registered.
  std::function<Bytes()> content;
};

class BadPictures : public PictureTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadPictures, RaiseInvalidGraphicAndLeaveThePictureAsItWas) {
  const std::string good = Write("temp.jpg", EncodeJpeg(4, 4, {0, 0, 0}));
  const std::string bad = Write("bad.bin", GetParam().content());
  int changes = 0;
  TPicture picture([&] { ++changes; });
  picture.LoadFromFile(good);
  EXPECT_THROW(picture.LoadFromFile(bad), EInvalidGraphic);
  EXPECT_EQ(picture.Width(), 4);
  // Only the good load counts as a change; the failed one must neither replace the picture nor
  // call back.
  EXPECT_EQ(changes, 1);
}

// Each case breaks one thing. TruncatedBmp, for example, needs 4 rows of 12 bytes but has 10
// bytes, and PixelOutsideThePalette uses index 5 with a one-colour palette. The last argument puts
// the case name into the test name, so names must be unique and purely alphanumeric or underscore.
INSTANTIATE_TEST_SUITE_P(
    Files, BadPictures,
    ::testing::Values(
        BadFile{"TruncatedJpeg", [] {
                  Bytes jpeg = EncodeJpeg(32, 32, {9, 9, 9});
                  jpeg.resize(100);  // inside the tables, before any picture data
                  return jpeg;
                }},
        BadFile{"JpegHeaderOnly", [] { return Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0}; }},
        BadFile{"TruncatedBmp", [] { return MakeBmp(4, 4, 24, {}, Bytes(10, 0)); }},
        BadFile{"BmpWithZeroWidth", [] { return MakeBmp(0, 4, 24, {}, Bytes(64, 0)); }},
        BadFile{"SixteenBitBmp", [] { return MakeBmp(2, 2, 16, {}, Bytes(16, 0)); }},
        BadFile{"PixelOutsideThePalette", [] { return MakeBmp(1, 1, 8, {0, 0, 0, 0}, {5, 0, 0, 0}); }},
        BadFile{"NotAPicture", [] { return Bytes{'h', 'e', 'l', 'l', 'o'}; }},
        BadFile{"Empty", [] { return Bytes{}; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureTest, AnImageTellsTheObserversWhenItsPictureChanges) {
  struct Watcher : ComponentObserver {
    std::vector<std::string> told;
    void PropertyChanged(TComponent&, std::string_view property) override { told.emplace_back(property); }
  } watcher;
  TImage image(nullptr);
  ScopedObserver observing(watcher);
  // The load goes through the picture, yet the image reports it as a change of its own "Picture"
  // property.
  image.Picture().LoadFromFile(Write("picture.jpg", EncodeJpeg(3, 3, {1, 2, 3})));
  image.SetStretch(true);
  EXPECT_EQ(watcher.told, (std::vector<std::string>{"Picture", "Stretch"}));
}

TEST_F(PictureTest, AMissingFileRaisesAFileErrorNamingIt) {
  TPicture picture;
  // Caught by hand because the message has to be examined as well as the type.
  try {
    picture.LoadFromFile("/nonexistent/pict_cust/C001.jpg");
    FAIL() << "no error";
  } catch (const EFOpenError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/pict_cust/C001.jpg"), std::string::npos);
  }
  EXPECT_TRUE(picture.Empty());
}

}  // namespace
}  // namespace vcl
