#pragma once
// A tiny picture file for printouts that show a logo.

#include <filesystem>

namespace testsupport {

// Writes a 2 x 2 blue picture in 24-bit BMP to `path`.
void WriteSmallBitmap(const std::filesystem::path& path);

}  // namespace testsupport
