// The close box of the sales, purchase and credit-note windows does what
// their "เลิก" does: while a document is being added it asks whether to drop
// it, and while a page or a line covers the tool bar it names the buttons
// that finish it; the database never holds a document half written.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "tests/trade/credit_window.h"
#include "trade/instock.h"
#include "trade/mobile.h"

namespace trade_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kDropQuestion[] = "ข้อมูลที่แก้ไขยังไม่ได้บันทึก ต้องการยกเลิกการแก้ไข และปิดหน้าต่างนี้ หรือไม่ ?";

std::string FinishFirst(const std::string& buttons) { return "ยังปิดหน้าต่างนี้ไม่ได้ กรุณากด " + buttons + " ก่อน"; }

// The customer C0012 and the supplier S0012 of the credit-note fixture serve
// the sales and credit-note windows and the purchase window alike.
class DocumentCloseBoxTest : public CreditNoteWindowTest {
 protected:
  void SetUp() override {
    CreditNoteWindowTest::SetUp();
    if (IsSkipped()) return;
    Language = "0";
    MobileOpen = false;
    InstockOpen = false;
  }

  // One trade document window: how it is opened, how a document is started
  // and saved, how its line panel opens, and where its documents are kept.
  struct WindowCase {
    const char* name;
    std::function<TTradeDocumentWindow&()> open;
    std::function<void(TTradeDocumentWindow&)> add;
    std::function<void(TTradeDocumentWindow&)> save;
    std::function<void(TTradeDocumentWindow&)> openLine;
    const char* party;
    const char* headerTable;
    const char* lineTable;
    const bool* openFlag;
    const char* backCaption;   // the search page's way back
    const char* lineButtons;   // the line panel's buttons, as the message names them
    vcl::TControl* (*lineCancel)(TTradeDocumentWindow&);
    std::function<void(TTradeDocumentWindow&)> edit;  // none: the window changes no saved header
  };

  // The sales and the purchase windows start and save a document, open and
  // give up a line, and edit a saved header through the same buttons.
  template <class Window>
  WindowCase StockDocumentCase(const char* name, int documentKind, const char* party, const char* headerTable,
                               const char* lineTable, const bool* openFlag) {
    return {name,
            [this, documentKind]() -> TTradeDocumentWindow& {
              DocumentKind = documentKind;
              return driver.Open<Window>();
            },
            [this](TTradeDocumentWindow& w) { driver.Click(*static_cast<Window&>(w).SpeedButton1); },
            [this](TTradeDocumentWindow& w) {
              driver.Select(*w.ComboBox1, "30 ว.");
              driver.AnswerInput("000001");
              driver.Click(*static_cast<Window&>(w).Button88);
            },
            [this](TTradeDocumentWindow& w) {
              auto& window = static_cast<Window&>(w);
              driver.Click(*window.BitBtn1);
              driver.Type(*window.MaskEdit1, kProduct2);
              driver.PressEnter();
            },
            party, headerTable, lineTable, openFlag, "กลับ", "\"ตกลง\" หรือ \"จบ/ยกเลิก\"",
            [](TTradeDocumentWindow& w) -> vcl::TControl* { return static_cast<Window&>(w).Button1; },
            [this](TTradeDocumentWindow& w) { driver.Click(*static_cast<Window&>(w).SpeedButton4); }};
  }

  std::vector<WindowCase> Windows() {
    return {
        StockDocumentCase<Tmobile>("sales", 1, kNoteCustomer, "invoice", "invoice1", &MobileOpen),
        StockDocumentCase<Tinstock>("purchase", 3, kSupplier, "order0", "order1", &InstockOpen),
        {"credit note",
         [this]() -> TTradeDocumentWindow& { return OpenWindow(); },
         [this](TTradeDocumentWindow& w) { driver.Click(*static_cast<Tcreditnote1&>(w).SpeedButton1); },
         [this](TTradeDocumentWindow& w) {
           driver.Select(*w.ComboBox1, "30 ว.");
           driver.Select(*w.ComboBox3, kStaff);
           driver.Click(*static_cast<Tcreditnote1&>(w).SpeedButton8);
         },
         [this](TTradeDocumentWindow& w) { driver.Click(*static_cast<Tcreditnote1&>(w).BitBtn1); },
         kNoteCustomer, "invoice", "invoice1", &CreditNoteOpen, "กลับรายการหลัก", "\"ตกลง\" หรือ \"ยกเลิก\"",
         [](TTradeDocumentWindow& w) -> vcl::TControl* { return static_cast<Tcreditnote1&>(w).Button1; },
         nullptr},
    };
  }

  void StartDocument(const WindowCase& c, TTradeDocumentWindow& window) {
    c.add(window);
    driver.Type(*window.Edit2, c.party);
    driver.PressEnter();
  }

  std::string Count(const std::string& table, const std::string& condition = "") {
    return Query("select count(*) from " + table + (condition.empty() ? "" : " where " + condition));
  }
};

TEST_P(DocumentCloseBoxTest, WhileADocumentIsAddedAsksToDropItAndWritesNothing) {
  for (const WindowCase& c : Windows()) {
    SCOPED_TRACE(c.name);
    const std::string headers = Count(c.headerTable);
    const std::string lines = Count(c.lineTable);
    TTradeDocumentWindow& window = c.open();
    StartDocument(c, window);
    EXPECT_FALSE(window.SpeedButton2->Enabled());

    driver.ClearDialogs();
    driver.AnswerNo();
    driver.Close(window);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(kDropQuestion));
    ASSERT_TRUE(*c.openFlag);
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.DocumentMode(), EntryMode::Adding);
    EXPECT_EQ(window.Edit2->Text(), c.party);  // the document typed so far is kept

    driver.ClearDialogs();
    driver.AnswerYes();
    driver.Close(window);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(kDropQuestion));
    EXPECT_FALSE(*c.openFlag);
    EXPECT_EQ(Count(c.headerTable), headers);
    EXPECT_EQ(Count(c.lineTable), lines);
    EXPECT_EQ(Count(c.headerTable, "inv_no like 'TEMP%'"), "0");
  }
}

TEST_P(DocumentCloseBoxTest, WhileASavedDocumentIsEditedDroppingTheChangeKeepsWhatWasSaved) {
  for (const WindowCase& c : Windows()) {
    if (!c.edit) continue;
    SCOPED_TRACE(c.name);
    TTradeDocumentWindow& window = c.open();
    StartDocument(c, window);
    c.save(window);
    const std::string where = std::string("inv_no = '") + window.DBEdit2->Text() + "'";
    const std::string saved = Query(std::string("select ref_order from ") + c.headerTable + " where " + where);
    c.edit(window);
    ASSERT_EQ(window.DocumentMode(), EntryMode::Editing);
    driver.Type(*window.DBEdit3, "REF-CHANGED");

    driver.ClearDialogs();
    driver.AnswerYes();
    driver.Close(window);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(kDropQuestion));
    EXPECT_FALSE(*c.openFlag);
    EXPECT_EQ(Query(std::string("select ref_order from ") + c.headerTable + " where " + where), saved);
  }
}

TEST_P(DocumentCloseBoxTest, APageOverTheToolBarNamesItsButtonsAndKeepsTheWindow) {
  for (const WindowCase& c : Windows()) {
    SCOPED_TRACE(c.name);
    TTradeDocumentWindow& window = c.open();
    // The document search page, over a saved document.
    driver.Click(*window.SpeedButton5);
    driver.ClearDialogs();
    driver.Close(window);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(FinishFirst("\"" + std::string(c.backCaption) + "\"")));
    ASSERT_TRUE(*c.openFlag);
    EXPECT_EQ(window.PageControl1->ActivePage(), window.Inv_Seek);
    driver.Click(*window.Button6);

    // The party search page, over a document being added: its buttons
    // finish the pick, and back on the document the drop is asked.
    c.add(window);
    driver.Type(*window.Edit2, "");
    driver.PressEnter();
    ASSERT_EQ(window.PageControl1->ActivePage(), window.fine_cust_mobile);
    driver.ClearDialogs();
    driver.Close(window);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(FinishFirst("\"ใช้ข้อมูลนี้\" หรือ \"ยกเลิก\"")));
    ASSERT_TRUE(*c.openFlag);
    EXPECT_EQ(window.DocumentMode(), EntryMode::Adding);
    driver.Click(*window.Button3);
    driver.AnswerYes();
    driver.Close(window);
    EXPECT_FALSE(*c.openFlag);
  }
}

TEST_P(DocumentCloseBoxTest, WhileALineIsOpenNamesTheLinePanelsButtonsAndWritesNoLine) {
  for (const WindowCase& c : Windows()) {
    SCOPED_TRACE(c.name);
    TTradeDocumentWindow& window = c.open();
    StartDocument(c, window);
    c.save(window);
    ASSERT_EQ(window.DocumentMode(), EntryMode::Browsing);
    const std::string lines = Count(c.lineTable);
    c.openLine(window);

    driver.ClearDialogs();
    driver.Close(window);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(FinishFirst(c.lineButtons)));
    ASSERT_TRUE(*c.openFlag);
    EXPECT_EQ(Count(c.lineTable), lines);

    // The line given up, the close box closes the saved document without a word.
    driver.Click(*c.lineCancel(window));
    driver.ClearDialogs();
    driver.Close(window);
    EXPECT_THAT(driver.DialogTexts(), IsEmpty());
    EXPECT_FALSE(*c.openFlag);
    EXPECT_EQ(Count(c.lineTable), lines);
  }
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(DocumentCloseBoxTest);

}  // namespace
}  // namespace trade_test
