#pragma once
// What an element is given when it prints: the page being laid out, the
// measurer, the report (page and detail numbers, print time), where the top
// left corner of its band lies on the paper and where the printable width of
// the page ends.

#include <limits>

#include "platform/report/page.h"
#include "platform/report/text_measurer.h"

namespace report {

class TQuickRep;

struct RenderContext {
  Page& page;
  const TextMeasurer& measurer;
  const TQuickRep& report;
  double bandLeft = 0;
  double bandTop = 0;
  double areaRight = std::numeric_limits<double>::infinity();
};

}  // namespace report
