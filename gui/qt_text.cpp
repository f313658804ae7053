/*
 * Converts texts between UTF-8 and QString and prepares captions and line ends for Qt widgets.
 */
#include "gui/qt_text.h"

#include "platform/vcl/accelerators.h"

namespace gui {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string FromQString(const QString& text) { return text.toUtf8().toStdString(); }

QString MnemonicCaption(std::string_view caption) { return ToQString(caption); }

QString PlainCaption(std::string_view caption) { return ToQString(vcl::CaptionText(caption)); }

QString DisplayLines(std::string_view text) {
  QString lines = ToQString(text);
  // Pairs go first: otherwise the CR of "a\r\nb" would become a second line break.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QChar(u'\r'), QChar(u'\n'));
  return lines;
}

}  // namespace gui
