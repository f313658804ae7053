#pragma once
// Paper, margins, widths and formats the trade printouts share. Widths and
// positions are in screen pixels of the layout, the rest in millimetres.

namespace trade_print {

inline constexpr char kLogoFile[] = "logo.bmp";

inline constexpr char kAmountMask[] = "##,###,##0.00";
inline constexpr char kPriceMask[] = "##,###,##0.00";
inline constexpr char kLineAmountMask[] = "###,###,##0.00";

inline constexpr double kLetterWidthMm = 215.9;
inline constexpr double kHalfLetterLengthMm = 139.7;
inline constexpr double kRightMarginMm = 5.08;
inline constexpr double kTopAndBottomMarginMm = 12.5;
inline constexpr double kHalfLetterTopAndBottomMarginMm = 22;

// Width of the bands and of the boxes drawn across the page.
inline constexpr double kBandWidth = 765;
inline constexpr double kBoxWidth = 765;

// Left of the office name on a full page, with and without the logo beside it.
inline constexpr double kOfficeNameWithLogo = 84;
inline constexpr double kOfficeNameWithoutLogo = 10;
// Left of the office block on a half page, with and without the logo.
inline constexpr double kOfficeWithLogo = 63;
inline constexpr double kOfficeWithoutLogo = 11;

// Height of a text row on the counter slips.
inline constexpr double kSlipRowHeight = 16;
// The counter slips print about 56 mm wide on 3-inch slip paper; however small
// the print offsets, they stand this far from the paper's edges, which the slip
// printer cannot print on.
inline constexpr double kSlipPaperWidthMm = 76.2;
inline constexpr double kSlipEdgeMarginMm = 4;

}  // namespace trade_print
