// The customer register's handlers.

#include "registers/ref_cust_sql.h"

#include <exception>

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "registers/language_text.h"
#include "registers/party_hand_back.h"

namespace {

// Fills the customer page from the current row, checks and binds what is saved, and supplies the
// customer-specific steps that the party register base calls through its overrides. ShowRecord and
// BuildSave are counterparts: a column shown by one is written by the other, with sex translated
// between caption and code in both directions. Browsing and editing use the same boxes, so several
// handlers test Editing before they change anything. The window may also serve as a picker, which
// CustomerPickMode tells and which closing or cancelling resets.
constexpr const char* kPhotoFolder = "pict_cust/";
constexpr const char* kPlaceholderPhoto = "temp.jpg";
constexpr const char* kPhotoNotFound = "ไม่พบรูป ...";
constexpr const char* kProtectedCode = "0";

}  // namespace

void TRef_Cust_Sql::FormCreate() {
  // The connection string has to be in place before OpenRegister uses the database.
  Database1->SetConnectionString(BusinessConnectionString);
  OpenRegister();
}

void TRef_Cust_Sql::FormClose(vcl::TCloseAction& action) {
  // The hand-back reads the shown customer from Table1, so it must come before CloseData. The pick
  // mode is reset after it, so that the next opening does not start as a pick.
  registers::HandBackCustomer(*Table1);
  CustomerPickMode = CustomerPick::Browse;
  CloseData();
  action = vcl::caFree;
}

bool TRef_Cust_Sql::Picking() const { return CustomerPickMode == CustomerPick::Pick; }

void TRef_Cust_Sql::CancelPick() { CustomerPickMode = CustomerPick::Browse; }

std::string TRef_Cust_Sql::SexCode(const std::string& caption) {
  // Compares whole captions, so these texts must stay the same as those in ShowRecord and in the
  // items of ComboBox1. An empty caption also gives "3".
  if (caption == "หญิง") return "1";
  if (caption == "ชาย") return "2";
  return "3";
}

void TRef_Cust_Sql::ShowRecord() {
  if (!Table1->Active()) return;
  DBEdit1->SetText(RowText("cust_no"));
  DBEdit2->SetText(RowText("cust_name"));
  Edit12->SetText(RowText("cust_birth"));
  Edit9->SetText(RowText("cust_card"));
  Edit10->SetText(RowText("cust_approve"));
  Edit11->SetText(RowText("cust_expire"));
  ComboBox2->SetText(RowText("cust_group"));
  DBComboBox1->SetText(RowText("cust_cre"));
  DBEdit8->SetText(RowText("cust_disc"));
  Edit2->SetText(RowText("cust_attn"));
  // The office is shown twice, but only Edit2 is read when saving; Edit4 is a copy for display.
  Edit4->SetText(RowText("cust_attn"));
  ShowAddress();
  Edit1->SetText(RowText("cust_email"));
  Memo1->SetText(RowText("cust_favorite"));
  const std::string sex = RowText("cust_sex");
  // Any code other than "1" or "2", a blank one included, shows the third caption. The caption is
  // kept so that ComboBox1Exit can restore it.
  shownSex_ = sex == "1" ? "หญิง" : sex == "2" ? "ชาย" : "อื่น ๆ";
  ComboBox1->SetText(shownSex_);
  ShowPhoto(RowText("cust_no"));
}

void TRef_Cust_Sql::ShowPhoto(const std::string& code) {
  const std::string name = code + ".jpg";
  Label25->SetCaption(name);
  // Tries up to two files. For code "12" it loads pict_cust/12.jpg under AppPath; if that fails,
  // the caption changes to the not-found text and temp.jpg is tried; if that fails too, the
  // picture is emptied. The inner try is needed because an exception thrown inside a handler is
  // not caught by its own try, and a missing image would otherwise interrupt ShowRecord.
  try {
    Image2->Picture().LoadFromFile(AppPath + kPhotoFolder + name);
  } catch (const std::exception&) {
    Label25->SetCaption(kPhotoNotFound);
    try {
      Image2->Picture().LoadFromFile(AppPath + kPhotoFolder + kPlaceholderPhoto);
    } catch (const std::exception&) {
      Image2->Picture().Clear();
    }
  }
}

void TRef_Cust_Sql::ClearFields() {
  for (vcl::TCustomEdit* box : std::initializer_list<vcl::TCustomEdit*>{
           DBEdit1, DBEdit2, Edit12, Edit9, Edit10, Edit11, DBEdit8, Edit2, Edit4, DBEdit3, DBEdit4, DBEdit6,
           DBEdit11, DBEdit9, DBEdit5, Edit1, Memo1, DBEdit7})
    box->Clear();
  // A new customer starts with the first credit term, the first sex caption and grade A instead of
  // blanks.
  DBComboBox1->SetItemIndex(0);
  ComboBox1->SetText("หญิง");
  ComboBox2->SetText("A");
}

void TRef_Cust_Sql::EditStarted() {
  // The box still holds the code of the row being edited at this point. For customer "0" only the
  // code box is locked here, with red as the sign.
  if (DBEdit1->Text() != kProtectedCode) return;
  DBEdit1->SetReadOnly(true);
  DBEdit1->SetColor(vcl::clRed);
  vcl::ShowMessage(registers::ByLanguage("รหัส 0 ไม่สามารถ ลบ แก้ไข รหัส ได้...", "Code 0 cannot Edit or Delete..."));
}

bool TRef_Cust_Sql::DeleteAllowed() {
  if (DBEdit1->Text() != kProtectedCode) return true;
  vcl::ShowMessage(registers::ByLanguage("รหัส 0 ไม่สามารถลบได้...", "Code 0 not delete..."));
  return false;
}

void TRef_Cust_Sql::ComboBox1Exit() {
  // A list choice made while browsing is undone on leaving the box, so the page again shows the
  // stored sex.
  if (!Editing()) ComboBox1->SetText(shownSex_);
}

void TRef_Cust_Sql::DBComboBox1Enter() {
  // While browsing, focus is passed on to the discount before a credit term can be picked.
  if (!Editing()) DBEdit8->SetFocus();
}

void TRef_Cust_Sql::SpeedButton7Click() {
  // The details come from the row and not from the boxes, so unsaved typing does not reach the
  // card.
  QuickCard1->PreviewCard({.code = RowText("cust_no"),
                           .name = RowText("cust_name"),
                           .idCard = RowText("cust_card"),
                           .issued = RowText("cust_approve"),
                           .expires = RowText("cust_expire"),
                           .photoFile = Label25->Caption()});
}

void TRef_Cust_Sql::ComboBox2Change() {
  if (Editing()) DBEdit8->SetText(GradeDiscount(ComboBox2->Text()));
}

std::string TRef_Cust_Sql::GradeDiscount(const std::string& grade) {
  SetStatement(*query_temp, {" select disc_per from grade ", " where grade = :pgrade "});
  query_temp->ParamByName("pgrade").SetAsString(grade);
  query_temp->Open();
  // A grade without a row gives "0". The value is copied out before Close, because the field can
  // no longer be read once the query is closed.
  const std::string discount =
      query_temp->IsEmpty() ? "0" : data::FloatToText(query_temp->FieldByName("disc_per")->AsFloat());
  query_temp->Close();
  return discount;
}

bool TRef_Cust_Sql::SaveChecksPass() { return TradingTermsPass(*DBComboBox1, *DBEdit8); }

void TRef_Cust_Sql::BuildSave(bool adding, const std::string& oldCode) {
  // Both statements name each parameter "p" plus its column, so one set of bindings below serves
  // both. A new column must be added to both statements and bound, or adding and editing will
  // store different things.
  if (adding) {
    SetStatement(*add_edit1,
                 {" insert into customer",
                  " (cust_no,cust_card,cust_name,cust_sex,cust_attn, cust_add1,cust_add2, ",
                  " cust_add4,cust_zip,cust_tel,cust_fax,cust_email,cust_cre,cust_disc,cust_group,cust_favorite, ",
                  " cust_birth,cust_approve,cust_expire ) ",
                  " values ",
                  " (:pcust_no,:pcust_card,:pcust_name,:pcust_sex,:pcust_attn,:pcust_add1,:pcust_add2, ",
                  " :pcust_add4,:pcust_zip,:pcust_tel,:pcust_fax,:pcust_email,:pcust_cre,:pcust_disc,:pcust_group, ",
                  " :pcust_favorite,:pcust_birth,:pcust_approve,:pcust_expire ) "});
  } else {
    SetStatement(*add_edit1,
                 {" update customer ", " set ",
                  " cust_no=:pcust_no,cust_attn=:pcust_attn,cust_card=:pcust_card,cust_name=:pcust_name, ",
                  " cust_sex=:pcust_sex,cust_add1=:pcust_add1,cust_add2=:pcust_add2,cust_add4=:pcust_add4, ",
                  " cust_zip=:pcust_zip,cust_tel=:pcust_tel,cust_fax=:pcust_fax,cust_email=:pcust_email, ",
                  " cust_cre=:pcust_cre,cust_disc=:pcust_disc,cust_group=:pcust_group, ",
                  " cust_favorite=:pcust_favorite,cust_birth=:pcust_birth,cust_approve=:pcust_approve, ",
                  " cust_expire=:pcust_expire ", " where cust_no = :pold_no "});
    // The code itself may change, so the row is found by its earlier code: changing "12" to "15"
    // binds pold_no "12" and pcust_no "15".
    add_edit1->ParamByName("pold_no").SetAsString(oldCode);
  }
  SetSaveText("cust_no", DBEdit1->Text());
  SetSaveText("cust_card", Edit9->Text());
  SetSaveText("cust_name", DBEdit2->Text());
  SetSaveText("cust_sex", SexCode(ComboBox1->Text()));
  SetSaveText("cust_attn", Edit2->Text());
  // The address, zip, telephone and fax parameters are not set by name in this method; they are
  // left to this call.
  BindAddress();
  SetSaveText("cust_email", Edit1->Text());
  SetSaveText("cust_cre", DBComboBox1->Text());
  // The discount is bound as a number, unlike the other values here, which go in as text.
  add_edit1->ParamByName("pcust_disc").SetAsFloat(BoxNumber(DBEdit8));
  SetSaveText("cust_group", ComboBox2->Text());
  SetSaveText("cust_favorite", Memo1->Text());
  SetSaveText("cust_birth", Edit12->Text());
  SetSaveText("cust_approve", Edit10->Text());
  SetSaveText("cust_expire", Edit11->Text());
}

void TRef_Cust_Sql::ApplyLanguage() {
  // Filled before the language test, because the credit terms are needed in either language while
  // the captions below are only for English.
  FillCreditTerms(*DBComboBox1);
  if (!registers::EnglishSetting()) return;
  ApplyEnglishCaptions({" Reference Customer", "Customer No.", "Customer No", "Customer Name"});
  FaxCaption->SetCaption("Fax");
  EmailCaption->SetCaption("Email");
  CreditCaption->SetCaption("Credit");
  DiscountCaption->SetCaption("Discount Percent");
  GradeNote->SetCaption("(1 Degit)");
  NoteCaption->SetCaption("Favorite");
}
