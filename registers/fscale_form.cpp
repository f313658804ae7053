// The price levels window's form: the component tree and its wiring.

#include <string>
#include <vector>

#include "registers/fscale.h"

namespace {

// The sample thresholds are 1, 6, 12, 24 and 48 units. With them a sale of 10 units takes the
// level 2 price, since 10 reaches 6 but not 12.
const std::vector<std::string> kHelpText{
    "ราคาขายกำหนดได้ 5 ระดับ เช่น ",
    "       ระดับที่ 1 = 1 หน่วย  ",
    "       ระดับที่ 2 = 6 หน่วย",
    "       ระดับที่ 3 = 12 หน่วย",
    "       ระดับที่ 4 = 24 หน่วย",
    "       ระดับที่ 5 = 48 หน่วย",
    "",
    "จำนวนนี้จะไปกำหนดในข้อมูลอ้างอิง - สินค้า ในส่วนของ",
    "จำนวนสินค้าต่อราคาขาย",
};

}  // namespace

Tfscale::Tfscale(vcl::TComponent* owner) : registers::RefRegisterForm(owner) {
  SetCaption(" ระดับราคาสินค้า");
  SetFormStyle(vcl::fsMDIChild);
  SetBorderStyle(vcl::bsNone);
  SetPosition(vcl::poMainFormCenter);
  SetClientWidth(560);
  SetClientHeight(260);
  // The three Create calls must come before the registrations below, which pass on the pointers
  // they fill in.
  CreateToolbar();
  CreateLevels();
  CreateDataAccess();

  // The first group holds close, edit and refresh; the second holds cancel and save, which matter
  // while the row is being edited.
  SetToolbar({SpeedButton2, SpeedButton3, SpeedButton11}, {SpeedButton6, SpeedButton8});
  SetCloseButtons(SpeedButton2, SpeedButton6);
  SetRecordFields({Edit1, Edit2, Edit3, Edit4, Edit5});

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void Tfscale::CreateToolbar() {
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(0, 0, 560, 33);
  SpeedButton3 = NewToolButton(*this, Panel1, "SpeedButton3", "แ&ก้ไข ", 4, 60);
  SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
  SpeedButton11 = NewToolButton(*this, Panel1, "SpeedButton11", "Refresh", 64, 60);
  SpeedButton11->OnClick = [this] { SpeedButton11Click(); };
  SpeedButton6 = NewToolButton(*this, Panel1, "SpeedButton6", "&ยกเลิก", 124, 60);
  SpeedButton6->OnClick = [this] { SpeedButton6Click(); };
  SpeedButton8 = NewToolButton(*this, Panel1, "SpeedButton8", "บัน&ทึก", 184, 60);
  SpeedButton8->OnClick = [this] { SpeedButton8Click(); };
  SpeedButton2 = NewToolButton(*this, Panel1, "SpeedButton2", "เลิก", 244, 60);
  SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
}

void Tfscale::CreateLevels() {
  NewLabel(*this, this, "", "ระดับที่", 16, 44, 60);
  NewLabel(*this, this, "", "จำนวนหน่วย", 80, 44, 100);
  const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5"};
  const char* numbers[] = {"1", "2", "3", "4", "5"};
  // Addresses of the members, so that the loop can store each new control in its own pointer.
  vcl::TEdit** fields[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
  // Rows are 26 apart: level 0 sits at 64 and level 4 at 64 + 4 * 26 = 168.
  for (int level = 0; level < 5; ++level) {
    *fields[level] =
        NewField(*this, this, names[level], numbers[level], 16, 64 + level * 26, false, 90, RegisterCaption(60));
  }
  // Enter goes round the five fields.
  MoveOnEnter(Edit1, Edit2);
  MoveOnEnter(Edit2, Edit3);
  MoveOnEnter(Edit3, Edit4);
  MoveOnEnter(Edit4, Edit5);
  // Closes the ring, so Enter in the last field leads back to the first and not to Save.
  MoveOnEnter(Edit5, Edit1);

  Memo1 = Create<vcl::TMemo>(this, "Memo1");
  Memo1->SetBounds(190, 44, 300, 200);
  // Read-only but still able to take the focus, which the handlers park here when no field is
  // being edited.
  Memo1->SetReadOnly(true);
  Memo1->SetLines(kHelpText);
  Image1 = Create<vcl::TImage>(this, "Image1");
  Image1->SetBounds(500, 44, 48, 48);
  Image1->OnClick = [this] { Image1Click(); };
}

// Prepares the connection and queries without opening them. The connection string is set later, in
// FormCreate, and the row is read on the first activation.
void Tfscale::CreateDataAccess() {
  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Table1 = Own<ado::TADOQuery>();
  Table1->SetConnection(Database1);
  DeclareTableFields(*Table1, "scale");
  add_edit1 = Own<ado::TADOQuery>();
  add_edit1->SetConnection(Database1);
  DataSource1 = Own<data::TDataSource>(Table1);
  // A null field means the record as a whole changed, as on opening or moving; a change to a
  // single field does not refill the edits.
  DataSource1->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource1DataChange();
  };
  // This window has no grid, so the list is registered with an empty set.
  SetList(*Table1, {});
}
