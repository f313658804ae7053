#pragma once
// Colours of the component layer (0x00BBGGRR, or a system colour) as Qt colours.

#include <QColor>

#include "platform/vcl/types.h"

namespace gui {

// A system colour is taken from the application's palette.
QColor ToQColor(vcl::TColor color);
// The background of a text field: its colour, or, for a read-only field in
// the window colour, the desktop's background of a field that takes no
// input, so that it does not look as if it took typing.
QColor FieldBackground(vcl::TColor color, bool readOnly);

}  // namespace gui
