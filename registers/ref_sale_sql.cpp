// The sales staff register's handlers.

#include "registers/ref_sale_sql.h"

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "registers/language_text.h"
#include "registers/party_hand_back.h"

// Only the connection is set at creation; OpenRegister waits for the first activation.
void TRef_Sale_Sql::FormCreate() { Database1->SetConnectionString(BusinessConnectionString); }

void TRef_Sale_Sql::FormActivate() {
  if (TakeFirstActivation()) OpenRegister();
}

void TRef_Sale_Sql::FormClose(vcl::TCloseAction& action) {
  // The hand-back runs before the mode is reset and the data closed. The table opens only on
  // activation, hence the test for a window closed before that.
  if (Table1->Active()) registers::HandBackStaff(*Table1);
  // The mode is shared between windows, so it is reset here; otherwise the next opening for plain
  // browsing would still count as a pick.
  StaffPickMode = StaffPick::Browse;
  CloseData();
  // caFree destroys the window after closing instead of just hiding it.
  action = vcl::caFree;
}

// Any mode other than Browse counts, so stock-in and sales picks are treated alike.
bool TRef_Sale_Sql::Picking() const { return StaffPickMode != StaffPick::Browse; }

void TRef_Sale_Sql::ShowRecord() {
  // With the table closed the boxes keep their present text.
  if (!Table1->Active()) return;
  DBEdit1->SetText(RowText("sale_no"));
  DBEdit2->SetText(RowText("sale_name"));
  ShowAddress();
  Edit1->SetText(RowText("div_no"));
  DBEdit8->SetText(RowText("salary"));
  DBEdit7->SetText(RowText("sale_com"));
}

void TRef_Sale_Sql::ClearFields() {
  for (vcl::TCustomEdit* box : std::initializer_list<vcl::TCustomEdit*>{DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit6,
                                                                        DBEdit11, DBEdit9, Edit1})
    box->Clear();
  // BuildSave reads salary and commission as numbers, so a new record starts them at 0 instead of
  // blank.
  DBEdit8->SetText("0");
  DBEdit7->SetText("0");
}

void TRef_Sale_Sql::BuildSave(bool adding, const std::string& oldCode) {
  if (adding) {
    SetStatement(*add_edit1, {" insert into sale", " (sale_no,sale_name,sale_add1,sale_add2, ",
                              " sale_add4,sale_zip,sale_tel,salary,sale_com,div_no ) ", " values ",
                              " (:psale_no,:psale_name,:psale_add1,:psale_add2, ",
                              " :psale_add4,:psale_zip,:psale_tel,:psalary,:psale_com,:pdiv_no ) "});
  } else {
    // The code itself may be edited, so the row is found by its earlier code: changing S01 to S02
    // sets sale_no to S02 where sale_no is S01.
    SetStatement(*add_edit1, {" update sale ", " set ",
                              " sale_no=:psale_no,sale_name=:psale_name,sale_add1=:psale_add1,sale_add2=:psale_add2, ",
                              " sale_add4=:psale_add4,sale_zip=:psale_zip,sale_tel=:psale_tel,salary=:psalary, ",
                              " sale_com=:psale_com,div_no=:pdiv_no ", " where sale_no = :pold_no "});
    // Only the update names this parameter, so it is bound inside this branch.
    add_edit1->ParamByName("pold_no").SetAsString(oldCode);
  }
  // Insert and update use the same parameter names, so the bindings from here on serve both.
  SetSaveText("sale_no", DBEdit1->Text());
  SetSaveText("sale_name", DBEdit2->Text());
  BindAddress();
  add_edit1->ParamByName("psalary").SetAsFloat(BoxNumber(DBEdit8));
  add_edit1->ParamByName("psale_com").SetAsFloat(BoxNumber(DBEdit7));
  SetSaveText("div_no", Edit1->Text());
}

void TRef_Sale_Sql::ApplyLanguage() {
  // For any other language setting the Thai captions from the constructor stay.
  if (!registers::EnglishSetting()) return;
  ApplyEnglishCaptions({" Reference Sales", "Sales No.", "Sale No", "Sale Name"});
  DivisionCaption->SetCaption("Division");
  DivisionNote->SetCaption("(Max 3 Degit)");
  SalaryCaption->SetCaption("Salary");
  CommissionCaption->SetCaption("Commission %");
}
