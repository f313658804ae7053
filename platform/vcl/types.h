#pragma once
// Small value types shared by the components: colours, fonts, alignment,
// cursors and the character codes of the keys that have a meaning of their own.

#include <cstdint>
#include <string>

namespace vcl {

// A colour as 0x00BBGGRR (4210688 is blue 0x40, green 0x40, red 0). Values with
// the top bit set name a system colour, which the front end resolves.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clBtnFace = 0x8000000F;
inline constexpr TColor clInfoBk = 0x80000018;

struct TFont {
  std::string name = "Tahoma";
  int size = 8;  // points
  TColor color = clWindowText;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const TFont&) const = default;
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TCursor { crDefault, crArrow, crHourGlass, crHandPoint };

// Character codes that reach OnKeyPress and have a meaning of their own.
inline constexpr char32_t kKeyBackspace = 8;
inline constexpr char32_t kKeyTab = 9;
inline constexpr char32_t kKeyEnter = 13;
inline constexpr char32_t kKeyEscape = 27;
inline constexpr char32_t kKeySpace = 32;

}  // namespace vcl
