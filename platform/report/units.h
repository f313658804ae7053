#pragma once
// Lengths of a report. The layer keeps every length in millimetres; a report
// is designed in one of three units, switched at run time, and positions of
// elements are also given in design pixels of 96 per inch.

namespace report {

enum TQRUnit { MM, Inches, Pixels };

inline constexpr double kMillimetresPerInch = 25.4;
inline constexpr double kDesignPixelsPerInch = 96;
inline constexpr double kPointsPerInch = 72;

double ToMillimetres(double value, TQRUnit unit);
double FromMillimetres(double millimetres, TQRUnit unit);

inline double PixelsToMm(double pixels) { return ToMillimetres(pixels, Pixels); }
inline double MmToPixels(double millimetres) { return FromMillimetres(millimetres, Pixels); }
inline double PointsToMm(double points) { return points * kMillimetresPerInch / kPointsPerInch; }

// A rectangle in millimetres.
struct TRectMm {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;

  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
  TRectMm Offset(double dx, double dy) const { return {left + dx, top + dy, width, height}; }
  bool operator==(const TRectMm&) const = default;
};

// Reads and writes a rectangle in one unit; how a report's Size properties
// give an element's place in the report's current unit.
class TQRSize {
 public:
  TQRSize(TRectMm& rect, TQRUnit unit) : rect_(rect), unit_(unit) {}

  double Left() const { return FromMillimetres(rect_.left, unit_); }
  double Top() const { return FromMillimetres(rect_.top, unit_); }
  double Width() const { return FromMillimetres(rect_.width, unit_); }
  double Height() const { return FromMillimetres(rect_.height, unit_); }
  void SetLeft(double value) { rect_.left = ToMillimetres(value, unit_); }
  void SetTop(double value) { rect_.top = ToMillimetres(value, unit_); }
  void SetWidth(double value) { rect_.width = ToMillimetres(value, unit_); }
  void SetHeight(double value) { rect_.height = ToMillimetres(value, unit_); }

 private:
  TRectMm& rect_;
  TQRUnit unit_;
};

}  // namespace report
