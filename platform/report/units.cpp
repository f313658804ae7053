/*
 * Converts lengths through one factor per unit, multiplying on the way in and dividing on the way
 * out, so both directions share the same table.
 */
#include "platform/report/units.h"

namespace report {

namespace {

double MillimetresPer(TQRUnit unit) {
  switch (unit) {
    case Inches:
      return kMillimetresPerInch;
    case Pixels:
      // 96 pixels make 25.4 mm, so one is about 0.265 mm.
      return kMillimetresPerInch / kDesignPixelsPerInch;
    case MM:
      break;
  }
  return 1;
}

}  // namespace

double ToMillimetres(double value, TQRUnit unit) { return value * MillimetresPer(unit); }

double FromMillimetres(double millimetres, TQRUnit unit) { return millimetres / MillimetresPer(unit); }

}  // namespace report
