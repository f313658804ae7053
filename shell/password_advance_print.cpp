// The printout of the user administration: the user list with every user's
// staff code, name, login name, password and thirty rights, previewed from
// "พิมพ์".

#include <string>

#include "platform/data/bookmark.h"
#include "shell/password_advance.h"

namespace {

constexpr const char* kTitle = "รายชื่อและสิทธิเข้าใช้งานเมนูต่าง ๆ";

const vcl::TFont kTitleFont{"EucrosiaUPC", 20, vcl::clBlack, true, false, false};
const vcl::TFont kHeadingFont{"EucrosiaUPC", 14, vcl::clBlack, true, false, false};
const vcl::TFont kLineFont{"CordiaUPC", 14, vcl::clBlack, false, false, false};

// Design pixels of the columns on landscape A4.
constexpr int kHeadingTop = 40;
constexpr int kPrintRowHeight = 22;
// The user columns end where the rights begin: the password column starts at 360 and is 120 wide,
// giving 480. Widening a user column means moving the ones after it and this value.
constexpr int kRightsLeft = 480;
constexpr int kRightWidth = 18;

// One printed column of user data. field is used twice, as the column of Table1 and as the ending
// of the component names, so it has to be unique in the table below.
struct UserColumn {
  const char* field;
  const char* heading;
  int left;
  int width;
};

constexpr UserColumn kUserColumns[] = {
    {"per_no", "รหัส", 0, 50},
    {"name", "ชื่อ", 50, 190},
    {"usrname", "Login Name", 240, 120},
    {"passwd", "รหัสผ่าน", 360, 120},
};

}  // namespace

// Lays out the report over Table1: the page header carries the title and column headings, and the
// detail band is printed once for each row. A heading and its field share the same left and width,
// which keeps them in line.
void Tpassword_advance::CreateUserListReport() {
  QuickRep1 = Create<report::TQuickRep>("QuickRep1");
  QuickRep1->SetDataSet(Table1);
  QuickRep1->Page().SetPaperSize(report::A4);
  QuickRep1->Page().SetOrientation(report::poLandscape);

  PageHeaderBand1 = Create<report::TQRBand>(QuickRep1, "PageHeaderBand1");
  PageHeaderBand1->SetBandType(report::rbPageHeader);
  // Room for the title, one heading row and a small gap: 40 + 22 + 4 = 66.
  PageHeaderBand1->SetHeight(kHeadingTop + kPrintRowHeight + 4);
  DetailBand1 = Create<report::TQRBand>(QuickRep1, "DetailBand1");
  DetailBand1->SetBandType(report::rbDetail);
  DetailBand1->SetHeight(kPrintRowHeight);

  QRLabelTitle = Create<report::TQRLabel>(PageHeaderBand1, "QRLabelTitle");
  // Spans the full table, 480 + 30 * 18 = 1020 pixels for thirty rights, so the title is centred
  // over the columns and not over the paper.
  QRLabelTitle->SetBounds(0, 0, kRightsLeft + shell::kRightCount * kRightWidth, 34);
  QRLabelTitle->SetAlignment(vcl::taCenter);
  QRLabelTitle->SetFont(kTitleFont);
  QRLabelTitle->SetCaption(kTitle);

  // Both helpers return the new control, so that the rights loop can centre it; the user columns
  // keep the default alignment.
  auto heading = [this](const std::string& name, std::string caption, int left, int width) {
    auto* label = Create<report::TQRLabel>(PageHeaderBand1, name);
    label->SetBounds(left, kHeadingTop, width, kPrintRowHeight);
    label->SetFont(kHeadingFont);
    label->SetCaption(std::move(caption));
    return label;
  };
  auto line = [this](const std::string& name, const std::string& field, int left, int width) {
    auto* text = Create<report::TQRDBText>(DetailBand1, name);
    text->SetBounds(left, 0, width, kPrintRowHeight);
    text->SetFont(kLineFont);
    text->SetDataSet(Table1);
    text->SetDataField(field);
    return text;
  };
  for (const UserColumn& column : kUserColumns) {
    heading(std::string("QRLabel_") + column.field, column.heading, column.left, column.width);
    line(std::string("QRDBText_") + column.field, column.field, column.left, column.width);
  }
  for (int number = 1; number <= shell::kRightCount; ++number) {
    // Right 1 starts at 480 and right 30 at 480 + 29 * 18 = 1002. An 18 pixel column has no room
    // for a caption, so the heading is the number, the same one that the matching check box
    // carries in its name.
    const int left = kRightsLeft + (number - 1) * kRightWidth;
    const std::string column = shell::RightColumn(number);
    heading("QRLabel_" + column, std::to_string(number), left, kRightWidth)->SetAlignment(vcl::taCenter);
    line("QRDBText_" + column, column, left, kRightWidth)->SetAlignment(vcl::taCenter);
  }
}

// Walking the list to print it must not show each row in the boxes; the row
// the administrator was on is current again afterwards.
void Tpassword_advance::Button11Click() {
  const data::TBookmark current = Table1->GetBookmark();
  Table1->DisableControls();
  try {
    QuickRep1->Preview();
  } catch (...) {
    // Without this an exception from the preview would leave the grid and the boxes cut off from
    // Table1 for good.
    Table1->EnableControls();
    throw;
  }
  // Goes back before the controls are enabled, so that they show the administrator's row and not
  // the one the printout ended on.
  Table1->GotoBookmark(current);
  Table1->EnableControls();
}
