#include "gui/fonts.h"

#include <QApplication>

#include "gui/qt_text.h"

namespace gui {

QStringList ThaiFallbackFamilies() {
  return {QStringLiteral("Loma"), QStringLiteral("Garuda"), QStringLiteral("Norasi")};
}

QFont ToQFont(const vcl::TFont& font) {
  QFont result;
  result.setFamilies(QStringList{ToQString(font.name)} + ThaiFallbackFamilies());
  result.setPointSize(font.size > 0 ? font.size : 8);
  result.setBold(font.bold);
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  return result;
}

void InstallApplicationFont() { QApplication::setFont(ToQFont(vcl::TFont{})); }

}  // namespace gui
