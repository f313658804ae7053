// The host windows: the service jobs uploaded to a host database and read
// back from it, and the host connection window. The host is a second
// database of the test's kind, which the control database's `provider_report`
// row names.

#include <gtest/gtest.h>

#include "common/globals.h"
#include "platform/ado/ado_connection.h"
#include "shell/admin_report.h"
#include "shell/send_report.h"
#include "shell/view_report.h"
#include "tests/shell/settings_window_fixture.h"
#include "tests/support/table_rows.h"

namespace shelltest {
namespace {

using Strings = std::vector<std::string>;

// The messages about an unreachable host differ in blanks and letter case from window to window.
// The others are therefore spelled out where they are checked and cannot be replaced by this one.
constexpr const char* kCannotConnectHost = "ไม่สามารถ Connect Host ได้ ...";

// Works with two databases of the same kind: the business database with its jobs in service, and a
// host with a send_report table. The control database is rewritten to name both, which is how the
// windows find the host, while the fixture's two connections only prepare and check the data. The
// host starts with a job of another branch, so a test can tell replaced content from added content
// and an untouched host from an emptied one.
class HostReportTest : public SettingsWindowTest {
 protected:
  void SetUp() override {
    SettingsWindowTest::SetUp();
    // Otherwise a host database would be created for a test that the base has already skipped.
    if (IsSkipped()) return;
    std::string reason;
    host_ = testsupport::CreateBusinessDatabase(DatabaseKind(), reason);
    hostConnection.SetLoginPrompt(false);
    hostConnection.SetConnectionString(host_->ConnectionString());
    program->WriteControlDatabase(DatabaseKind(), ConnectionString(), host_->ConnectionString());
    // The primary key is what refuses a second job under the same number, which one of the failing
    // uploads depends on.
    hostConnection.Execute(
        "create table send_report (serv_no varchar(11) primary key, cust_name varchar(50), process integer, "
        "fini_date varchar(10), total double precision)");
    InsertHostJob("OTHER000001", "สาขาอื่น", 1, "01/12/2569", 10);
    business.SetLoginPrompt(false);
    business.SetConnectionString(ConnectionString());
    // Of the process values 0, 2, 4 and 5, only 0 and 2 count as unfinished. Number 3 is inserted
    // before number 1, so the expected order does not follow from the order of insertion, and the
    // apostrophe would break a statement that pasted the name in without escaping it.
    InsertJob("SRV10000003", "ลูกค้า O'Neil", 2, "05/12/2569", 1250.5);
    InsertJob("SRV10000001", "สมชาย", 0, "", 300);
    InsertJob("SRV10000002", "เสร็จแล้ว", 4, "01/12/2569", 999);
    InsertJob("SRV10000004", "ส่งคืนแล้ว", 5, "02/12/2569", 50);
  }
  void TearDown() override {
    SettingsWindowTest::TearDown();
    // The host connection is closed before the database object is released. Left to the
    // destructors, the order would be the reverse, because host_ is declared after the connection
    // and so destroyed first. This also runs after a skip, when host_ is null and the reset does
    // nothing.
    hostConnection.Close();
    host_.reset();
  }

  void InsertJob(const char* number, const char* customer, int process, const char* finished, double total) {
    testsupport::InsertRow(business, "service",
                           {{"serv_no", number}, {"cust_name", customer}, {"process", process},
                            {"fini_date", finished}, {"total", total}});
  }
  void InsertHostJob(const char* number, const char* customer, int process, const char* finished, double total) {
    testsupport::InsertRow(hostConnection, "send_report",
                           {{"serv_no", number}, {"cust_name", customer}, {"process", process},
                            {"fini_date", finished}, {"total", total}});
  }
  // Builds the rows in the same form as GridRows, so that one list of expected jobs serves for the
  // grid and for the host.
  Strings HostJobs() {
    Strings rows;
    const Strings numbers = testsupport::QueryColumn(hostConnection, "select serv_no from send_report order by serv_no");
    for (const std::string& number : numbers) {
      std::string row = number;
      for (const char* column : {"cust_name", "process", "fini_date", "total"}) {
        row += " | " + testsupport::QueryText(hostConnection, std::string("select ") + column +
                                                                  " from send_report where serv_no = '" + number + "'");
      }
      rows.push_back(row);
    }
    return rows;
  }
  static Strings GridRows(vcl::TDBGrid& grid) {
    Strings rows;
    for (int row = 1; row <= grid.RowCount(); ++row) {
      std::string text;
      // An empty cell after the first still gets its separator, which is why a job without a
      // finishing date reads "0 |  | 300".
      for (const std::string& cell : grid.RowTexts(row)) text += (text.empty() ? "" : " | ") + cell;
      rows.push_back(text);
    }
    return rows;
  }
  Tsend_report& OpenSendReport() {
    auto& window = Driver().Open<Tsend_report>();
    // The text after the check is evaluated only when it fails, and then there is at least one
    // dialog for front() to return.
    EXPECT_TRUE(Driver().Dialogs().empty()) << Driver().DialogTexts().front();
    return window;
  }

  ado::TADOConnection business;
  ado::TADOConnection hostConnection;

 private:
  std::unique_ptr<testsupport::BusinessDatabase> host_;
};

const Strings kUnfinishedJobs = {"SRV10000001 | สมชาย | 0 |  | 300", "SRV10000003 | ลูกค้า O'Neil | 2 | 05/12/2569 | 1250.5"};

TEST_P(HostReportTest, ListsTheUnfinishedJobsAndUploadsThemInPlaceOfTheHostsContent) {
  Tsend_report& window = OpenSendReport();
  EXPECT_EQ(window.Caption(), "ส่ง Report ขี้น  HOST");
  // Uploading with Button3 becomes possible only after Button1 has listed at least one job.
  EXPECT_FALSE(window.Button3->Enabled());
  Driver().Click(*window.Button1);
  EXPECT_EQ(GridRows(*window.DBGrid1), kUnfinishedJobs);
  EXPECT_TRUE(window.Button3->Enabled());

  Driver().AnswerYes();
  Driver().Click(*window.Button3);
  EXPECT_EQ(Driver().DialogTexts(), (Strings{"ต้องการ Up Load  ข้อมูลขึ้น HOST ?", "ดำเนินการเรียบร้อยแล้ว..."}));
  // The other branch's job is missing from the expected rows: the upload replaces the host's
  // content and does not add to it.
  EXPECT_EQ(HostJobs(), kUnfinishedJobs);
  // The range equals the two uploaded jobs, and the position is back at 0 when the upload is done.
  EXPECT_EQ(window.ProgressBar1->Max(), 2);
  EXPECT_EQ(window.ProgressBar1->Position(), 0);
}

TEST_P(HostReportTest, AnEmptyListCannotBeUploaded) {
  // Process 9 is not listed either, so no job is left to show.
  business.Execute("update service set process = 9");
  Tsend_report& window = OpenSendReport();
  Driver().Click(*window.Button1);
  EXPECT_EQ(window.DBGrid1->RowCount(), 0);
  EXPECT_FALSE(window.Button3->Enabled());
}

TEST_P(HostReportTest, AnUploadNotWantedOrFailingLeavesTheHostAsItWas) {
  struct Case {
    const char* name;
    bool answer;
    // Runs when the window is open but nothing is listed yet, so it can spoil that window's own
    // connection or add a job that the list then picks up.
    std::function<void(Tsend_report&)> prepare;
    const char* message;
  };
  // The duplicate job stays in the business database once it is inserted, so a case placed after
  // that one would list it too.
  const Case cases[] = {
      {"answered No", false, [](Tsend_report&) {}, "ไม่ดำเนินการ..."},
      {"host unreachable", true, [](Tsend_report& w) { w.ADOConnection1->SetConnectionString(""); },
       "ไม่สามารถ Connect Host ได้..."},
      {"two jobs under one number", true,
       [this](Tsend_report&) { InsertJob("SRV10000001", "ซ้ำ", 1, "", 1); },
       "ไม่สามารถดำเนินการได้..."},
  };
  const Strings hostBefore = HostJobs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tsend_report& window = OpenSendReport();
    c.prepare(window);
    Driver().Click(*window.Button1);
    Driver().AnswerNextDialog(c.answer ? vcl::mrYes : vcl::mrNo);
    Driver().Click(*window.Button3);
    // Text 0 is the question and text 1 the outcome; the next line needs both.
    ASSERT_EQ(Driver().DialogTexts().size(), 2u);
    EXPECT_EQ(Driver().DialogTexts()[1], c.message);
    // The job of the other branch must still be there, even when the upload breaks off at a number
    // that is already taken.
    EXPECT_EQ(HostJobs(), hostBefore);
    Driver().Click(*window.Button2);
    // OpenSendReport expects that no dialog is recorded, so the next round has to begin with an
    // empty record.
    Driver().ClearDialogs();
  }
}

TEST_P(HostReportTest, TheViewListsTheHostsUnfinishedJobs) {
  // The host now holds a finished and an unfinished job, so the single expected row shows that the
  // view filters by process.
  InsertHostJob("OTHER000000", "ปิดงานแล้ว", 4, "", 1);
  auto& window = Driver().Open<Tview_report>();
  EXPECT_TRUE(Driver().Dialogs().empty()) << Driver().DialogTexts().front();
  EXPECT_FALSE(window.Button2->Enabled());
  Driver().Click(*window.Button1);
  EXPECT_EQ(GridRows(*window.DBGrid1), Strings{"OTHER000001 | สาขาอื่น | 1 | 01/12/2569 | 10"});
  EXPECT_TRUE(window.Button2->Enabled());
  Driver().Click(*window.Button3);
  EXPECT_EQ(Driver().App().FindForm("Tview_report"), nullptr);
}

TEST_P(HostReportTest, WithoutTheControlDatabaseTheUploadWindowHasNoHost) {
  // The host's connection string is kept in this file. The message must appear on opening, before
  // any button is clicked.
  program->RemoveFile("data/data_control.ldb");
  auto& window = Driver().Open<Tsend_report>();
  EXPECT_EQ(Driver().DialogTexts(), Strings{kCannotConnectHost});
  EXPECT_FALSE(window.Button3->Enabled());
}

TEST_P(HostReportTest, AHostThatCannotBeReachedIsReportedByTheView) {
  // The driver name is not installed, so connecting fails in the ODBC layer and needs no server to
  // refuse it.
  program->WriteControlDatabase(DatabaseKind(), ConnectionString(), "DRIVER=NoSuchOdbcDriver;Database=x;");
  auto& window = Driver().Open<Tview_report>();
  Driver().Click(*window.Button1);
  EXPECT_EQ(Driver().DialogTexts(), Strings{"ไม่สามารถ Connect HOST ได้ ..."});
  EXPECT_EQ(window.DBGrid1->RowCount(), 0);
}

// The connection window shows the host's string from the control database,
// edits it and saves it there, where the next window finds it.
TEST_P(HostReportTest, TheConnectionWindowEditsTheStringAndSavesItInTheControlDatabase) {
  auto& window = Driver().Open<Tadmin_report>();
  EXPECT_TRUE(Driver().Dialogs().empty()) << Driver().DialogTexts().front();
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
  EXPECT_EQ(window.Edit1->Text(), hostConnection.ConnectionString());
  EXPECT_TRUE(window.Edit1->ReadOnly());

  const std::string edited = "DRIVER=PostgreSQL Unicode;SERVER=host;DATABASE=report;";
  Driver().AnswerInput(edited);
  Driver().Click(*window.Button3);
  EXPECT_EQ(window.Edit1->Text(), edited);
  EXPECT_EQ(Driver().DialogTexts().back(), "Connection String : " + edited);

  Driver().ClearDialogs();
  // Cancelling the input must keep the string edited before, not blank it or bring back the stored
  // one.
  Driver().AnswerCancel();
  Driver().Click(*window.Button3);
  EXPECT_EQ(window.Edit1->Text(), edited);

  Driver().ClearDialogs();
  Driver().Click(*window.Button4);
  EXPECT_EQ(Driver().DialogTexts(), Strings{"ไม่มีการแก้ไขข้อมูล..."});
  // The box was read-only when the window opened; from here on the string can be typed straight
  // into it.
  EXPECT_FALSE(window.Edit1->ReadOnly());

  Driver().ClearDialogs();
  Driver().Click(*window.Button2);
  ASSERT_EQ(Driver().DialogTexts().size(), 2u);
  EXPECT_EQ(Driver().DialogTexts()[0], "โปรแกรมจะปิดตัวเอง เพื่อ RESET ระบบใหม่...");
  // Only the beginning of this message is compared.
  EXPECT_EQ(Driver().DialogTexts()[1].rfind("เมื่อ ติดตั้งระบบเสร็จ", 0), 0u);
  // The form is gone after saving, so the window reference must not be used any more.
  EXPECT_EQ(Driver().App().FindForm("Tadmin_report"), nullptr);
  EXPECT_FALSE(Driver().App().Terminated()) << "the program itself keeps running";

  Driver().ClearDialogs();
  auto& again = Driver().Open<Tadmin_report>();
  // A newly opened window reads the string again, so finding the edited one shows that it reached
  // the control database and was not just held by the first window.
  EXPECT_EQ(again.Edit1->Text(), edited);
  Driver().Click(*again.Button1);
  EXPECT_EQ(Driver().App().FindForm("Tadmin_report"), nullptr);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(HostReportTest);

}  // namespace
}  // namespace shelltest
