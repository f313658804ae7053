#pragma once
// Texts between the component layer (UTF-8 std::string) and Qt (QString).

#include <QString>
#include <string>
#include <string_view>

namespace gui {

QString ToQString(std::string_view text);
std::string FromQString(const QString& text);
// A caption with "&" accelerators as Qt shows it on buttons, menus and group
// boxes: both use "&" for the accelerator and "&&" for one "&".
QString MnemonicCaption(std::string_view caption);
// A caption as plain text, without the accelerator marks (labels, panels).
QString PlainCaption(std::string_view caption);
// A multi-line text as a text widget shows it: CR LF and lone CR become LF.
QString DisplayLines(std::string_view text);

}  // namespace gui
