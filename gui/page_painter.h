#pragma once
// Draws the pages of a laid-out report: the same drawing serves the preview,
// the printer and PDF files. Positions in the page model are millimetres from
// the paper's top left corner; the painter's device says how many of its
// pixels make a millimetre.

#include <QPainter>

#include "platform/report/page.h"

namespace gui {

// Draws the page with its top left corner at the device's origin.
void PaintPage(QPainter& painter, const report::Page& page);

}  // namespace gui
