// The customer register's form: the component tree and its wiring.

#include "common/credit_terms.h"
#include "registers/ref_cust_sql.h"

namespace {

// Describes the customer table to the shared party register and builds the boxes that are special
// to customers. The constructor works in a fixed order: toolbar, record page, boxes, search panel,
// data access, then the Enter order, which needs the boxes to exist. The boxes go on the sheet
// supplied by the base form, and some of their labels are looked up afterwards so that
// ApplyLanguage can replace the texts. The database is not touched until FormCreate runs.
const registers::PartyTable kCustomerTable{
    .table = "customer",
    .codeColumn = "cust_no",
    .nameColumn = "cust_name",
    .helpVideo = "help_veltoservice/vsv_ref_cust.mp4",
    .documentColumns = registers::kCustomerCodeColumns,
    .emptyCodeMessageEnglish = "Incorrect Customer No ... ",
    .duplicateMessageEnglish = "Duplicate Data ...",
    .cannotSaveMessageEnglish = "Cannot save now... ",
    .pickQuitCaption = "กลับใช้ข้อมูลนี้",
    .transactional = false,
    .refreshKeepsRow = false,
    .envelopeParty = registers::TPartyTable::Customer,
    .memberCard = true,
};

}  // namespace

TRef_Cust_Sql::TRef_Cust_Sql(vcl::TComponent* owner) : registers::PartyRegisterForm(owner, kCustomerTable) {
  SetCaption(" ทะเบียนลูกค้า");
  SetBorderStyle(vcl::bsSingle);
  SetBorderIcons({.systemMenu = true, .minimize = true, .maximize = false});
  SetPosition(vcl::poDesktopCenter);
  SetClientWidth(726);
  SetClientHeight(654);
  CreateToolbar(726);
  // Has to follow CreateToolbar, since the button must exist before it is given a handler.
  SpeedButton7->OnClick = [this] { SpeedButton7Click(); };
  CreateRecordPage(726, 654);
  CreateBoxes();
  CreateSearchPanel(74, "รหัสลูกค้า", "ชื่อลูกค้า");
  CreateDataAccess();
  QuickCard1 = Create<registers::TMemberCard>("QuickCard1");
  ConnectEnterOrder();
  // The combo boxes are not in this list; their handlers in the register's code make their own
  // Editing test instead.
  SetLockedBoxes({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit6, DBEdit11, DBEdit9, DBEdit5, Edit1, DBEdit8, Memo1,
                  DBEdit7});

  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_Cust_Sql::CreateBoxes() {
  DBEdit1 = NewField(*this, TabSheet1, "DBEdit1", "รหัสลูกค้า", 8, 10, false, 90, RegisterCaption(110));
  // The limit agrees with the note beside the box, which tells the user eight characters at most;
  // change the two together.
  DBEdit1->SetMaxLength(8);
  CodeNote = NewLabel(*this, TabSheet1, "", "( ไม่เกิน 8 หลัก )", 220, 14, 120);
  Edit2 = NewField(*this, TabSheet1, "Edit2", "สำนักงาน", 340, 10, false, 110, RegisterCaption(60));
  Edit2->SetMaxLength(13);
  DBEdit2 = NewField(*this, TabSheet1, "DBEdit2", "ชื่อลูกค้า", 8, 36, false, 330, RegisterCaption(110));
  DBEdit2->SetMaxLength(80);
  NewLabel(*this, TabSheet1, "", "เพศ", 8, 66, 110);
  ComboBox1 = Create<vcl::TComboBox>(TabSheet1, "ComboBox1");
  ComboBox1->SetBounds(122, 62, 90, 21);
  // A pure drop-down list takes no free text, so the user can choose only the captions that
  // SexCode and ShowRecord know.
  ComboBox1->SetStyle(vcl::csDropDownList);
  for (const char* sex : {"หญิง", "ชาย", "อื่น ๆ"}) ComboBox1->Items().Add(sex);
  ComboBox1->OnExit = [this] { ComboBox1Exit(); };
  Edit12 = NewField(*this, TabSheet1, "Edit12", "ว.ด.ป.เกิด", 230, 62, false, 90, RegisterCaption(70));
  Edit9 = NewField(*this, TabSheet1, "Edit9", "เลขประจำตัวประชาชน / เลขประจำตัวผู้เสียภาษี", 8, 88, false, 130,
                   RegisterCaption(260));
  Edit9->SetMaxLength(13);
  Edit10 = NewField(*this, TabSheet1, "Edit10", "วันที่ออกบัตร", 8, 114, false, 90, RegisterCaption(110));
  Edit11 = NewField(*this, TabSheet1, "Edit11", "วันที่บัตรหมดอายุ", 230, 114, false, 90, RegisterCaption(110));
  NewLabel(*this, TabSheet1, "", "เกรดสมาชิก", 8, 144, 110);
  ComboBox2 = Create<vcl::TComboBox>(TabSheet1, "ComboBox2");
  ComboBox2->SetBounds(122, 140, 50, 21);
  for (const char* grade : {"A", "B", "C", "D", "E"}) ComboBox2->Items().Add(grade);
  ComboBox2->OnChange = [this] { ComboBox2Change(); };
  // Both events run the same handler, so the lookup may happen twice for one choice. That gives
  // the same result, as it only writes the grade's discount again, but each run replaces a
  // discount typed by hand.
  ComboBox2->OnClick = [this] { ComboBox2Change(); };
  // Left blank here; ApplyLanguage gives it a text only under the English setting.
  GradeNote = NewLabel(*this, TabSheet1, "", "", 176, 144, 60);
  CreditCaption = NewLabel(*this, TabSheet1, "", "เครดิต", 8, 170, 110);
  DBComboBox1 = Create<vcl::TComboBox>(TabSheet1, "DBComboBox1");
  DBComboBox1->SetBounds(122, 166, 90, 21);
  // Each term is turned into a string for the item list. ApplyLanguage later calls FillCreditTerms
  // on this same box, to suit the language setting.
  for (std::string_view term : kCreditTermTexts) DBComboBox1->Items().Add(std::string(term));
  DBComboBox1->OnEnter = [this] { DBComboBox1Enter(); };
  DBEdit8 = NewField(*this, TabSheet1, "DBEdit8", "ส่วนลด %", 230, 166, false, 50, RegisterCaption(70));
  DBEdit8->SetMaxLength(5);
  DBEdit3 = NewField(*this, TabSheet1, "DBEdit3", "ที่อยู่", 8, 196, false, 330, RegisterCaption(110));
  DBEdit4 = NewField(*this, TabSheet1, "DBEdit4", "ต./แขวง  อ./เขต", 8, 222, false, 330, RegisterCaption(110));
  DBEdit6 = NewField(*this, TabSheet1, "DBEdit6", "จังหวัด", 8, 248, false, 160, RegisterCaption(110));
  DBEdit11 = NewField(*this, TabSheet1, "DBEdit11", "รหัสไปรษณีย์", 300, 248, false, 60, RegisterCaption(80));
  DBEdit11->SetMaxLength(5);
  DBEdit9 = NewField(*this, TabSheet1, "DBEdit9", "โทร.", 8, 274, false, 160, RegisterCaption(110));
  DBEdit5 = NewField(*this, TabSheet1, "DBEdit5", "FAX", 300, 274, false, 120, RegisterCaption(50));
  Edit1 = NewField(*this, TabSheet1, "Edit1", "ชื่อผู้ติดต่อ", 8, 300, false, 330, RegisterCaption(110));
  NoteCaption = NewLabel(*this, TabSheet1, "", "หมายเหตุ (สถานที่)", 8, 330, 110);
  Memo1 = Create<vcl::TMemo>(TabSheet1, "Memo1");
  Memo1->SetBounds(122, 326, 330, 80);
  DBEdit7 = Create<vcl::TEdit>(TabSheet1, "DBEdit7");
  // Hidden, yet still cleared and locked together with the other boxes; BuildSave does not read
  // it.
  DBEdit7->Hide();
  Image2 = Create<vcl::TImage>(TabSheet1, "Image2");
  Image2->SetBounds(480, 60, 220, 240);
  Image2->SetStretch(true);
  Label25 = NewLabel(*this, TabSheet1, "", "", 480, 304, 220);
  Label25->SetName("Label25");
  Edit4 = NewField(*this, TabSheet1, "Edit4", "ชื่อผู้ติดต่อ", 480, 324, false, 140, RegisterCaption(70));
  // Shows the same column as Edit2 and is never an input, so it stays read-only in an edit too.
  Edit4->SetReadOnly(true);

  // NewField returns the edit box and not its label, so the labels are found by their text. This
  // must run after the boxes are made, and each text must match the one given above exactly: a
  // mismatch yields null, while ApplyLanguage uses the fax, e-mail and discount labels without a
  // test.
  const auto captionOf = [this](const char* caption) -> vcl::TLabel* {
    for (vcl::TControl* control : TabSheet1->Controls())
      if (auto* label = dynamic_cast<vcl::TLabel*>(control); label != nullptr && label->Caption() == caption)
        return label;
    return nullptr;
  };
  CodeCaption = captionOf("รหัสลูกค้า");
  NameCaption = captionOf("ชื่อลูกค้า");
  AddressCaption = captionOf("ที่อยู่");
  ProvinceCaption = captionOf("จังหวัด");
  ZipCaption = captionOf("รหัสไปรษณีย์");
  TelCaption = captionOf("โทร.");
  FaxCaption = captionOf("FAX");
  // Edit1 and Edit4 carry this same caption. The search returns the first label that matches, and
  // the one for Edit1, the box meant here, is created earlier.
  EmailCaption = captionOf("ชื่อผู้ติดต่อ");
  DiscountCaption = captionOf("ส่วนลด %");
}

// Links the boxes in the order a clerk fills them in, which is not the order of their names: code,
// office, name and sex, then birth date to grade, then credit term, discount, address, contact and
// note. A box added to the page needs its own link here, and the link before it must be pointed at
// it.
void TRef_Cust_Sql::ConnectEnterOrder() {
  MoveOnEnter(DBEdit1, Edit2);
  MoveOnEnter(Edit2, DBEdit2);
  MoveOnEnter(DBEdit2, ComboBox1);
  // Enter is consumed without moving on, so the chain pauses at the sex box; the grade box below
  // does the same.
  ComboBox1->OnKeyPress = [](char32_t& key) {
    if (key == vcl::kKeyEnter) key = 0;
  };
  MoveOnEnter(Edit12, Edit9);
  MoveOnEnter(Edit9, Edit10);
  MoveOnEnter(Edit10, Edit11);
  MoveOnEnter(Edit11, ComboBox2);
  ComboBox2->OnKeyPress = [](char32_t& key) {
    if (key == vcl::kKeyEnter) key = 0;
  };
  MoveOnEnter(DBComboBox1, DBEdit8);
  // Closing the list moves on to the discount just as Enter does, so a choice made by mouse
  // continues the same path.
  DBComboBox1->OnCloseUp = [this] { DBEdit8->SetFocus(); };
  MoveOnEnter(DBEdit8, DBEdit3);
  MoveOnEnter(DBEdit3, DBEdit4);
  MoveOnEnter(DBEdit4, DBEdit6);
  MoveOnEnter(DBEdit6, DBEdit11);
  MoveOnEnter(DBEdit11, DBEdit9);
  MoveOnEnter(DBEdit9, DBEdit5);
  MoveOnEnter(DBEdit5, Edit1);
  MoveOnEnter(Edit1, Memo1);
  EndEnterOrder(Memo1, DBEdit1);
}
