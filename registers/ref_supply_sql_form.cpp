// The supplier register's form: the component tree and its wiring.

#include "common/credit_terms.h"
#include "registers/ref_supply_sql.h"

namespace {

// Describes the supply table to the shared party design. The constant lives for the whole program,
// so it outlasts every window built from it. Saves and deletes are set to run without a
// transaction, unlike in the staff register.
const registers::PartyTable kSupplierTable{
    .table = "supply",
    .codeColumn = "cust_no",
    .nameColumn = "cust_name",
    .helpVideo = "help_veltoservice/vsv_ref_supply.mp4",
    .documentColumns = registers::kSupplierCodeColumns,
    .emptyCodeMessageEnglish = "Incorrect Customer No ... ",
    .duplicateMessageEnglish = "Duplicate Data ...",
    .cannotSaveMessageEnglish = "Cannot save now... ",
    .pickQuitCaption = "กลับใช้ข้อมูลนี้",
    .transactional = false,
    .refreshKeepsRow = true,
    .envelopeParty = registers::TPartyTable::Supplier,
    .memberCard = false,
};

}  // namespace

// Builds the page first, then the boxes on it, then the search panel and data access.
// ConnectEnterOrder and SetLockedBoxes come after CreateBoxes because they use the pointers it
// sets. OnCreate is assigned last, so FormCreate finds all components in place when it opens the
// register.
TRef_Supply_Sql::TRef_Supply_Sql(vcl::TComponent* owner) : registers::PartyRegisterForm(owner, kSupplierTable) {
  SetCaption(" ทะเบียนผู้ขาย");
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetPosition(vcl::poDesktopCenter);
  SetClientWidth(586);
  // The height of 402 is passed to CreateRecordPage as well, and 586 to both the toolbar and the
  // page; keep them equal.
  SetClientHeight(402);
  CreateToolbar(586);
  CreateRecordPage(586, 402);
  CreateBoxes();
  CreateSearchPanel(72, "รหัสผู้ขาย", "ชื่อผู้ขาย");
  CreateDataAccess();
  ConnectEnterOrder();
  SetLockedBoxes({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit6, DBEdit11, DBEdit9, DBEdit5, DBEdit8, DBEdit7});

  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_Supply_Sql::CreateBoxes() {
  DBEdit1 = NewField(*this, TabSheet1, "DBEdit1", "รหัสผู้ขาย", 8, 10, false, 90, RegisterCaption(110));
  DBEdit1->SetMaxLength(8);
  CodeNote = NewLabel(*this, TabSheet1, "", "( ไม่เกิน 8 หลัก )", 220, 14, 120);
  Edit2 = NewField(*this, TabSheet1, "Edit2", "เลขประจำตัวผู้เสียภาษี", 8, 36, false, 130, RegisterCaption(110));
  Edit2->SetMaxLength(13);
  DBEdit2 = NewField(*this, TabSheet1, "DBEdit2", "ชื่อผู้ขาย", 8, 62, false, 400, RegisterCaption(110));
  DBEdit2->SetMaxLength(80);
  Edit3 = NewField(*this, TabSheet1, "Edit3", "สนง. - สาขา", 8, 88, false, 400, RegisterCaption(110));
  Edit3->SetMaxLength(80);
  DBEdit3 = NewField(*this, TabSheet1, "DBEdit3", "ที่อยู่", 8, 114, false, 400, RegisterCaption(110));
  DBEdit4 = NewField(*this, TabSheet1, "DBEdit4", "", 8, 140, false, 400, RegisterCaption(110));
  DBEdit6 = NewField(*this, TabSheet1, "DBEdit6", "จังหวัด", 8, 166, false, 160, RegisterCaption(110));
  DBEdit11 = NewField(*this, TabSheet1, "DBEdit11", "รหัสไปรษณีย์", 300, 166, false, 60, RegisterCaption(80));
  DBEdit11->SetMaxLength(5);
  DBEdit9 = NewField(*this, TabSheet1, "DBEdit9", "โทร.", 8, 192, false, 160, RegisterCaption(110));
  DBEdit5 = NewField(*this, TabSheet1, "DBEdit5", "FAX", 300, 192, false, 140, RegisterCaption(80));
  // The combo box is not made by NewField, so its caption is placed by hand to the same measure: 8
  // + 110 + 4 gives the box's left edge of 122, and 218 + 4 the caption's top of 222.
  CreditCaption = NewLabel(*this, TabSheet1, "", "เครดิต", 8, 222, 110);
  DBComboBox1 = Create<vcl::TComboBox>(TabSheet1, "DBComboBox1");
  DBComboBox1->SetBounds(122, 218, 90, 21);
  // Needed because the combo box is not in the lock list; the handler moves focus away while
  // browsing.
  DBComboBox1->OnEnter = [this] { DBComboBox1Enter(); };
  DBEdit7 = NewField(*this, TabSheet1, "DBEdit7", "เกรด", 8, 244, false, 30, RegisterCaption(110));
  DBEdit7->SetMaxLength(1);
  // The grade box ends at 122 + 30 = 152, and the note starts 8 further on, at 160.
  GradeNote = NewLabel(*this, TabSheet1, "", "( 1 หลัก )", 160, 248, 80);
  DBEdit8 = NewField(*this, TabSheet1, "DBEdit8", "ส่วนลดรวม %", 300, 244, false, 50, RegisterCaption(80));
  // Hidden but still in use: ShowRecord fills it and BuildSave writes it back, so editing a
  // supplier keeps the stored discount. Removing the box would need a change in both.
  DBEdit8->Hide();

  // Finds a label by its exact text, since NewField hands back only the box. It gives null when
  // nothing matches, so a caption changed above must be changed below too, or ApplyLanguage
  // receives a null pointer.
  const auto captionOf = [this](const char* caption) -> vcl::TLabel* {
    for (vcl::TControl* control : TabSheet1->Controls())
      if (auto* label = dynamic_cast<vcl::TLabel*>(control); label != nullptr && label->Caption() == caption)
        return label;
    return nullptr;
  };
  CodeCaption = captionOf("รหัสผู้ขาย");
  NameCaption = captionOf("ชื่อผู้ขาย");
  AddressCaption = captionOf("ที่อยู่");
  ProvinceCaption = captionOf("จังหวัด");
  ZipCaption = captionOf("รหัสไปรษณีย์");
  TelCaption = captionOf("โทร.");
  FaxCaption = captionOf("FAX");
  GradeCaption = captionOf("เกรด");
  // The label is a control of its own and does not disappear with its box, so it is hidden
  // separately.
  if (auto* discountCaption = captionOf("ส่วนลดรวม %")) discountCaption->Hide();
}

void TRef_Supply_Sql::ConnectEnterOrder() {
  // Follows the boxes down the page. The hidden discount box is left out, because a hidden control
  // cannot take the focus.
  MoveOnEnter(DBEdit1, Edit2);
  MoveOnEnter(Edit2, DBEdit2);
  MoveOnEnter(DBEdit2, Edit3);
  MoveOnEnter(Edit3, DBEdit3);
  MoveOnEnter(DBEdit3, DBEdit4);
  MoveOnEnter(DBEdit4, DBEdit6);
  MoveOnEnter(DBEdit6, DBEdit11);
  MoveOnEnter(DBEdit11, DBEdit9);
  MoveOnEnter(DBEdit9, DBEdit5);
  MoveOnEnter(DBEdit5, DBComboBox1);
  // While browsing, DBComboBox1Enter has already moved the focus to the same box.
  MoveOnEnter(DBComboBox1, DBEdit7);
  // Closing the drop-down moves on to the grade without a press of Enter, to the same box as the
  // link above.
  DBComboBox1->OnCloseUp = [this] { DBEdit7->SetFocus(); };
  EndEnterOrder(DBEdit7, nullptr);
}
