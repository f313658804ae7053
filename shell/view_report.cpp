/*
 * Builds a window that lists jobs from the host's send_report table. Creation sets up the local
 * control database and reads the host's connection string through it; the first button then runs
 * the query, whose rows reach the grid through the data source. The data source's change event
 * also decides whether the second button is enabled.
 */
#include "shell/view_report.h"

#include <exception>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "shell/host_report.h"

namespace {

constexpr const char* kViewCannotConnectMessage = "ไม่สามารถ Connect HOST ได้ ...";
// The query asks for process < 4, so a job at 3 is listed and one at 4 is not.
constexpr int kViewFinishedProcess = 4;

}  // namespace

Tview_report::Tview_report(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption(" รายงานสินค้าที่แสดงบน  HOST");
  SetPosition(vcl::poMainFormCenter);
  SetClientWidth(600);
  SetClientHeight(420);
  DBGrid1 = Create<vcl::TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(8, 8, 584, 350);
  DBGrid1->SetReadOnly(true);
  shell::AddServiceJobColumns(*DBGrid1);
  Button1 = NewButton(*this, this, "Button1", "ประมวลผล", 8, 372, 120, 30);
  Button1->OnClick = [this] { Button1Click(); };
  Button2 = NewButton(*this, this, "Button2", "พิมพ์", 136, 372, 120, 30);
  Button3 = NewButton(*this, this, "Button3", "เลิก", 472, 372, 120, 30);
  Button3->OnClick = [this] { Button3Click(); };
  SetCloseButtons(Button3);

  LDBDatabase1 = Own<ldb::TLDBDatabase>();
  LDBQuery1 = Own<ldb::TLDBQuery>();
  ADOConnection1 = Own<ado::TADOConnection>();
  ADOConnection1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(ADOConnection1);
  DataSource1 = Own<data::TDataSource>(Query1);
  // A null field means that the record or the whole dataset changed, not a single value, and only
  // then can the row count differ.
  DataSource1->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource1DataChange();
  };
  DBGrid1->SetDataSource(DataSource1);

  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void Tview_report::FormCreate() {
  shell::SetUpControlDatabase(*LDBDatabase1);
  try {
    // This only stores the string; the host is first contacted when Button1Click opens the query.
    ADOConnection1->SetConnectionString(shell::ReadHostConnectionString(*LDBQuery1));
  } catch (const std::exception&) {
    vcl::ShowMessage(kViewCannotConnectMessage);
  }
  Button2->SetEnabled(false);
}

void Tview_report::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  ADOConnection1->Close();
  LDBDatabase1->Close();
  action = vcl::caFree;
}

void Tview_report::Button1Click() {
  try {
    // Add appends lines, so the text of an earlier click has to be cleared before the statement is
    // built again.
    Query1->Close();
    Query1->SQL().Clear();
    Query1->SQL().Add(" select serv_no, cust_name, process, fini_date, total  from send_report ");
    Query1->SQL().Add(" Where process < :pprocess ");
    Query1->SQL().Add(" order by serv_no ");
    Query1->ParamByName("pprocess").SetAsInteger(kViewFinishedProcess);
    Query1->Open();
  } catch (const std::exception&) {
    vcl::ShowMessage(kViewCannotConnectMessage);
  }
}

// RecordCount is asked only of an open query.
void Tview_report::DataSource1DataChange() { Button2->SetEnabled(Query1->Active() && Query1->RecordCount() > 0); }

void Tview_report::Button3Click() { Close(); }
