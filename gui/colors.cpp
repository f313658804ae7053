#include "gui/colors.h"

#include <QApplication>
#include <QPalette>

namespace gui {
namespace {

constexpr vcl::TColor kSystemColorFlag = 0x80000000;

// The system colours by their index, as palette roles.
QPalette::ColorRole SystemRole(vcl::TColor index) {
  switch (index) {
    case 5:  // window background
      return QPalette::Base;
    case 8:  // window text
      return QPalette::Text;
    case 13:  // highlight
      return QPalette::Highlight;
    case 14:  // highlight text
      return QPalette::HighlightedText;
    case 18:  // button text
      return QPalette::ButtonText;
    case 23:  // tooltip text
      return QPalette::ToolTipText;
    case 24:  // tooltip background
      return QPalette::ToolTipBase;
    default:  // button face and every other frame colour
      return QPalette::Button;
  }
}

}  // namespace

QColor ToQColor(vcl::TColor color) {
  if ((color & kSystemColorFlag) != 0) {
    return QApplication::palette().color(SystemRole(color & ~kSystemColorFlag));
  }
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

QColor FieldBackground(vcl::TColor color, bool readOnly) {
  if (readOnly && color == vcl::clWindow) return QApplication::palette().color(QPalette::Disabled, QPalette::Base);
  return ToQColor(color);
}

}  // namespace gui
