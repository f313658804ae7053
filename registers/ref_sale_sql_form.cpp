// The sales staff register's form: the component tree and its wiring.

#include "registers/ref_sale_sql.h"

namespace {

// Tells the shared party design which table, columns and texts to work with. Designated
// initializers must follow the order in which PartyTable declares its members, so a new entry goes
// in its declared place, not simply at the end.
const registers::PartyTable kStaffTable{
    .table = "sale",
    .codeColumn = "sale_no",
    .nameColumn = "sale_name",
    .helpVideo = "help_veltoservice/vsv_ref_sale.mp4",
    .documentColumns = registers::kStaffCodeColumns,
    .emptyCodeMessageEnglish = "Data incomplete ... ",
    .duplicateMessageEnglish = "Duplicate data ...",
    .cannotSaveMessageEnglish = "Cannot save data... ",
    .pickQuitCaption = "กลับ ใช้ข้อมูลนี้",
    .transactional = true,
    .refreshKeepsRow = true,
    .envelopeParty = registers::TPartyTable::Staff,
    .memberCard = false,
};

}  // namespace

// The order of the steps matters: TabSheet1 must exist before CreateBoxes puts controls on it, and
// the boxes must exist before the Enter order and the lock list take their pointers. No data is
// read here; that waits for the handlers wired at the end.
TRef_Sale_Sql::TRef_Sale_Sql(vcl::TComponent* owner) : registers::PartyRegisterForm(owner, kStaffTable) {
  SetCaption(" ทะเบียนพนักงาน");
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetPosition(vcl::poDesktopCenter);
  // Width 586 and height 364 are repeated in the toolbar and page calls below, so change them
  // together.
  SetClientWidth(586);
  SetClientHeight(364);
  CreateToolbar(586);
  CreateRecordPage(586, 364);
  CreateBoxes();
  CreateSearchPanel(90, "รหัสพนักงาน", "ชื่อพนักงาน");
  CreateDataAccess();
  ConnectEnterOrder();
  // Names the ten boxes that CreateBoxes makes; a new box has to be added here as well to be
  // locked with them.
  SetLockedBoxes({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit6, DBEdit11, DBEdit9, Edit1, DBEdit8, DBEdit7});

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_Sale_Sql::CreateBoxes() {
  // Rows are 26 apart, from 10 down to 218. A caption starting at 8, 110 wide with a gap of 4,
  // puts the box at 122.
  DBEdit1 = NewField(*this, TabSheet1, "DBEdit1", "รหัสพนักงาน", 8, 10, false, 90, RegisterCaption(110));
  DBEdit1->SetMaxLength(8);
  // The code box ends at 122 + 90 = 212, so the note at 220 leaves 8 between them; its top of 14
  // is the box's 10 plus the caption drop of 4.
  CodeNote = NewLabel(*this, TabSheet1, "", "( ไม่เกิน 8 หลัก )", 220, 14, 120);
  DBEdit2 = NewField(*this, TabSheet1, "DBEdit2", "ชื่อพนักงาน", 8, 36, false, 400, RegisterCaption(110));
  DBEdit2->SetMaxLength(80);
  DBEdit3 = NewField(*this, TabSheet1, "DBEdit3", "ที่อยู่", 8, 62, false, 400, RegisterCaption(110));
  // The empty caption leaves this box as an unlabelled line under DBEdit3.
  DBEdit4 = NewField(*this, TabSheet1, "DBEdit4", "", 8, 88, false, 400, RegisterCaption(110));
  DBEdit6 = NewField(*this, TabSheet1, "DBEdit6", "จังหวัด", 8, 114, false, 160, RegisterCaption(110));
  DBEdit11 = NewField(*this, TabSheet1, "DBEdit11", "รหัสไปรษณีย์", 300, 114, false, 60, RegisterCaption(80));
  DBEdit11->SetMaxLength(5);
  DBEdit9 = NewField(*this, TabSheet1, "DBEdit9", "โทร.", 8, 140, false, 160, RegisterCaption(110));
  Edit1 = NewField(*this, TabSheet1, "Edit1", "รหัสแผนก", 8, 166, false, 40, RegisterCaption(110));
  // Keep this limit in step with the note beside the box, which states 3 in both languages.
  Edit1->SetMaxLength(3);
  DivisionNote = NewLabel(*this, TabSheet1, "", "( ไม่เกิน 3 หลัก )", 170, 170, 120);
  DBEdit8 = NewField(*this, TabSheet1, "DBEdit8", "เงินเดือน", 8, 192, false, 120, RegisterCaption(110));
  DBEdit8->SetMaxLength(15);
  DBEdit7 = NewField(*this, TabSheet1, "DBEdit7", "อัตราคอมมิสชั่น %", 8, 218, false, 50, RegisterCaption(110));
  DBEdit7->SetMaxLength(5);

  // NewField returns the box and not its label, so the labels are found again by their text. The
  // first exact match on the page wins and no match gives null, so each text below must equal the
  // one passed to NewField. This has to run before ApplyLanguage, which changes the captions
  // through these pointers.
  const auto captionOf = [this](const char* caption) -> vcl::TLabel* {
    for (vcl::TControl* control : TabSheet1->Controls())
      if (auto* label = dynamic_cast<vcl::TLabel*>(control); label != nullptr && label->Caption() == caption)
        return label;
    return nullptr;
  };
  CodeCaption = captionOf("รหัสพนักงาน");
  NameCaption = captionOf("ชื่อพนักงาน");
  AddressCaption = captionOf("ที่อยู่");
  ProvinceCaption = captionOf("จังหวัด");
  ZipCaption = captionOf("รหัสไปรษณีย์");
  TelCaption = captionOf("โทร.");
  DivisionCaption = captionOf("รหัสแผนก");
  SalaryCaption = captionOf("เงินเดือน");
  CommissionCaption = captionOf("อัตราคอมมิสชั่น %");
}

void TRef_Sale_Sql::ConnectEnterOrder() {
  // Each call links one box to the next, in the order they were created. A box added in the middle
  // needs a link to it and a link from it, or Enter passes it by.
  MoveOnEnter(DBEdit1, DBEdit2);
  MoveOnEnter(DBEdit2, DBEdit3);
  MoveOnEnter(DBEdit3, DBEdit4);
  MoveOnEnter(DBEdit4, DBEdit6);
  MoveOnEnter(DBEdit6, DBEdit11);
  MoveOnEnter(DBEdit11, DBEdit9);
  MoveOnEnter(DBEdit9, Edit1);
  MoveOnEnter(Edit1, DBEdit8);
  MoveOnEnter(DBEdit8, DBEdit7);
  EndEnterOrder(DBEdit7, nullptr);
}
