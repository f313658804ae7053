#include "platform/report/print_font.h"

#include <array>
#include <string_view>

#include "platform/text/ascii_case.h"

namespace report {

namespace {

struct ThaiFace {
  std::string_view designed;
  std::string_view installed;
  double scale;  // of the designed size
};

// The designed faces carry narrow letters, small within their point size.
// Measured with the font files (average advance per em of the layouts' Thai
// captions / of the digits): Garuda .540/.510, Kinnari .526/.489, Laksaman
// .523/.494, Loma .574/.510, Norasi .501/.438, Umpush .604/.510, Waree
// .581/.583. The Thai fonts package calibrates three of its faces against
// the designed ones (its fontconfig substitutes): the serif faces (Angsana,
// Eucrosia and their kin) as Kinnari at 0.67 of the size, .352/.328 per em;
// the Cordia faces as Umpush at 0.65, .392/.331; Browallia as Garuda at 0.68,
// .367/.346. Those print Thai, digits and Latin letters in the designed
// widths together; Norasi and Loma at three quarters of the size print Thai
// 7 % and 10 % wider than designed. Scaled to the designed Thai width, every
// other face misses the digits or the Latin letters by 4 % or more, except
// Garuda for the serif faces (3 %), which is a face without serifs.
constexpr double kSerifScale = 0.67;
constexpr double kCordiaScale = 0.65;
constexpr double kBrowalliaScale = 0.68;

constexpr std::array kThaiFaces = {
    ThaiFace{"EucrosiaUPC", "Kinnari", kSerifScale},    ThaiFace{"AngsanaUPC", "Kinnari", kSerifScale},
    ThaiFace{"Angsana New", "Kinnari", kSerifScale},    ThaiFace{"JasmineUPC", "Kinnari", kSerifScale},
    ThaiFace{"KodchiangUPC", "Kinnari", kSerifScale},   ThaiFace{"DilleniaUPC", "Kinnari", kSerifScale},
    ThaiFace{"CordiaUPC", "Umpush", kCordiaScale},      ThaiFace{"Cordia New", "Umpush", kCordiaScale},
    ThaiFace{"FreesiaUPC", "Umpush", kCordiaScale},     ThaiFace{"IrisUPC", "Umpush", kCordiaScale},
    ThaiFace{"LilyUPC", "Umpush", kCordiaScale},        ThaiFace{"BrowalliaUPC", "Garuda", kBrowalliaScale},
    ThaiFace{"Browallia New", "Garuda", kBrowalliaScale},
};

bool IsSystemColor(vcl::TColor color) { return (color & 0x80000000u) != 0; }

}  // namespace

TPrintFont PrintFontOf(const vcl::TFont& font) {
  TPrintFont printed{font.name, static_cast<double>(font.size), font.bold, font.italic,
                     font.underline, IsSystemColor(font.color) ? vcl::clBlack : font.color};
  for (const ThaiFace& face : kThaiFaces) {
    if (text::SameText(face.designed, font.name)) {
      printed.family = std::string(face.installed);
      printed.size = font.size * face.scale;
      break;
    }
  }
  return printed;
}

}  // namespace report
