/*
 * Shows the branch stored in a local database file and lets the user replace it. The constructor
 * builds the controls and connects two queries to the database by name; FormCreate then reads the
 * branch into the box. Edit only switches the buttons, save writes the box back through LDBQuery2
 * and asks the application to terminate.
 */
#include "shell/ref_branch.h"

#include <exception>
#include <string>

#include "platform/data/field.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "shell/shell_constants.h"
#include "shell/text_trim.h"

namespace {

constexpr const char* kBranchDatabaseFile = "data_velto.ldb";
constexpr const char* kBranchDatabaseName = "d_b";

}  // namespace

TRef_Branch::TRef_Branch(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" กำหนดสำนักงาน");
  SetFormStyle(vcl::fsMDIChild);
  SetPosition(vcl::poMainFormCenter);
  SetClientWidth(300);
  SetClientHeight(120);
  Label1 = Create<vcl::TLabel>(this, "Label1");
  Label1->SetBounds(8, 20, 120, 13);
  Label1->SetCaption("รหัสสาขา");
  ComBoBox1 = Create<vcl::TEdit>(this, "ComBoBox1");
  ComBoBox1->SetBounds(130, 16, 50, 21);
  ComBoBox1->SetMaxLength(1);
  Button2 = NewButton(*this, this, "Button2", "แก้ไข", 8, 70, 90, 30);
  Button2->OnClick = [this] { Button2Click(); };
  Button1 = NewButton(*this, this, "Button1", "บันทึก", 104, 70, 90, 30);
  Button1->OnClick = [this] { Button1Click(); };
  Button3 = NewButton(*this, this, "Button3", "ยกเลิก", 200, 70, 90, 30);
  Button3->OnClick = [this] { Button3Click(); };
  // Needs the three buttons to exist, so it follows their creation.
  BrowseState();

  // Opened by its bare name, so in the working directory; shared, no password.
  LDBDatabase1 = Own<ldb::TLDBDatabase>();
  LDBDatabase1->SetDatabaseName(kBranchDatabaseName);
  LDBDatabase1->SetDatabaseFileName(kBranchDatabaseFile);
  LDBDatabase1->SetExclusive(false);
  LDBDatabase1->SetMultiUser(true);
  LDBDatabase1->SetMaxConnections(100);
  LDBDatabase1->SetSessionName("Default");
  LDBQuery1 = Own<ldb::TLDBQuery>();
  // The queries find the database by this name and not by a pointer, so it must be the same as the
  // one given to LDBDatabase1.
  LDBQuery1->SetDatabaseName(kBranchDatabaseName);
  LDBQuery2 = Own<ldb::TLDBQuery>();
  LDBQuery2->SetDatabaseName(kBranchDatabaseName);

  // Attached last, since FormCreate already uses LDBQuery1 and the box.
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TRef_Branch::FormCreate() {
  ReadBranch();
  BrowseState();
}

// Reads the branch from the row the query opens on and trims it, because the box takes a single
// character and padding would get in the way.
void TRef_Branch::ReadBranch() {
  LDBQuery1->Close();
  LDBQuery1->SQL().Clear();
  LDBQuery1->SQL().Add("select * from  branch");
  LDBQuery1->Open();
  ComBoBox1->SetText(shell::Trim(LDBQuery1->FieldByName("branch")->AsString()));
  LDBQuery1->Close();
}

void TRef_Branch::FormClose(vcl::TCloseAction& action) {
  // The queries are closed before the database they read from; caFree then has the form destroyed
  // once it is closed.
  LDBQuery1->Close();
  LDBQuery2->Close();
  LDBDatabase1->Close();
  action = vcl::caFree;
}

void TRef_Branch::BrowseState() {
  Button2->SetEnabled(true);
  Button1->SetEnabled(false);
  Button3->SetEnabled(false);
}

void TRef_Branch::Button2Click() {
  Button1->SetEnabled(true);
  Button3->SetEnabled(true);
  Button2->SetEnabled(false);
}

void TRef_Branch::Button3Click() { BrowseState(); }

void TRef_Branch::Button1Click() {
  const std::string branch = shell::Trim(ComBoBox1->Text());
  try {
    LDBQuery2->Close();
    LDBQuery2->SQL().Clear();
    LDBQuery2->SQL().Add(" update Branch ");
    LDBQuery2->SQL().Add(" set ");
    // There is no where clause, so the branch is written to each row of the table, and ReadBranch
    // gets the same value whichever row comes first.
    LDBQuery2->SQL().Add(" Branch=:pbranch_no ");
    LDBQuery2->Prepare();
    LDBQuery2->ParamByName("pbranch_no").SetAsString(branch);
    LDBQuery2->ExecSQL();
  } catch (const std::exception&) {
    vcl::ShowMessage(shell::kCannotSaveMessage);
    // Leaves save and cancel enabled, so the user can try again; the program is not ended.
    return;
  }
  BrowseState();
  vcl::ShowMessage("คุณได้เลือกรหัสสาขา " + ComBoBox1->Text() +
                   " ให้เป็นสาขาหลักของการใช้งาน...ปิดโปรแกรมนี้แล้วเปิดใหม่ จึงจะมีผล...");
  // The program ends whether or not the branch can be shown again.
  vcl::Application->Terminate();
  ReadBranch();
}
