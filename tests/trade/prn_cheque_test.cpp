// The cheque tool as the user works it: the amount in words as it is typed,
// the two layouts of a cheque with its crossing, the struck or-bearer words
// and the date in boxes or as one text, at the installation's print position.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/thai_date.h"
#include "platform/report/output.h"
#include "tests/support/long_texts.h"
#include "tests/support/page_faults.h"
#include "tests/support/printout_pdf.h"
#include "tests/trade/trade_database.h"
#include "trade/prn_cheque.h"

namespace trade_test {
namespace {

// Keeps the pages of every report previewed.
class PreviewedPages : public report::ReportOutput {
 public:
  void ShowPreview(report::TQuickRep& report) override {
    layouts.push_back(report.ClassName());
    pages = report.Pages();
  }
  void SendToPrinter(report::TQuickRep& report) override { pages = report.Pages(); }
  std::vector<std::string> layouts;
  std::vector<report::Page> pages;
};

class ChequeToolTest : public TradeDatabaseTest {
 protected:
  void SetUp() override {
    TradeDatabaseTest::SetUp();
    if (IsSkipped()) return;
    SetOffice("cheque_top", 5.0);
    SetOffice("cheque_left", 10.0);
  }

  // Opened as its menu item opens it, by class name.
  Tprn_cheque& OpenTool() {
    auto* tool = dynamic_cast<Tprn_cheque*>(driver.App().CreateForm("Tprn_cheque"));
    EXPECT_NE(tool, nullptr);
    tool->Show();
    return *tool;
  }

  // 15,500.35 to "บริษัท รับเงิน จำกัด" on 29 December 2016, crossed "Payee Only",
  // the or-bearer words struck, the date style as given.
  Tprn_cheque& FillCheque(int dateStyle) {
    Tprn_cheque& tool = OpenTool();
    driver.Select(*tool.RadioGroup1, 3);
    driver.Select(*tool.RadioGroup2, 1);
    driver.Select(*tool.RadioGroup4, dateStyle);
    driver.PickDate(*tool.DateTimePicker1, data::EncodeDate(2016, 12, 29));
    driver.Type(*tool.Edit1, "บริษัท รับเงิน จำกัด");
    driver.PressEnter();
    driver.Type(*tool.Edit2, "15500.35");
    driver.PressEnter();
    return tool;
  }

  const report::PageText& Text(const std::string& component) {
    const report::PageText* text = page().FindText(component);
    if (text == nullptr) throw std::runtime_error(component + " printed nothing");
    return *text;
  }
  const report::Page& page() { return output->pages.at(0); }

  std::shared_ptr<PreviewedPages> output = std::make_shared<PreviewedPages>();
  report::ScopedReportOutput installed{output};
};

TEST_P(ChequeToolTest, WritesTheAmountInWordsAsItIsTyped) {
  Tprn_cheque& tool = OpenTool();
  EXPECT_EQ(tool.Edit2->Text(), "1000000");
  EXPECT_EQ(tool.DateTimePicker1->Date(), data::EncodeDate(2024, 1, 10));
  driver.Focus(*tool.Edit2);
  driver.PressEnter();
  EXPECT_EQ(tool.Label4->Caption(), "หนึ่งล้าน บาทถ้วน");
  // Leaving the field refreshes the words too.
  driver.Type(*tool.Edit2, "250.50");
  driver.Focus(*tool.Edit1);
  EXPECT_EQ(tool.Label4->Caption(), " สองร้อยห้าสิบบาท ห้าสิบสตางค์ ");
  // Enter on an amount with a separator tells the user and keeps the words.
  driver.Type(*tool.Edit2, "2,500");
  driver.PressEnter();
  EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{"จำนวนเงิน ต้องเป็นตัวเลขเท่านั้น ไม่ต้องใส่ลูกน้ำ"});
  EXPECT_EQ(tool.Label4->Caption(), " สองร้อยห้าสิบบาท ห้าสิบสตางค์ ");
}

TEST_P(ChequeToolTest, AnAmountThatCannotBeWrittenIsRefusedWithAMessage) {
  struct Case {
    const char* amount;
    const char* message;
  };
  for (const Case c : {Case{"1,000", "จำนวนเงิน ต้องเป็นตัวเลขเท่านั้น ไม่ต้องใส่ลูกน้ำ"},
                       Case{"1000000000", "จำนวนเงิน ต้องไม่เกิน 999,999,999.99 บาท"}}) {
    SCOPED_TRACE(c.amount);
    driver.ClearDialogs();
    Tprn_cheque& tool = OpenTool();
    driver.Type(*tool.Edit2, c.amount);
    driver.Click(*tool.Button2);
    EXPECT_EQ(driver.DialogTexts(), std::vector<std::string>{c.message});
    EXPECT_TRUE(output->layouts.empty());
    // The words still say the last amount that could be written.
    EXPECT_EQ(tool.Label4->Caption(), "หนิ่งล้านบาทถ้วน");
    tool.Close();
  }
}

TEST_P(ChequeToolTest, TheUprightChequeWritesTheDateInItsBoxes) {
  Tprn_cheque& tool = FillCheque(1);
  driver.Click(*tool.Button2);
  ASSERT_EQ(output->layouts, std::vector<std::string>{"TPrnChequeUpright"});
  EXPECT_NEAR(page().width, 225.3, 0.01);
  EXPECT_NEAR(page().height, 98.6, 0.01);
  std::string boxes;
  for (const char* box :
       {"QRLabel2", "QRLabel6", "QRLabel7", "QRLabel8", "QRLabel9", "QRLabel10", "QRLabel11", "QRLabel12"})
    boxes += Text(box).text;
  EXPECT_EQ(boxes, "29122559");
  EXPECT_FALSE(page().Printed("QRLabel27"));
  EXPECT_EQ(Text("QRLabel3").text, "บริษัท รับเงิน จำกัด");
  EXPECT_EQ(Text("QRLabel4").text, "*** หนึ่งหมื่นห้าพัน ห้าร้อยบาท สามสิบห้าสตางค์ ***");
  EXPECT_EQ(Text("QRLabel5").text, "***15,500.35***");
  // The crossing words between the two lines, 5 mm down and 10 mm right of
  // the paper's corner as the installation sets it.
  EXPECT_EQ(Text("QRLabel1").text, "A/C PAYEE ONLY");
  std::vector<double> lineTops;
  for (const report::PageLine& line : page().lines)
    if (line.component == "QRShape1") lineTops.push_back(line.y1);
  ASSERT_EQ(lineTops.size(), 2u);
  EXPECT_NEAR(lineTops[0], 5 + 2.9, 0.3);
  EXPECT_NEAR(lineTops[1], 5 + 2.9 + 9.3, 0.3);
  EXPECT_EQ(Text("QRLabel13").text, "/  /  /  /  /  / ");
  EXPECT_NEAR(Text("QRLabel13").clip.top, 5 + 21.2, 0.01);
  EXPECT_NEAR(Text("QRLabel13").clip.left, 10 + 151.1, 0.01);
  EXPECT_NEAR(Text("QRLabel2").clip.left, 10 + 119.6, 0.01);
}

TEST_P(ChequeToolTest, TheSidewaysChequeWritesTheDateAsOneText) {
  Tprn_cheque& tool = FillCheque(0);
  driver.Select(*tool.RadioGroup3, 1);  // the or-bearer words stand high
  driver.Click(*tool.Button3);
  ASSERT_EQ(output->layouts, std::vector<std::string>{"TPrnChequeSideways"});
  // The envelope turned.
  EXPECT_NEAR(page().width, 225.4, 0.01);
  EXPECT_NEAR(page().height, 98.4, 0.01);
  EXPECT_EQ(Text("QRLabel28").text, "29/12/2559");
  EXPECT_NEAR(Text("QRLabel28").clip.top, 5 + 2.1, 0.01);
  EXPECT_NEAR(Text("QRLabel28").clip.left, 10 + 134.9, 0.01);
  for (const char* box : {"QRLabel16", "QRLabel19", "QRLabel25"}) EXPECT_FALSE(page().Printed(box)) << box;
  EXPECT_EQ(Text("QRLabel14").text, "A/C PAYEE ONLY");
  EXPECT_NEAR(Text("QRLabel26").clip.top, 5 + 16.9, 0.01);
  EXPECT_NEAR(Text("QRLabel18").clip.top, 5 + 36.0, 0.01);
  EXPECT_EQ(Text("QRLabel18").text, "***15,500.35***");
}

TEST_P(ChequeToolTest, PrintsTheCrossingAndTheStrikeAsChosen) {
  struct Case {
    int crossing;
    int strike;
    int lines;
    const char* words;
  };
  for (const Case c : {Case{0, 0, 0, ""}, Case{1, 1, 2, ""}, Case{2, 0, 2, "&CO"}, Case{3, 1, 2, "A/C PAYEE ONLY"}}) {
    SCOPED_TRACE(c.crossing);
    Tprn_cheque& tool = OpenTool();
    driver.Select(*tool.RadioGroup1, c.crossing);
    driver.Select(*tool.RadioGroup2, c.strike);
    driver.Click(*tool.Button2);
    int lines = 0;
    for (const report::PageLine& line : page().lines) lines += line.component == "QRShape1";
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(page().Printed("QRLabel1"), *c.words != '\0');
    if (*c.words != '\0') {
      EXPECT_EQ(Text("QRLabel1").text, c.words);
    }
    EXPECT_EQ(page().Printed("QRLabel13"), c.strike == 1);
    tool.Close();
  }
}

// A cheque to a long Thai company name for 99,999,999.99 on either layout:
// the payee prints whole, narrowed to its field, and nothing prints over
// anything else.
TEST_P(ChequeToolTest, ALongPayeeIsNarrowedNeverCut) {
  struct Case {
    const char* layout;
    const char* payee;
  };
  for (const Case c : {Case{"TPrnChequeUpright", "QRLabel3"}, Case{"TPrnChequeSideways", "QRLabel17"}}) {
    SCOPED_TRACE(c.layout);
    Tprn_cheque& tool = OpenTool();
    driver.Select(*tool.RadioGroup1, 3);
    driver.Type(*tool.Edit1, testsupport::kLongPartyName);
    driver.PressEnter();
    driver.Type(*tool.Edit2, "99999999.99");
    driver.PressEnter();
    driver.Click(std::string(c.layout) == "TPrnChequeUpright" ? *tool.Button2 : *tool.Button3);
    testsupport::KeepPrintoutWhenAsked(c.layout, output->pages);
    const report::PageText& payee = Text(c.payee);
    EXPECT_EQ(payee.text, testsupport::kLongPartyName);
    EXPECT_FALSE(payee.clipped);
    EXPECT_LT(payee.narrowing, 1);
    EXPECT_LE(payee.x + payee.width, payee.clip.Right() + 1e-9);
    for (const std::string& fault : testsupport::PagesFaults(output->pages)) ADD_FAILURE() << fault;
    tool.Close();
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ChequeToolTest);

}  // namespace
}  // namespace trade_test
