#pragma once
// Fonts: the component layer's fonts as Qt fonts, with Thai faces behind the
// named one so that Thai text always has glyphs.

#include <QFont>
#include <QStringList>

#include "platform/vcl/types.h"

namespace gui {

// The Thai faces tried after a font's own face, best first.
QStringList ThaiFallbackFamilies();
QFont ToQFont(const vcl::TFont& font);
// Makes the default font of every widget and dialog one with the Thai faces.
void InstallApplicationFont();

}  // namespace gui
