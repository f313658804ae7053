#include "gui/fonts.h"

#include <QApplication>
#include <QStringList>

#include "gui/qt_text.h"

namespace gui {
namespace {

// The face named, then the Thai faces best first; a size of 0 or less takes
// the default size.
QFont WithThaiFaces(std::string_view family, double size, double defaultSize, bool bold, bool italic,
                    bool underline) {
  QFont result;
  result.setFamilies({ToQString(family), QStringLiteral("Loma"), QStringLiteral("Garuda"), QStringLiteral("Norasi")});
  result.setPointSizeF(size > 0 ? size : defaultSize);
  result.setBold(bold);
  result.setItalic(italic);
  result.setUnderline(underline);
  return result;
}

}  // namespace

QFont ToQFont(const vcl::TFont& font) {
  return WithThaiFaces(font.name, font.size, 8, font.bold, font.italic, font.underline);
}

QFont ToQFont(const report::TPrintFont& font) {
  // The printout was measured in the font's own design widths.
  QFont printed = WithThaiFaces(font.family, font.size, 10, font.bold, font.italic, font.underline);
  printed.setHintingPreference(QFont::PreferNoHinting);
  return printed;
}

void InstallApplicationFont() { QApplication::setFont(ToQFont(vcl::TFont{})); }

}  // namespace gui
