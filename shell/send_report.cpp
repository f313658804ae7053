/*
 * Lists the service jobs that are not yet finished and copies that list to a table on a second
 * database, the host. Query1 reads the jobs through Database1 and feeds both the grid, by way of
 * DataSource1, and the upload loop, which writes them through Query2 on ADOConnection1. The upload
 * button opens only when the list is open and has rows, so listing has to come before uploading.
 * The connection text for the host is fetched when the window is created, but the host itself is
 * opened only after the user confirms the upload.
 */
#include "shell/send_report.h"

#include <exception>

#include "common/globals.h"
#include "platform/data/field.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/form_builder.h"
#include "shell/host_report.h"

namespace {

constexpr const char* kCannotConnectMessage = "ไม่สามารถ Connect Host ได้ ...";
constexpr const char* kCannotConnectOnUploadMessage = "ไม่สามารถ Connect Host ได้...";
constexpr const char* kUploadQuestion = "ต้องการ Up Load  ข้อมูลขึ้น HOST ?";
constexpr const char* kNotDoneMessage = "ไม่ดำเนินการ...";
constexpr const char* kDoneMessage = "ดำเนินการเรียบร้อยแล้ว...";
constexpr const char* kFailedMessage = "ไม่สามารถดำเนินการได้...";
// Jobs from this status on are finished and not reported.
constexpr int kFinishedProcess = 4;

}  // namespace

Tsend_report::Tsend_report(vcl::TComponent* owner) : vcl::TForm(owner) {
  SetCaption("ส่ง Report ขี้น  HOST");
  SetPosition(vcl::poMainFormCenter);
  SetClientWidth(600);
  SetClientHeight(440);
  DBGrid1 = Create<vcl::TDBGrid>(this, "DBGrid1");
  DBGrid1->SetBounds(8, 8, 584, 340);
  DBGrid1->SetReadOnly(true);
  shell::AddServiceJobColumns(*DBGrid1);
  ProgressBar1 = Create<vcl::TProgressBar>(this, "ProgressBar1");
  ProgressBar1->SetBounds(8, 356, 584, 16);
  Button1 = NewButton(*this, this, "Button1", "ประมวลผล", 8, 390, 120, 30);
  Button1->OnClick = [this] { Button1Click(); };
  Button3 = NewButton(*this, this, "Button3", "ส่งขึ้น HOST", 136, 390, 120, 30);
  Button3->OnClick = [this] { Button3Click(); };
  Button2 = NewButton(*this, this, "Button2", "เลิก", 472, 390, 120, 30);
  Button2->OnClick = [this] { Button2Click(); };
  SetCloseButtons(Button2);

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  DataSource1 = Own<data::TDataSource>(Query1);
  // A null field means that the record or the whole data set changed, not a single value. Only
  // then can the number of rows be different, so changes to one field are passed over.
  DataSource1->OnDataChange = [this](data::TField* field) {
    if (field == nullptr) DataSource1DataChange();
  };
  DBGrid1->SetDataSource(DataSource1);
  LDBDatabase1 = Own<ldb::TLDBDatabase>();
  LDBQuery1 = Own<ldb::TLDBQuery>();
  ADOConnection1 = Own<ado::TADOConnection>();
  ADOConnection1->SetLoginPrompt(false);
  Query2 = Own<ado::TADOQuery>();
  Query2->SetConnection(ADOConnection1);

  OnCreate = [this] { FormCreate(); };
  OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
}

void Tsend_report::FormCreate() {
  Database1->SetConnectionString(BusinessConnectionString);
  shell::SetUpControlDatabase(*LDBDatabase1);
  // A failure to read the host's connection text is reported but does not stop the window from
  // opening; the job list depends only on the business database.
  try {
    ADOConnection1->SetConnectionString(shell::ReadHostConnectionString(*LDBQuery1));
  } catch (const std::exception&) {
    vcl::ShowMessage(kCannotConnectMessage);
  }
  // There is no list yet. DataSource1DataChange opens the button once Button1Click has fetched
  // some rows.
  Button3->SetEnabled(false);
}

void Tsend_report::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  Database1->Close();
  LDBDatabase1->Close();
  ADOConnection1->Close();
  action = vcl::caFree;
}

// Can be pressed repeatedly, since the query is closed and built anew each time. A job with
// process 3 is listed and one with 4 is not; a job whose process is null is left out too, because
// the comparison is not true for it.
void Tsend_report::Button1Click() {
  Query1->Close();
  Query1->SQL().Clear();
  Query1->SQL().Add(" select serv_no, cust_name, process, fini_date, total  from service ");
  Query1->SQL().Add(" Where process < :pprocess ");
  Query1->SQL().Add(" order by serv_no ");
  Query1->ParamByName("pprocess").SetAsInteger(kFinishedProcess);
  Query1->Open();
}

// Active is tested first, so the rows are counted only while the query is open. An empty result
// keeps the button disabled.
void Tsend_report::DataSource1DataChange() { Button3->SetEnabled(Query1->Active() && Query1->RecordCount() > 0); }

void Tsend_report::Button3Click() {
  if (!vcl::Confirm(kUploadQuestion)) {
    vcl::ShowMessage(kNotDoneMessage);
    return;
  }
  // The connection is opened outside Upload, so a host that cannot be reached gets its own message
  // and no transaction has been started yet.
  try {
    ADOConnection1->Open();
  } catch (const std::exception&) {
    vcl::ShowMessage(kCannotConnectOnUploadMessage);
    return;
  }
  Upload();
}

// The delete and the inserts belong to one transaction, so after a rollback the host has its
// previous rows again and not a partial list.
void Tsend_report::Upload() {
  try {
    ADOConnection1->BeginTrans();
    Query2->Close();
    Query2->SQL().Clear();
    Query2->SQL().Add(" delete from send_report ");
    Query2->ExecSQL();
    // The insert text is set once, before the loop. Each pass only refills the five parameters, so
    // all of them must be set for every row or a value from the row before would be sent again.
    Query2->SQL().Clear();
    Query2->SQL().Add(" insert into send_report ");
    Query2->SQL().Add(" (serv_no, cust_name, process, fini_date, total) ");
    Query2->SQL().Add(" values ");
    Query2->SQL().Add(" (:pserv_no, :pcust_name, :pprocess, :pfini_date, :ptotal) ");
    // The bar advances one step for each job: with 8 jobs the maximum is 8 and the last insert
    // fills it.
    ProgressBar1->SetMax(Query1->RecordCount());
    int row = 0;
    // The loop moves the cursor of the query the grid shows. Detaching the controls keeps the grid
    // from following every row, and both ways out of the method attach them again.
    Query1->DisableControls();
    for (Query1->First(); !Query1->Eof(); Query1->Next()) {
      Query2->ParamByName("pserv_no").SetAsString(Query1->FieldByName("serv_no")->AsString());
      Query2->ParamByName("pcust_name").SetAsString(Query1->FieldByName("cust_name")->AsString());
      Query2->ParamByName("pprocess").SetAsInteger(Query1->FieldByName("process")->AsInteger());
      Query2->ParamByName("pfini_date").SetAsString(Query1->FieldByName("fini_date")->AsString());
      Query2->ParamByName("ptotal").SetAsFloat(Query1->FieldByName("total")->AsFloat());
      Query2->ExecSQL();
      ProgressBar1->SetPosition(++row);
    }
    Query1->EnableControls();
    ADOConnection1->CommitTrans();
  } catch (const std::exception&) {
    Query1->EnableControls();
    // The exception may come from BeginTrans itself, in which case there is no transaction to roll
    // back.
    if (ADOConnection1->InTransaction()) ADOConnection1->RollbackTrans();
    vcl::ShowMessage(kFailedMessage);
    return;
  }
  vcl::ShowMessage(kDoneMessage);
  // The message waits for the user, so the bar stays full until it is dismissed and is then
  // cleared for the next upload.
  ProgressBar1->SetPosition(0);
}

void Tsend_report::Button2Click() { Close(); }
