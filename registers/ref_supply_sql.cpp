// The supplier register's handlers.

#include "registers/ref_supply_sql.h"

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/vcl/dialogs.h"
#include "registers/language_text.h"
#include "registers/party_hand_back.h"

// The connection string must be set before OpenRegister uses the database. The list opens at
// creation, so this window needs no activation handler.
void TRef_Supply_Sql::FormCreate() {
  Database1->SetConnectionString(BusinessConnectionString);
  OpenRegister();
}

void TRef_Supply_Sql::FormClose(vcl::TCloseAction& action) {
  registers::HandBackSupplier(*Table1);
  // Reset after the hand-back, so the pick is still in force while that runs, and a later opening
  // for browsing does not inherit it.
  SupplierPickMode = SupplierPick::Browse;
  CloseData();
  action = vcl::caFree;
}

// Stock-in is the one mode that counts as a pick here.
bool TRef_Supply_Sql::Picking() const { return SupplierPickMode == SupplierPick::ForStockIn; }

// Ends the pick without closing the window; from here on Picking returns false.
void TRef_Supply_Sql::CancelPick() { SupplierPickMode = SupplierPick::Browse; }

void TRef_Supply_Sql::ShowRecord() {
  // With the table closed the boxes keep what they show.
  if (!Table1->Active()) return;
  DBEdit1->SetText(RowText("cust_no"));
  Edit2->SetText(RowText("cust_card"));
  DBEdit2->SetText(RowText("cust_name"));
  Edit3->SetText(RowText("cust_attn"));
  ShowAddress();
  DBComboBox1->SetText(RowText("cust_cre"));
  DBEdit7->SetText(RowText("cust_group"));
  DBEdit8->SetText(RowText("cust_disc"));
}

void TRef_Supply_Sql::ClearFields() {
  for (vcl::TCustomEdit* box : std::initializer_list<vcl::TCustomEdit*>{
           DBEdit1, Edit2, DBEdit2, Edit3, DBEdit3, DBEdit4, DBEdit6, DBEdit11, DBEdit9, DBEdit5, DBEdit7})
    box->Clear();
  // The discount is saved as a number, so a new record gets 0; it is left out of the clearing loop
  // for that reason.
  DBEdit8->SetText("0");
  // Selects the first credit term, which relies on FillCreditTerms having filled the list.
  DBComboBox1->SetItemIndex(0);
}

void TRef_Supply_Sql::DBComboBox1Enter() {
  // The credit term is not among the locked boxes. While browsing, focus therefore passes straight
  // on to the grade box, which keeps the user from changing the term.
  if (!Editing()) DBEdit7->SetFocus();
}

// The discount is checked although its box is hidden; its text comes from the shown row or from
// the "0" of ClearFields.
bool TRef_Supply_Sql::SaveChecksPass() { return TradingTermsPass(*DBComboBox1, *DBEdit8); }

void TRef_Supply_Sql::BuildSave(bool adding, const std::string& oldCode) {
  if (adding) {
    SetStatement(*add_edit1, {" insert into supply",
                              " (cust_no,cust_card,cust_name,cust_attn,cust_add1,cust_add2, ",
                              " cust_add4,cust_zip,cust_tel,cust_fax,cust_cre,cust_disc,cust_group ) ",
                              " values ",
                              " (:pcust_no,:pcust_card,:pcust_name,:pcust_attn,:pcust_add1,:pcust_add2, ",
                              " :pcust_add4,:pcust_zip,:pcust_tel,:pcust_fax,:pcust_cre,:pcust_disc,:pcust_group ) "});
  } else {
    // The supplier code can change in the same update, so the where clause uses the code from
    // before the edit: V01 renamed to V05 is still found as V01.
    SetStatement(*add_edit1,
                 {" update supply ", " set ",
                  " cust_no=:pcust_no,cust_card=:pcust_card,cust_name=:pcust_name,cust_attn=:pcust_attn, ",
                  " cust_add1=:pcust_add1,cust_add2=:pcust_add2,cust_add4=:pcust_add4,cust_zip=:pcust_zip, ",
                  " cust_tel=:pcust_tel,cust_fax=:pcust_fax,cust_cre=:pcust_cre,cust_disc=:pcust_disc, ",
                  " cust_group=:pcust_group ", " where cust_no = :pold_no "});
    add_edit1->ParamByName("pold_no").SetAsString(oldCode);
  }
  // Both statements name the same parameters apart from pold_no, so one set of bindings serves
  // them.
  SetSaveText("cust_no", DBEdit1->Text());
  SetSaveText("cust_card", Edit2->Text());
  SetSaveText("cust_name", DBEdit2->Text());
  SetSaveText("cust_attn", Edit3->Text());
  BindAddress();
  // The term is stored as the text shown, not as its position, so reordering the list does not
  // alter saved rows.
  SetSaveText("cust_cre", DBComboBox1->Text());
  add_edit1->ParamByName("pcust_disc").SetAsFloat(BoxNumber(DBEdit8));
  SetSaveText("cust_group", DBEdit7->Text());
}

void TRef_Supply_Sql::ApplyLanguage() {
  // Filled before the language test because the terms are needed in either language; after the
  // return they would be missing in Thai.
  FillCreditTerms(*DBComboBox1);
  if (!registers::EnglishSetting()) return;
  ApplyEnglishCaptions({" Reference Supplier", "Supply No.", "Supply No", "Supply Name"});
  FaxCaption->SetCaption("Fax");
  CreditCaption->SetCaption("Credit");
  GradeCaption->SetCaption("Grade");
  GradeNote->SetCaption("(1 Degit)");
}
