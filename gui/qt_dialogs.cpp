#include "gui/qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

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

QString CaptionOf(const vcl::DialogRequest& request) {
  if (!request.caption.empty()) return ToQString(request.caption);
  return vcl::Application != nullptr ? ToQString(vcl::Application->Title()) : QString();
}

vcl::DialogAnswer ShowMessageBox(const vcl::DialogRequest& request) {
  QMessageBox box(IconOf(request.type), CaptionOf(request), ToQString(request.text), ButtonsOf(request.buttons),
                  QApplication::activeWindow());
  box.setTextFormat(Qt::PlainText);
  return {ResultOf(box.exec()), {}};
}

vcl::DialogAnswer ShowInputBox(const vcl::DialogRequest& request) {
  QInputDialog box(QApplication::activeWindow());
  box.setWindowTitle(CaptionOf(request));
  box.setLabelText(ToQString(request.text));
  box.setTextValue(ToQString(request.defaultValue));
  if (box.exec() != QDialog::Accepted) return {vcl::mrCancel, request.defaultValue};
  return {vcl::mrOk, FromQString(box.textValue())};
}

}  // namespace

vcl::DialogAnswer QtDialogs::Show(const vcl::DialogRequest& request) {
  return request.kind == vcl::DialogRequest::Kind::Input ? ShowInputBox(request) : ShowMessageBox(request);
}

}  // namespace gui
