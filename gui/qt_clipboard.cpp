/*
 * Reads and writes the desktop clipboard as plain text, converting between QString and std::string
 * on each call.
 */
#include "gui/qt_clipboard.h"

#include <QApplication>
#include <QClipboard>

#include "gui/qt_text.h"

namespace gui {

std::string QtClipboard::Text() const { return FromQString(QApplication::clipboard()->text()); }

void QtClipboard::SetText(const std::string& text) { QApplication::clipboard()->setText(ToQString(text)); }

}  // namespace gui
