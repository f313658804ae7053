/*
 * Builds the about box and fills in what is known only at run time. The constructor creates the
 * labels and connects the handlers; FormCreate then writes the host name, the database kind and
 * the machine's addresses into them. The kind comes from the global DatabaseKind, read once at
 * creation, so a later change does not show in an open box.
 */
#include "shell/about_me.h"

#include <string>

#include "common/globals.h"
#include "platform/vcl/form_builder.h"
#include "shell/desktop_opener.h"
#include "shell/host_addresses.h"

namespace {

// Stays on the label when DatabaseKind matches none of the codes in kDatabaseLabels.
constexpr const char* kDatabaseLabelUnknown = "Database :";
// A page that answers with the public address of whoever asks for it.
constexpr const char* kPublicAddressPage = "https://api.ipify.org";

struct DatabaseLabel {
  const char* kind;
  const char* caption;
};

// The codes are the same as in TChoose_Database's kKindCodes, so a new kind needs an entry in both
// tables.
constexpr DatabaseLabel kDatabaseLabels[] = {
    {"1", "-----"},
    {"2", "Database : MSSQL"},
    {"3", "Database : SqLITE"},
    {"4", "Database : PostgreSQL"},
};

}  // namespace

TAboutMe::TAboutMe(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetFormStyle(vcl::fsMDIChild);
  SetPosition(vcl::poScreenCenter);
  SetBorderStyle(vcl::bsSingle);
  SetColor(vcl::clSilver);
  SetClientWidth(420);
  SetClientHeight(300);
  Panel1 = Create<vcl::TPanel>(this, "Panel1");
  Panel1->SetBounds(8, 8, 404, 284);
  Panel1->SetColor(vcl::clWhite);
  Label1 = NewLabel(*this, Panel1, "Label1", "", 16, 16, 300, 20);
  Label2 = NewLabel(*this, Panel1, "Label2", "", 16, 44, 300, 20);
  Label3 = NewLabel(*this, Panel1, "Label3", "", 16, 68, 300, 20);
  Label4 = NewLabel(*this, Panel1, "Label4", "", 16, 92, 300, 20);
  Label4->SetCaption(kDatabaseLabelUnknown);
  Label5 = NewLabel(*this, Panel1, "Label5", "", 16, 120, 300, 20);
  Label5->SetWordWrap(true);
  // Room for several addresses, one to a line: the label runs from 120 to 240 and ends just above
  // Label6 at 248.
  Label5->SetHeight(120);
  Label6 = NewLabel(*this, Panel1, "Label6", "", 16, 248, 300, 20);
  Label6->SetCaption("Public IP Address");
  Label6->SetFont({"Tahoma", 8, vcl::clBlue, false, false, true});
  Label6->OnClick = [this] { Label6Click(); };
  Image2 = Create<vcl::TImage>(Panel1, "Image2");
  Image2->SetBounds(340, 16, 48, 48);
  Image2->SetHint("ปิด");
  Image2->OnClick = [this] { Image2Click(); };
  SetCloseButtons(Image2);
  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void TAboutMe::FormCreate() {
  SetCaption("เกี่ยวกับเรา  " + shell::HostName());
  Label1->SetCaption("Kelda VeltoRENT");
  Label2->SetCaption("โปรแกรมบริหารงาน เข่า - ยืม - ขาย");
  Label3->SetCaption("VER 5.02");
  for (const DatabaseLabel& entry : kDatabaseLabels) {
    // The codes are distinct, so at most one entry matches and the loop needs no early exit.
    if (DatabaseKind == entry.kind) Label4->SetCaption(entry.caption);
  }
  std::string addresses = "IP ";
  // Each address ends with its own line break, so "IP " stands before the first one only; with no
  // addresses the label shows just that prefix.
  for (const std::string& address : shell::HostIPv4Addresses()) addresses += address + "\r\n";
  Label5->SetCaption(addresses);
}

// The form is destroyed after closing, so a pointer to it must not be used from then on.
void TAboutMe::FormClose(vcl::TCloseAction& action) { action = vcl::caFree; }

void TAboutMe::Image2Click() { Close(); }

void TAboutMe::Label6Click() { shell::OpenWithDesktop(kPublicAddressPage); }
