#pragma once
// The font a report element prints with. Layouts name the Thai faces of the
// desktop they were designed on ("EucrosiaUPC", "CordiaUPC" ...); those are
// printed with the Thai faces installed here, at a size that keeps the
// designed text within its designed box. Other faces print as named.

#include "platform/report/page.h"
#include "platform/vcl/types.h"

namespace report {

// The installed face and size for a design font. A system colour (the window
// text colour of a component's default font) prints black.
TPrintFont PrintFontOf(const vcl::TFont& font);

}  // namespace report
