#pragma once
// Fonts: the component layer's and the printouts' fonts as Qt fonts, with
// Thai faces behind the named one so that Thai text always has glyphs.

#include <QFont>

#include "platform/report/page.h"
#include "platform/vcl/types.h"

namespace gui {

QFont ToQFont(const vcl::TFont& font);
QFont ToQFont(const report::TPrintFont& font);
// Makes the default font of every widget and dialog one with the Thai faces.
void InstallApplicationFont();

}  // namespace gui
