/*
 * Lets the user choose the database kind and stores its code in the settings file. FormCreate
 * reads the stored code and selects the matching item; Button2Click goes the other way, from the
 * selected item to its code. Both rely on kKindCodes, indexed by position in the list. Every close
 * passes through FormClose, which terminates the application.
 */
#include "shell/choose_database.h"

#include <array>
#include <string>

#include "common/globals.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "shell/settings_file.h"
#include "shell/shell_constants.h"

namespace {

constexpr const char* kReservedNotice = "สงวนไว้ในอนาคต";
constexpr const char* kChooseAgainMessage = "กรุณาเลือกฐานข้อมูลใหม่...";

// The kind code of each item, in the order of the list.
constexpr std::array<const char*, 4> kKindCodes = {"4", "2", "1", "3"};
// Positions in the list, not kind codes; they have to move along with kKindCodes and the radio
// group's items.
constexpr int kReservedItem = 2;
constexpr int kSQLiteItem = 3;

}  // namespace

TChoose_Database::TChoose_Database(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("Kelda_Database");
  SetFormStyle(vcl::fsMDIChild);
  SetPosition(vcl::poMainFormCenter);
  SetClientWidth(260);
  SetClientHeight(200);
  RadioGroup1 = Create<vcl::TRadioGroup>(this, "RadioGroup1");
  RadioGroup1->SetBounds(8, 8, 244, 130);
  RadioGroup1->SetCaption("เลือกฐานข้อมูล");
  // The order must match kKindCodes: item 0, PostgreSQL, is stored as "4" and item 1, MsSQL, as
  // "2".
  RadioGroup1->Items().Assign({"PostgreSQL", "MsSQL", "_____", "SqLITE"});
  // The selection that remains when the settings file holds none of the known codes.
  RadioGroup1->SetItemIndex(kSQLiteItem);
  RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
  Button2 = Create<vcl::TButton>(this, "Button2");
  Button2->SetBounds(8, 150, 140, 30);
  Button2->SetCaption("บันทึกเข้าระบบ");
  Button2->OnClick = [this] { Button2Click(); };
  Button1 = Create<vcl::TButton>(this, "Button1");
  Button1->SetBounds(160, 150, 92, 30);
  Button1->SetCaption("เลิก");
  Button1->OnClick = [this] { Button1Click(); };
  SetCloseButtons(Button1);

  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TChoose_Database::FormCreate() {
  // Also replaces the global DatabaseKind, so opening this window brings it in line with the file.
  DatabaseKind = shell::ReadSettingsValue(AppPath + shell::kDatabaseKindFile);
  for (std::size_t item = 0; item < kKindCodes.size(); ++item) {
    // A stored "2" equals kKindCodes[1] and selects item 1, MsSQL.
    if (DatabaseKind == kKindCodes[item]) RadioGroup1->SetItemIndex(static_cast<int>(item));
  }
}

void TChoose_Database::FormClose(vcl::TCloseAction& action) {
  action = vcl::caFree;
  vcl::Application->Terminate();
}

void TChoose_Database::RadioGroup1Click() {
  // Only informs; the reserved item stays selected, and Button2Click is what refuses it.
  if (RadioGroup1->ItemIndex() == kReservedItem) vcl::ShowMessage(kReservedNotice);
}

void TChoose_Database::Button2Click() {
  const int item = RadioGroup1->ItemIndex();
  if (item == 0) vcl::ShowMessage("คุณเลือกใช้ฐานข้อมูล PostgreSQL ");
  if (item == 1) vcl::ShowMessage("คุณเลือกใช้ฐานข้อมูล MsSQL ");
  if (item == kReservedItem) {
    vcl::ShowMessage(kChooseAgainMessage);
    // Leaves before the write and the close, so the file keeps its earlier kind and the program
    // goes on running.
    return;
  }
  // Needs a selected item, since the index goes straight into the array; the constructor selects
  // one from the start. DatabaseKind itself is not changed here.
  shell::WriteSettingsValue(AppPath + shell::kDatabaseKindFile, kKindCodes[static_cast<std::size_t>(item)]);
  vcl::ShowMessage(shell::kRestartingMessage);
  Close();
}

void TChoose_Database::Button1Click() { Close(); }
