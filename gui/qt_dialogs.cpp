/*
 * Turns a dialog request into a modal Qt box and its outcome into a dialog answer. Message boxes
 * map type, buttons and result through small switches; input boxes carry a text both ways. Both
 * run over the active window and block the caller until the user has answered.
 */
#include "gui/qt_dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "gui/own_words.h"
#include "gui/qt_text.h"
#include "platform/vcl/application.h"

namespace gui {
namespace {

QMessageBox::Icon IconOf(vcl::TMsgDlgType type) {
  switch (type) {
    case vcl::TMsgDlgType::mtWarning:
      return QMessageBox::Warning;
    case vcl::TMsgDlgType::mtError:
      return QMessageBox::Critical;
    case vcl::TMsgDlgType::mtInformation:
      return QMessageBox::Information;
    case vcl::TMsgDlgType::mtConfirmation:
      return QMessageBox::Question;
    case vcl::TMsgDlgType::mtCustom:
      break;
  }
  return QMessageBox::NoIcon;
}

// An OK box leaves the switch and shares the last return with values the switch does not know.
QMessageBox::StandardButtons ButtonsOf(vcl::TMsgDlgButtons buttons) {
  switch (buttons) {
    case vcl::TMsgDlgButtons::mbYesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case vcl::TMsgDlgButtons::mbYesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case vcl::TMsgDlgButtons::mbOKCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case vcl::TMsgDlgButtons::mbOK:
      break;
  }
  return QMessageBox::Ok;
}

// Closing a message box counts as its escape button: Cancel where there is one, No in a Yes/No
// box, OK in a box with OK alone. The default case therefore stands for OK.
vcl::TModalResult ResultOf(int button) {
  switch (button) {
    case QMessageBox::Yes:
      return vcl::mrYes;
    case QMessageBox::No:
      return vcl::mrNo;
    case QMessageBox::Cancel:
      return vcl::mrCancel;
    default:
      return vcl::mrOk;
  }
}

// Without a caption and without an application object the title is empty.
QString CaptionOf(const vcl::DialogRequest& request) {
  if (!request.caption.empty()) return ToQString(request.caption);
  return vcl::Application != nullptr ? ToQString(vcl::Application->Title()) : QString();
}

// A desktop draws the title in a face of its own, often larger and bold,
// beside the window's icon and buttons: the box leaves room for both.
constexpr double kTitleFaceScale = 1.5;
// In pixels, added after the scaling: a title measured at 200 gives 200 * 1.5 + 160 = 460.
constexpr int kTitleBarRoom = 160;

void NameButtons(QMessageBox& box) {
  const std::pair<QMessageBox::StandardButton, OwnWord> names[] = {
      {QMessageBox::Ok, OwnWord::Ok}, {QMessageBox::Cancel, OwnWord::Cancel},
      {QMessageBox::Yes, OwnWord::Yes}, {QMessageBox::No, OwnWord::No}};
  for (const auto& [button, word] : names) {
    // The box returns null for a standard button it does not have, so one list serves each set of
    // buttons.
    if (QAbstractButton* shown = box.button(button)) shown->setText(Word(word));
  }
}

// A box with a short text is made wide enough for its whole title, which
// the desktop would cut otherwise.
void MakeRoomForTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr) return;
  const int title = QFontMetrics(box.font()).horizontalAdvance(box.windowTitle());
  const int width = static_cast<int>(title * kTitleFaceScale) + kTitleBarRoom;
  // A spacer of no height in a new last row across the columns raises the least width of the
  // layout, which governs the size of the box.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                grid->columnCount());
}

vcl::DialogAnswer ShowMessageBox(const vcl::DialogRequest& request) {
  QMessageBox box(IconOf(request.type), CaptionOf(request), ToQString(request.text), ButtonsOf(request.buttons),
                  QApplication::activeWindow());
  // Plain text keeps Qt from reading "<" or "&" in a message as markup.
  box.setTextFormat(Qt::PlainText);
  NameButtons(box);
  // The title is measured here, so it must be set before this call, and the room must be made
  // before exec shows the box.
  MakeRoomForTitle(box);
  return {ResultOf(box.exec()), {}};
}

vcl::DialogAnswer ShowInputBox(const vcl::DialogRequest& request) {
  QInputDialog box(QApplication::activeWindow());
  box.setWindowTitle(CaptionOf(request));
  box.setLabelText(ToQString(request.text));
  box.setTextValue(ToQString(request.defaultValue));
  box.setOkButtonText(Word(OwnWord::Ok));
  box.setCancelButtonText(Word(OwnWord::Cancel));
  // Cancelling hands back the default value and drops what was typed.
  if (box.exec() != QDialog::Accepted) return {vcl::mrCancel, request.defaultValue};
  return {vcl::mrOk, FromQString(box.textValue())};
}

}  // namespace

vcl::DialogAnswer QtDialogs::Show(const vcl::DialogRequest& request) {
  return request.kind == vcl::DialogRequest::Kind::Input ? ShowInputBox(request) : ShowMessageBox(request);
}

}  // namespace gui
