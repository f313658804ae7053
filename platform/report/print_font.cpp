#include "platform/report/print_font.h"

#include <array>
#include <string_view>

#include "platform/text/ascii_case.h"

namespace report {

namespace {

struct ThaiFace {
  std::string_view designed;
  std::string_view installed;
};

// The designed Thai faces carry their letters small within the point size;
// the installed ones fill it. Printing at three quarters of the size keeps the
// letters as large as designed.
constexpr double kThaiFaceScale = 0.75;

constexpr std::array kThaiFaces = {
    ThaiFace{"EucrosiaUPC", "Norasi"},  ThaiFace{"AngsanaUPC", "Norasi"},
    ThaiFace{"Angsana New", "Norasi"},  ThaiFace{"CordiaUPC", "Loma"},
    ThaiFace{"Cordia New", "Loma"},     ThaiFace{"BrowalliaUPC", "Loma"},
    ThaiFace{"Browallia New", "Loma"},  ThaiFace{"FreesiaUPC", "Loma"},
    ThaiFace{"IrisUPC", "Loma"},        ThaiFace{"JasmineUPC", "Norasi"},
    ThaiFace{"KodchiangUPC", "Norasi"}, ThaiFace{"LilyUPC", "Loma"},
    ThaiFace{"DilleniaUPC", "Norasi"},
};

bool IsSystemColor(vcl::TColor color) { return (color & 0x80000000u) != 0; }

}  // namespace

TPrintFont PrintFontOf(const vcl::TFont& font) {
  TPrintFont printed{font.name, static_cast<double>(font.size), font.bold, font.italic,
                     font.underline, IsSystemColor(font.color) ? vcl::clBlack : font.color};
  for (const ThaiFace& face : kThaiFaces) {
    if (text::SameText(face.designed, font.name)) {
      printed.family = std::string(face.installed);
      printed.size = font.size * kThaiFaceScale;
      break;
    }
  }
  return printed;
}

}  // namespace report
