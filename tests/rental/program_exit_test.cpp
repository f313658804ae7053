// Ending the program with work unfinished in its windows: each window is
// asked as its own close box asks it; one that cannot close yet keeps the
// program open and comes to the front, and nothing is left half-written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "registers/ref_brand.h"
#include "registers/register_forms.h"
#include "shell/main.h"
#include "shell/program.h"
#include "shell/ref_sys_sql.h"
#include "tests/rental/rent_window_fixture.h"
#include "trade/mobile.h"
#include "trade/trade_forms.h"

namespace rental_test {
namespace {

using ::testing::ElementsAre;

constexpr char kExitQuestion[] = "ต้องการเลิกการทำงาน ?";
constexpr char kDropChange[] = "ข้อมูลที่แก้ไขยังไม่ได้บันทึก ต้องการยกเลิกการแก้ไข และปิดหน้าต่างนี้ หรือไม่ ?";
constexpr char kBackupReminderEnd[] = "< นี่เป็นข้อความเตือน ไม่ใช่เป็นการสำรองข้อมูล > ";

class ProgramExitTest : public RentWindowTest {
 protected:
  void SetUp() override {
    RentWindowTest::SetUp();
    if (IsSkipped()) return;
    registers::RegisterRegisterForms(driver.App());
    trade::RegisterTradeForms(driver.App());
    // Started outside a working folder: the start-up stops at its first
    // settings file, which the exit does not need.
    main = &shell::StartProgram(driver.App());
    driver.App().Run();
    Language = "0";
    MobileOpen = false;
    driver.ClearDialogs();
  }

  // "เลิกการทำงาน ( EXIT )" answered Yes.
  void ExitThroughTheMenu() {
    driver.AnswerYes();
    driver.ClickMenu(*main, {"เริ่ม / เลิก", "เลิกการทำงาน ( EXIT )"});
  }
  bool Ended() { return driver.App().Terminated(); }
  // The rows of a table, as one text to compare before and after.
  std::string Rows(const std::string& table) {
    ado::TADOConnection connection;
    connection.SetConnectionString(ConnectionString());
    ado::TADOQuery query;
    query.SetConnection(&connection);
    query.SQL().Add("select * from " + table);
    query.Open();
    std::string rows;
    for (; !query.Eof(); query.Next()) {
      for (const data::TField* field : query.Fields()) rows += field->AsString() + "|";
      rows += "\n";
    }
    return rows;
  }
  std::size_t Count(const std::string& table) {
    const std::string rows = Rows(table);
    return static_cast<std::size_t>(std::count(rows.begin(), rows.end(), '\n'));
  }

  TMAIN* main = nullptr;
};

TEST_P(ProgramExitTest, ARentVoucherWithALineKeepsTheProgramOpenAndComesToTheFront) {
  TRent_New& rent = OpenWindow();
  driver.AnswerInput("000001");
  LoadCustomer(rent);
  ChoosePeriod(rent, 1, 0, 1);
  ChooseItem(rent, kTent, "L1");
  ASSERT_EQ(Lines().size(), 1u);
  // A register opened after it, with nothing unfinished, closes first.
  driver.Open<TRef_Brand>();
  driver.ClearDialogs();

  ExitThroughTheMenu();

  EXPECT_THAT(driver.DialogTexts(),
              ElementsAre(kExitQuestion, "ยังปิดหน้าต่างนี้ไม่ได้ กรุณากด \"(+) จบการยืม\" ก่อน"));
  EXPECT_FALSE(Ended());
  EXPECT_TRUE(main->Visible());
  EXPECT_EQ(driver.App().FindForm("TRef_Brand"), nullptr);
  EXPECT_EQ(driver.App().ActiveForm(), &rent);
  EXPECT_EQ(rent.DBGrid1->RowCount(), 1);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].F_END, "1");

  // The main window's close box asks the same way.
  driver.ClearDialogs();
  driver.AnswerYes();
  driver.Close(*main);
  EXPECT_FALSE(Ended());
  EXPECT_EQ(driver.App().ActiveForm(), &rent);
}

// A register or a settings window being edited asks whether to drop the
// change: No keeps the program open on that window; Yes drops it, each
// window in turn, and the program ends. The tables keep their rows.
TEST_P(ProgramExitTest, AnEditedRegisterOrSettingsWindowAsksToDropTheChange) {
  const std::function<vcl::TForm&()> editBrand = [this]() -> vcl::TForm& {
    TRef_Brand& window = driver.Open<TRef_Brand>();
    driver.Click(*window.SpeedButton1);
    driver.Type(*window.Edit1, "Pentax");
    return window;
  };
  const std::function<vcl::TForm&()> editNumbering = [this]() -> vcl::TForm& {
    TRef_Sys_Sql& window = driver.Open<TRef_Sys_Sql>();
    driver.Click(*window.SpeedButton3);
    driver.Type(*window.Edit17, "QTN");
    return window;
  };
  const std::string brands = Rows("brand");
  const std::string settings = Rows("keldasys");
  for (const auto& startEditing : {editBrand, editNumbering}) {
    vcl::TForm& window = startEditing();
    driver.ClearDialogs();
    driver.AnswerYes();
    driver.AnswerNo();
    driver.ClickMenu(*main, {"เริ่ม / เลิก", "เลิกการทำงาน ( EXIT )"});
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(kExitQuestion, kDropChange)) << window.ClassName();
    EXPECT_FALSE(Ended());
    EXPECT_EQ(driver.App().ActiveForm(), &window);
    EXPECT_TRUE(window.Visible());
    driver.AnswerYes();
    driver.Close(window);
  }

  editBrand();
  editNumbering();
  driver.ClearDialogs();
  driver.AnswerYes();
  driver.AnswerYes();
  driver.AnswerYes();
  driver.ClickMenu(*main, {"เริ่ม / เลิก", "เลิกการทำงาน ( EXIT )"});
  ASSERT_EQ(driver.DialogTexts().size(), 4u);
  EXPECT_EQ(driver.DialogTexts()[1], kDropChange);
  EXPECT_EQ(driver.DialogTexts()[2], kDropChange);
  EXPECT_THAT(driver.DialogTexts()[3], ::testing::EndsWith(kBackupReminderEnd));
  EXPECT_TRUE(Ended());
  EXPECT_EQ(Rows("brand"), brands);
  EXPECT_EQ(Rows("keldasys"), settings);
}

// A sale with its line panel open names the buttons that finish the line;
// the document keeps its header and no half-entered line.
TEST_P(ProgramExitTest, ASaleWithALineBeingEnteredKeepsTheProgramOpen) {
  Exec("insert into sale (sale_no, sale_name) values ('S01', 'สมหญิง')");
  UserStaffName = "สมหญิง";
  DocumentKind = 1;
  Tmobile& sale = driver.Open<Tmobile>();
  driver.Click(*sale.SpeedButton1);
  driver.Type(*sale.Edit2, kCustomer);
  driver.PressEnter();
  driver.Select(*sale.ComboBox1, "30 ว.");
  driver.AnswerInput("000001");
  driver.Click(*sale.Button88);
  driver.Click(*sale.BitBtn1);
  driver.Type(*sale.MaskEdit1, kChair);
  driver.PressEnter();
  driver.ClearDialogs();

  ExitThroughTheMenu();

  EXPECT_THAT(driver.DialogTexts(),
              ElementsAre(kExitQuestion, "ยังปิดหน้าต่างนี้ไม่ได้ กรุณากด \"ตกลง\" หรือ \"จบ/ยกเลิก\" ก่อน"));
  EXPECT_FALSE(Ended());
  EXPECT_EQ(driver.App().ActiveForm(), &sale);
  EXPECT_EQ(Count("invoice"), 1u);
  EXPECT_EQ(Count("invoice1"), 0u);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ProgramExitTest);

}  // namespace
}  // namespace rental_test
