// The product register's handlers: opening, showing a product, adding,
// copying, editing, saving, deleting, and the label sheets.

#include "registers/ref_part_sql.h"

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/globals.h"
#include "common/money.h"
#include "platform/barcode/check_characters.h"
#include "platform/data/errors.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "registers/code_in_documents.h"
#include "registers/language_text.h"
#include "shell/desktop_opener.h"
#include "shell/not_available.h"

namespace {

// Runs the product register: it shows the current row of Table1, takes a new, copied or changed
// product through the fields, checks it and writes it. The add, copy and edit buttons set the mode
// and keep in usageCode_, mixGroup_ and editedCode_ what the fields cannot hold. Button8Click then
// calls SaveChecksPass, WriteProduct and a reopening of the list, in that order. Balances are
// computed first and shown afterwards by ShowProduct. FormCreate has to run before FormActivate,
// since it sets the connection and the mode used there.
constexpr const char* kHelpVideo = "help_veltoservice/vsv_ref_part.mp4";
// The pro_mix value of a product that is added without a row to copy from.
constexpr const char* kNoMixGroup = "000";
constexpr std::size_t kEan13Length = 13;

std::string Number(const data::TField* field) { return data::FloatToText(field->AsFloat()); }

// An empty number field counts as 0.
double FieldNumber(const vcl::TEdit* field) {
  // Text that is not a number raises EConvertError; SaveChecksPass relies on this to find the
  // wrong field.
  return field->Text().empty() ? 0.0 : data::TextToFloat(field->Text());
}

}  // namespace

std::string TRef_Part_Sql::CannotSaveMessage() const {
  return registers::ByLanguage(registers::kCannotSaveMessage, "Cannot save now... ");
}

std::string TRef_Part_Sql::DeleteQuestion() const {
  return registers::ByLanguage(registers::kDeleteQuestion, "Delete ?");
}

void TRef_Part_Sql::FormCreate() {
  SetTop(2);
  SetLeft(27);
  // Has to be set before activation, because ApplyModeCaption and EditingToolbar branch on it.
  use_ = ProductRegisterMode;
  Database1->SetConnectionString(BusinessConnectionString);
  // Needs the connection string set in the line above.
  OpenProducts(" order by pro_no ");
  if (!Table1->IsEmpty()) ShowPicture(CurrentCode());
}

void TRef_Part_Sql::FormActivate() {
  if (!TakeFirstActivation()) return;
  BrowseState();
  BrowseToolbar();
  SetFieldsLocked(true);
  PageControl1->SetActivePage(TabSheet1);
  RadioGroup1->SetItemIndex(0);
  // The English captions come first because they also set the window title. ApplyModeCaption then
  // replaces it with the title of the mode, for example " Set lot default for sale".
  if (registers::EnglishSetting()) ApplyEnglishCaptions();
  ApplyModeCaption();
  LoadBrands();
  RadioGroup2->SetItemIndex(0);
  // Has to run before a save, since WriteProduct stores these quantities with the product.
  LoadLevelQuantities();
  ShowProduct();
}

void TRef_Part_Sql::FormClose(vcl::TCloseAction& action) {
  Table1->Close();
  List_Part->Close();
  Query_Dup->Close();
  Database1->Close();
  // The form is freed once it has closed, so nothing may use it afterwards.
  action = vcl::caFree;
}

// Adapts the title and, for the default-lot mode, the buttons and colours. A mode other than these
// two would keep what is already set.
void TRef_Part_Sql::ApplyModeCaption() {
  if (use_ == ProductRegisterUse::Full) {
    SetCaption(registers::ByLanguage(" ทะเบียน สินค้า อะไหล่ และค่าบริการ", " Reference Product"));
  } else if (use_ == ProductRegisterUse::DefaultLot) {
    SetCaption(registers::ByLanguage(" กำหนดค่าปริยายให้กับ  LOT ที่จะเช่า - ขาย", " Set lot default for sale"));
    SpeedButton7->Hide();
    // The copy button is hidden in this mode, so the edit button is placed anew. Its top and
    // height are passed back unchanged because SetBounds takes all four values.
    SpeedButton3->SetBounds(3, SpeedButton3->Top(), 70, SpeedButton3->Height());
    for (vcl::TWinControl* field :
         std::initializer_list<vcl::TWinControl*>{DBEdit6, DBEdit7, DBEdit2, DBEdit14, Edit1, Edit2, Edit3, DBEdit1,
                                                  DBEdit21, DBEdit11, DBEdit4, DBEdit9, DBEdit10, DBEdit12, DBEdit13,
                                                  DBEdit3, DBComboBox3})
      field->SetColor(vcl::clSilver);
  }
}

void TRef_Part_Sql::LoadBrands() {
  // Emptied first, so that a second call would not list the brands twice.
  Edit2->Items().Clear();
  SetStatement(*Query_Brand, {" select brand from brand ", " order by brand "});
  Query_Brand->Open();
  for (Query_Brand->First(); !Query_Brand->Eof(); Query_Brand->Next())
    Edit2->Items().Add(Query_Brand->FieldByName("brand")->AsString());
  Query_Brand->Close();
  // This choice lasts only until ShowProduct puts in the brand of the current row.
  Edit2->SetItemIndex(0);
}

// Reads the five level quantities from the first row of Scale. Levels count from 0 here and from 1
// in the table, so level 1 reads SCALE2; a value of 10 there gives the caption "x 10" for sale,
// day and month alike. Without a row the quantities are 0 and the captions "x 0".
void TRef_Part_Sql::LoadLevelQuantities() {
  SetStatement(*Query_Scale, {"Select * from Scale"});
  Query_Scale->Open();
  for (int level = 0; level < 5; ++level) {
    levelQuantities_[level] =
        Query_Scale->IsEmpty() ? 0.0 : Query_Scale->FieldByName("SCALE" + std::to_string(level + 1))->AsFloat();
    const std::string caption = "x " + data::FloatToText(levelQuantities_[level]);
    for (auto* captions : {&SaleLevelCaptions, &DayLevelCaptions, &MonthLevelCaptions})
      (*captions)[level]->SetCaption(caption);
  }
  Query_Scale->Close();
}

// Returns an empty string when the list is closed or has no row, so callers need no check of their
// own before asking.
std::string TRef_Part_Sql::CurrentCode() const {
  return Table1->Active() && !Table1->IsEmpty() ? Table1->FieldByName("pro_no")->AsString() : std::string();
}

// The clause becomes part of the statement as it stands, so it has to be a complete "order by" or
// empty.
void TRef_Part_Sql::OpenProducts(const std::string& orderClause) {
  SetStatement(*Table1, {" select * from product ", orderClause.c_str()});
  Table1->Open();
}

void TRef_Part_Sql::DataSource6DataChange() {
  // While a product is being edited the fields hold typed values, and a refill from the row would
  // overwrite them.
  if (Editing() || !Table1->Active()) return;
  // Comes before ShowProduct, which ends by displaying the balances computed here.
  ComputeBalances(CurrentCode(),
                  Table1->IsEmpty() ? std::string() : Table1->FieldByName("lot_default")->AsString());
  ShowProduct();
}

// Copies the current row into the fields, which are not bound to the data. With a closed or empty
// list it returns at once and leaves the fields as they are.
void TRef_Part_Sql::ShowProduct() {
  if (!Table1->Active() || Table1->IsEmpty()) return;
  const auto text = [this](const char* column) { return Table1->FieldByName(column)->AsString(); };
  const auto number = [this](const char* column) { return Number(Table1->FieldByName(column)); };
  DBEdit6->SetText(text("pro_no"));
  DBEdit7->SetText(text("pro_name"));
  DBEdit2->SetText(text("pro_unit"));
  DBEdit14->SetText(text("pro_group"));
  DBEdit1->SetText(number("tax_rate"));
  Edit1->SetText(text("cut_stock"));
  Edit2->SetText(text("pro_brand"));
  Edit3->SetText(text("pro_type"));
  Memo1->SetText(text("pro_search"));
  DBEdit21->SetText(text("f_vat"));
  DBEdit11->SetText(number("pro_bprice"));
  DBEdit4->SetText(number("pro_sprice"));
  DBEdit9->SetText(number("pro_sp2"));
  DBEdit10->SetText(number("pro_sp3"));
  DBEdit12->SetText(number("pro_sp4"));
  DBEdit13->SetText(number("pro_sp5"));
  // The edit boxes are not numbered by level, so these arrays put them in level order: index 0 is
  // Edit4 for r_day_p1 and index 4 is Edit12 for r_day_p5. WriteProduct uses the same order, and
  // the two must agree.
  const std::array<vcl::TEdit*, 5> dayPrices{Edit4, Edit9, Edit10, Edit11, Edit12};
  const std::array<vcl::TEdit*, 5> monthPrices{Edit8, Edit13, Edit14, Edit15, Edit16};
  for (int level = 0; level < 5; ++level) {
    dayPrices[level]->SetText(number(("r_day_p" + std::to_string(level + 1)).c_str()));
    monthPrices[level]->SetText(number(("r_month_p" + std::to_string(level + 1)).c_str()));
  }
  DBEdit3->SetText(number("pro_rorder"));
  Edit7->SetText(number("earn"));
  Edit18->SetText(number("earn2"));
  Edit6->SetText(number("fine_c"));
  Edit17->SetText(number("fine_c2"));
  DBComboBox3->SetText(text("warn_term"));
  ComboBox1->SetText(text("lot_default"));
  // Has to follow the line that sets ComboBox1, because the lot caption is read from it.
  ShowBalances();
}

// Shows the balances last computed and computes nothing itself, so it is only as current as the
// last ComputeBalances.
void TRef_Part_Sql::ShowBalances() {
  Label31->SetCaption("Lot No. - S/N :" + ComboBox1->Text());
  Label7->SetCaption(data::FloatToText(allLotsBalance_));
  Label32->SetCaption(data::FloatToText(defaultLotBalance_));
}

void TRef_Part_Sql::ClearBalances() {
  Label7->SetCaption("");
  Label32->SetCaption("");
}

// Repeats the unit beside the reorder quantity, which is counted in it.
void TRef_Part_Sql::DBEdit2Change() { ReorderUnit->SetCaption(DBEdit2->Text()); }

void TRef_Part_Sql::SetFieldsLocked(bool locked) {
  for (vcl::TCustomEdit* field : std::initializer_list<vcl::TCustomEdit*>{
           DBEdit6, DBEdit7, DBEdit2, DBEdit14, DBEdit1, Edit1, Edit3, Memo1, DBEdit21, DBEdit11, DBEdit4, DBEdit9,
           DBEdit10, DBEdit12, DBEdit13, DBEdit3})
    field->SetReadOnly(locked);
}

// Takes back what an edit opened: the EAN-13 option and the choice of a lot.
void TRef_Part_Sql::BrowseToolbar() {
  BrowseState();
  RadioGroup2->Hide();
  ComboBox1->SetEnabled(false);
}

// In the full register the fields open for typing and the EAN-13 option appears. In another mode
// the fields are locked, also during an edit, and the option stays hidden.
void TRef_Part_Sql::EditingToolbar() {
  const bool fullRegister = use_ == ProductRegisterUse::Full;
  RadioGroup2->SetVisible(fullRegister);
  SetFieldsLocked(!fullRegister);
}

// --- adding, copying, editing ---

void TRef_Part_Sql::SpeedButton1Click() {
  PageControl1->SetActivePage(TabSheet1);
  // Kept so that SpeedButton6Click can go back to this row if the entry is cancelled.
  RememberCurrentRow();
  EditingState(EntryMode::Adding);
  EditingToolbar();
  // These two values have no field on the window. Without the reset, WriteProduct would store what
  // an earlier copy or edit left in them.
  usageCode_.clear();
  mixGroup_ = kNoMixGroup;
  for (vcl::TCustomEdit* field : std::initializer_list<vcl::TCustomEdit*>{DBEdit6, DBEdit7, DBEdit2, DBEdit14, Edit3, Memo1})
    field->Clear();
  Edit2->SetText("");
  DBEdit1->SetText(data::FloatToText(kVatPercent));
  // Starting from 0 gives each of these fields a valid number, so a price left untouched passes
  // the checks.
  for (vcl::TEdit* field : {DBEdit11, DBEdit4, DBEdit9, DBEdit10, DBEdit12, DBEdit13, Edit4, Edit9, Edit10, Edit11,
                            Edit12, Edit8, Edit13, Edit14, Edit15, Edit16, DBEdit3, Edit7, Edit18, Edit6, Edit17})
    field->SetText("0");
  // A new product has no lot yet: the shown product's lot is not its own.
  ComboBox1->SetText("");
  ClearBalances();
  DBEdit6->SetFocus();
}

void TRef_Part_Sql::SpeedButton7Click() {
  PageControl1->SetActivePage(TabSheet1);
  RememberCurrentRow();
  const bool hasRow = !Table1->IsEmpty();
  // Taken from the row because no field shows them. With an empty list the copy becomes a plain
  // new entry, with no usage code and the group "000".
  usageCode_ = hasRow ? Table1->FieldByName("how_no")->AsString() : std::string();
  mixGroup_ = hasRow ? Table1->FieldByName("pro_mix")->AsString() : std::string(kNoMixGroup);
  // A copy is an addition to the save: it inserts a row and leaves the source row alone.
  EditingState(EntryMode::Adding);
  EditingToolbar();
  if (hasRow) {
    // The code of the source is filled in as a starting point only. SaveChecksPass refuses a code
    // that exists, so it has to be changed before saving. Fields not set in this block, such as
    // the brand and the rent prices, are saved as they stand on the window.
    DBEdit6->SetText(Table1->FieldByName("pro_no")->AsString());
    DBEdit7->SetText(Table1->FieldByName("pro_name")->AsString());
    DBEdit2->SetText(Table1->FieldByName("pro_unit")->AsString());
    DBEdit14->SetText(Table1->FieldByName("pro_group")->AsString());
    DBEdit1->SetText(Number(Table1->FieldByName("tax_rate")));
    DBEdit11->SetText(Number(Table1->FieldByName("pro_bprice")));
    DBEdit4->SetText(Number(Table1->FieldByName("pro_sprice")));
    DBEdit9->SetText(Number(Table1->FieldByName("pro_sp2")));
    DBEdit10->SetText(Number(Table1->FieldByName("pro_sp3")));
    DBEdit12->SetText(Number(Table1->FieldByName("pro_sp4")));
    DBEdit13->SetText(Number(Table1->FieldByName("pro_sp5")));
    DBEdit3->SetText(Number(Table1->FieldByName("pro_rorder")));
  }
  ClearBalances();
  DBEdit6->SetFocus();
}

void TRef_Part_Sql::SpeedButton3Click() {
  if (Table1->IsEmpty()) return;
  RememberCurrentRow();
  // The code field itself may be changed during the edit, so the old code is kept to find the row.
  // Renaming A1 to A2 updates the row where pro_no is A1.
  editedCode_ = CurrentCode();
  usageCode_ = Table1->FieldByName("how_no")->AsString();
  mixGroup_ = Table1->FieldByName("pro_mix")->AsString();
  EditingState(EntryMode::Editing);
  if (use_ == ProductRegisterUse::DefaultLot) {
    // The list has to be loaded before ShowProduct runs below, which replaces the first entry
    // selected here with the lot stored in the row.
    LoadLotList();
    ComboBox1->SetItemIndex(0);
    ComboBox1->SetEnabled(true);
    ComboBox1->SetFocus();
  }
  ShowProduct();
  EditingToolbar();
}

void TRef_Part_Sql::DBEdit6KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  DBEdit7->SetFocus();
  // Index 1 is the automatic choice: Enter then passes the code through CompleteEan13. With index
  // 0 the code stays as typed. Only the Enter key leads here, not a mouse click into another
  // field.
  if (RadioGroup2->ItemIndex() == 1) DBEdit6->SetText(barcode::CompleteEan13(DBEdit6->Text()));
}

void TRef_Part_Sql::DBEdit4KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  // For a new product the first sale price is offered for the other four levels: 100 and Enter
  // puts 100 into levels 2 to 5, where it can still be changed. In an edit the stored prices are
  // kept, and an empty price is not copied.
  if (Mode() == EntryMode::Adding && !DBEdit4->Text().empty())
    for (vcl::TEdit* price : {DBEdit9, DBEdit10, DBEdit12, DBEdit13}) price->SetText(DBEdit4->Text());
  DBEdit9->SetFocus();
}

// --- saving ---

bool TRef_Part_Sql::SaveChecksPass() {
  const std::string code = DBEdit6->Text();
  const bool adding = Mode() == EntryMode::Adding;
  // Only an addition looks for the code. In an edit the product's own row would be found and its
  // unchanged code refused.
  if (adding) {
    SetStatement(*Query_Dup, {" Select pro_no from product ", " where pro_no =:ppro_no "});
    Query_Dup->ParamByName("ppro_no").SetAsString(code);
    Query_Dup->Open();
    const bool taken = !Query_Dup->IsEmpty();
    Query_Dup->Close();
    if (taken) {
      vcl::ShowMessage(registers::ByLanguage(registers::kDuplicateCodeMessage, "Duplicate data ..."));
      return false;
    }
  }
  // The comparison is by text, so "7" passes but "7.0" and an empty field do not. After this check
  // the rate is sure to convert, which is why it is missing from the number list below.
  if (DBEdit1->Text() != "0" && DBEdit1->Text() != "7") {
    vcl::ShowMessage(registers::ByLanguage("อัตราภาษีผิด...", "Incorrect Tax Rate..."));
    return false;
  }
  if (code.empty()) {
    vcl::ShowMessage(registers::ByLanguage("ข้อมูลไม่ครบ ....", "Data not complete ...."));
    DBEdit6->SetFocus();
    return false;
  }
  // Asked only when the code was changed. The search uses the old code, as that is the one
  // documents would hold, and a rename would leave them pointing to no product.
  if (!adding && code != editedCode_ &&
      registers::CodeInDocuments(*Database1, registers::kProductCodeColumns, editedCode_)) {
    vcl::ShowMessage(registers::ByLanguage("รหัสสินค้านี้มีในเอกสารแล้ว ไม่สามารถเปลี่ยนรหัสได้ ...",
                                           "Documents use this product code, it cannot be changed ..."));
    DBEdit6->SetFocus();
    return false;
  }
  // Empty prices become a visible 0. The buy price and the reorder quantity are not in this list;
  // if empty, they stay so and FieldNumber counts them as 0.
  for (vcl::TEdit* field : {DBEdit4, DBEdit9, DBEdit10, DBEdit12, DBEdit13, Edit4, Edit9, Edit10, Edit11, Edit12,
                            Edit8, Edit13, Edit14, Edit15, Edit16, Edit7, Edit18, Edit6, Edit17})
    if (field->Text().empty()) field->SetText("0");
  // A field that is not a number is named in the window's own words.
  struct NamedNumber {
    vcl::TEdit* field;
    std::string thai;
    std::string english;
  };
  // The order of this list is the order of checking, so with several wrong fields the message
  // names the first one here.
  std::vector<NamedNumber> numbers = {{DBEdit11, "ราคาซื้อ", "Buy Price"}};
  const auto addLevels = [&numbers](const std::array<vcl::TEdit*, 5>& fields, const std::string& thai,
                                    const std::string& english) {
    for (std::size_t level = 0; level < fields.size(); ++level) {
      // Level names count from 1: index 1 of the daily prices, Edit9, is called "Daily Rent Price
      // level 2".
      const std::string n = std::to_string(level + 1);
      numbers.push_back({fields[level], thai + " ระดับ " + n, english + " level " + n});
    }
  };
  addLevels({DBEdit4, DBEdit9, DBEdit10, DBEdit12, DBEdit13}, "ราคาขาย", "Sale Price");
  addLevels({Edit4, Edit9, Edit10, Edit11, Edit12}, "ราคาให้เช่า / ยืม รายวัน", "Daily Rent Price");
  addLevels({Edit8, Edit13, Edit14, Edit15, Edit16}, "ราคาให้เช่า / ยืม รายเดือน", "Monthly Rent Price");
  numbers.insert(numbers.end(), {{Edit7, "ราคาเงินประกันรายวัน", "Daily Deposit"},
                                 {Edit18, "ราคาเงินประกันรายเดือน", "Monthly Deposit"},
                                 {Edit6, "อัตราค่าปรับรายวัน", "Daily Fine Rate"},
                                 {Edit17, "อัตราค่าปรับรายเดือน", "Monthly Fine Rate"},
                                 {DBEdit3, "จำนวนต่ำสุดที่ต้องสั่งซื้อ", "Lease to buy"}});
  for (const NamedNumber& number : numbers) {
    try {
      // The result is dropped; the call is made only to see whether the text converts. With "abc"
      // in Edit9 the message reads "Data Daily Rent Price level 2 is not a number ..." and the
      // focus goes to that field.
      FieldNumber(number.field);
    } catch (const data::EConvertError&) {
      const std::string thai = "ข้อมูล " + number.thai + " ไม่ถูกต้อง ต้องเป็นตัวเลข ...";
      const std::string english = "Data " + number.english + " is not a number ...";
      vcl::ShowMessage(registers::ByLanguage(thai.c_str(), english.c_str()));
      number.field->SetFocus();
      return false;
    }
  }
  return true;
}

// Writes the product as an insert or an update, both built from one column list, and returns the
// result of ExecSQL to Save. It expects SaveChecksPass to have succeeded, because the number
// conversions below throw on wrong text.
int TRef_Part_Sql::WriteProduct(bool adding, const std::string& code) {
  // The columns of the save, in the order of the statement; each is bound as
  // ":p" + column.
  static constexpr const char* kColumns[] = {
      "pro_no",     "pro_name",   "pro_mix",    "pro_unit",   "pro_group",  "how_no",     "pro_brand",
      "pro_type",   "pro_function", "pro_search", "tax_rate", "cut_stock",  "pro_bprice", "scale1",
      "pro_sprice", "scale2",     "pro_sp2",    "scale3",     "pro_sp3",    "scale4",     "pro_sp4",
      "scale5",     "pro_sp5",    "r_day_p1",   "r_day_p2",   "r_day_p3",   "r_day_p4",   "r_day_p5",
      "r_month_p1", "r_month_p2", "r_month_p3", "r_month_p4", "r_month_p5", "price1_mix", "price2_mix",
      "price3_mix", "pro_rprice", "earn",       "earn2",      "fine_c",     "fine_c2",    "pro_rorder",
      "warn_term",  "lot_default"};
  std::string columns;
  std::string values;
  std::string assignments;
  // After two columns the three texts are "pro_no,pro_name", ":ppro_no,:ppro_name" and
  // "pro_no=:ppro_no,pro_name=:ppro_name". A column added to the list also needs its value bound
  // further down, or its parameter stays unset.
  for (const char* column : kColumns) {
    const std::string separator = columns.empty() ? "" : ",";
    columns += separator + column;
    values += separator + ":p" + column;
    assignments += separator + column + "=:p" + column;
  }
  add_edit->Close();
  add_edit->SQL().Clear();
  if (adding) {
    add_edit->SQL().Add(" insert into product ");
    add_edit->SQL().Add(" (" + columns + ") ");
    add_edit->SQL().Add(" values (" + values + ") ");
  } else {
    add_edit->SQL().Add(" update product ");
    add_edit->SQL().Add(" set " + assignments);
    // :popro_no is the code before the edit and :ppro_no the one being written. Two names are
    // needed because they differ when the code is changed.
    add_edit->SQL().Add(" where pro_no =:popro_no ");
    add_edit->ParamByName("popro_no").SetAsString(editedCode_);
  }
  // These two helpers add the "p" prefix, so the calls below name the plain column.
  const auto text = [this](const char* column, const std::string& value) {
    add_edit->ParamByName(std::string("p") + column).SetAsString(value);
  };
  const auto number = [this](const char* column, double value) {
    add_edit->ParamByName(std::string("p") + column).SetAsFloat(value);
  };
  text("pro_no", code);
  text("pro_name", DBEdit7->Text());
  text("pro_mix", mixGroup_);
  text("pro_unit", DBEdit2->Text());
  text("pro_group", DBEdit14->Text());
  text("how_no", usageCode_);
  text("pro_brand", Edit2->Text());
  text("pro_type", Edit3->Text());
  // No field supplies this column, so a save stores it empty, also over an existing text.
  text("pro_function", "");
  text("pro_search", text::Trim(Memo1->Text()));
  number("tax_rate", FieldNumber(DBEdit1));
  text("cut_stock", Edit1->Text());
  number("pro_bprice", FieldNumber(DBEdit11));
  const std::array<vcl::TEdit*, 5> salePrices{DBEdit4, DBEdit9, DBEdit10, DBEdit12, DBEdit13};
  const std::array<vcl::TEdit*, 5> dayPrices{Edit4, Edit9, Edit10, Edit11, Edit12};
  const std::array<vcl::TEdit*, 5> monthPrices{Edit8, Edit13, Edit14, Edit15, Edit16};
  for (int level = 0; level < 5; ++level) {
    const std::string n = std::to_string(level + 1);
    // Stores the quantities read from Scale at activation with the product, so its prices keep the
    // steps that were on the window.
    number(("scale" + n).c_str(), levelQuantities_[level]);
    // The first sale price does not follow the naming pattern: level 0 goes to pro_sprice, level 1
    // to pro_sp2 and level 4 to pro_sp5.
    number(level == 0 ? "pro_sprice" : ("pro_sp" + n).c_str(), FieldNumber(salePrices[level]));
    number(("r_day_p" + n).c_str(), FieldNumber(dayPrices[level]));
    number(("r_month_p" + n).c_str(), FieldNumber(monthPrices[level]));
  }
  for (const char* column : {"price1_mix", "price2_mix", "price3_mix"}) number(column, 0);
  // Repeats the daily rent price of level 1, which r_day_p1 also receives.
  number("pro_rprice", FieldNumber(Edit4));
  number("earn", FieldNumber(Edit7));
  number("earn2", FieldNumber(Edit18));
  number("fine_c", FieldNumber(Edit6));
  number("fine_c2", FieldNumber(Edit17));
  number("pro_rorder", FieldNumber(DBEdit3));
  text("warn_term", DBComboBox3->Text());
  text("lot_default", ComboBox1->Text());
  return add_edit->ExecSQL();
}

void TRef_Part_Sql::Button8Click() {
  if (!SaveChecksPass()) return;
  // The mode and the code are read once before Save, so that the write and the search after it
  // work with the same values.
  const bool adding = Mode() == EntryMode::Adding;
  const std::string code = DBEdit6->Text();
  const bool saved = Save([&] { return WriteProduct(adding, code); },
                          [&] {
                            // The list is read again because the saved row may be new or sort
                            // elsewhere. Locate then returns to the product, since a reopened list
                            // starts at its first row.
                            OpenProducts(OrderClause());
                            Table1->Locate("pro_no", data::Variant(code), data::TLocateOptions{data::loCaseInsensitive});
                          });
  // After a failed save the window stays in its editing state, and the typed values remain for
  // another try.
  if (!saved) return;
  BrowseToolbar();
  SetFieldsLocked(true);
  Edit5->SetText(code);
  // Computed anew for the saved code and lot, and before ShowProduct, which only displays the
  // result.
  ComputeBalances(DBEdit6->Text(), ComboBox1->Text());
  ShowProduct();
}

void TRef_Part_Sql::SpeedButton6Click() {
  // Has to come first: DataSource6DataChange does nothing while the window is editing, and the
  // typed values would stay on show. The direct call at the end refreshes the fields even if the
  // list did not move.
  BrowseToolbar();
  SetFieldsLocked(true);
  ReturnToRememberedRow();
  DataSource6DataChange();
}

void TRef_Part_Sql::SpeedButton4Click() {
  // Read before the question is asked, so a change of the current row in the meantime cannot
  // change which product is deleted.
  const std::string code = CurrentCode();
  ConfirmAndDelete([&] {
    SpeedButton5Click();
    SetStatement(*add_edit, {" delete from product ", " where pro_no =:ppro_no "});
    add_edit->ParamByName("ppro_no").SetAsString(code);
    add_edit->ExecSQL();
  });
}

void TRef_Part_Sql::SpeedButton2Click() { Close(); }

void TRef_Part_Sql::Image2Click() { shell::OpenWithDesktop(kHelpVideo); }

// --- label sheets ---

void TRef_Part_Sql::Button1Click() {
  // Counts characters and not bytes, as a Thai letter takes three bytes in UTF-8. A code of 12
  // characters is refused.
  if (text::Utf8Length(DBEdit6->Text()) != kEan13Length) {
    vcl::ShowMessage(registers::ByLanguage("รหัส 13 หลัก ( EAN13 ) เท่านั้น", "EAN13 Only... "));
    return;
  }
  OpenLabelSheet("Tpbarcode13");
}

// Has no length check, unlike the EAN-13 sheet, because Code 128 is not tied to 13 digits.
void TRef_Part_Sql::Button2Click() { OpenLabelSheet("Tpbarcode128"); }

void TRef_Part_Sql::OpenLabelSheet(const char* sheetClass) {
  // The sheet is looked up by its class name at run time, so a name that is not registered ends in
  // a message instead of a failed creation.
  if (!vcl::Application->IsRegistered(sheetClass)) {
    vcl::ShowMessage(shell::kNotAvailableMessage);
    return;
  }
  RememberCurrentRow();
  // Puts the code of the current row into the field, in case the field shows something else.
  DBEdit6->SetText(CurrentCode());
  // The sheet reads the code, name and sale price 1 from this window and
  // shows its own preview.
  vcl::Application->CreateForm(sheetClass);
  ReturnToRememberedRow();
}

// --- captions ---

void TRef_Part_Sql::ApplyEnglishCaptions() {
  // This title is replaced by ApplyModeCaption, which FormActivate calls next. A caption not set
  // in this method keeps the text it was created with.
  SetCaption(" Reference Product ");
  SpeedButton1->SetCaption("&Add");
  SpeedButton7->SetCaption("&Add Copy");
  SpeedButton3->SetCaption("&Edit");
  SpeedButton4->SetCaption("&Delete");
  SpeedButton6->SetCaption("&Cancel");
  Button8->SetCaption("&Post");
  SpeedButton2->SetCaption("E&xit");
  Button12->SetCaption("Det&ail");
  Button1->SetCaption("Barcode EAN13");
  Button2->SetCaption("Barcode Other");
  SearchCaption->SetCaption("Search");
  PictureCaption->SetCaption("Picture");
  RadioGroup1->SetCaption(" Search By ");
  // Without the clearing, the English items would be added below those already there.
  RadioGroup1->Items().Clear();
  for (const char* item : {"Product No", "Product Name", "Group"}) RadioGroup1->Items().Add(item);
  // The columns are addressed by position, so these titles have to follow the grid's order of
  // code, name and group.
  DBGrid4->Columns(0).SetTitleCaption("Product No");
  DBGrid4->Columns(1).SetTitleCaption("Product Name");
  DBGrid4->Columns(2).SetTitleCaption("Group");
  RadioGroup2->SetCaption(" Code Ean-13  Auto Fix digit 13 ");
  RadioGroup2->Items().Clear();
  // The order of the two items counts, because DBEdit6KeyPress takes index 1 as the automatic
  // choice. FormActivate selects index 0 after this method has refilled the list.
  RadioGroup2->Items().Add("No");
  RadioGroup2->Items().Add("Yes / Auto");
  SpeedButton5->SetCaption("Back to search");
  LotPanelCaption->SetCaption("Lot No.- S/N");
  LotPanelNote->SetCaption("Default lot");
  BalanceCaption->SetCaption("Balance");
  AllLotsCaption->SetCaption("All Lot No");
  CodeCaption->SetCaption("Product No.");
  CodeNote->SetCaption("<Max 13 Digit>");
  NameCaption->SetCaption("Product Name");
  UnitCaption->SetCaption("Unit");
  GroupCaption->SetCaption("Group");
  TaxCaption->SetCaption("Tax rate");
  StockCaption->SetCaption("Auto Stock");
  StockNote->SetCaption("0=no  1=Auto");
  BrandCaption->SetCaption("Brand");
  ModelCaption->SetCaption("Model");
  DescriptionCaption->SetCaption("Use for");
  BuyPriceCaption->SetCaption("Buy Price");
  SalePriceCaption->SetCaption("Sale Price");
  ReorderCaption->SetCaption("Lease to buy");
}
