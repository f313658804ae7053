#pragma once
// Colours of the component layer (0x00BBGGRR, or a system colour) as Qt colours.

#include <QColor>

#include "platform/vcl/types.h"

namespace gui {

// A system colour is taken from the application's palette.
QColor ToQColor(vcl::TColor color);

}  // namespace gui
