#pragma once
// Test bodies that hold for every trade document window alike. The purchase
// and the sales window both stand on one document window, so each runs these
// bodies with its own party, tables and number series instead of a copy.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/vcl/buttons.h"
#include "tests/trade/trade_database.h"
#include "trade/trade_header.h"
#include "trade/trade_line.h"

namespace trade_test {

// What a window's document of one menu kind is numbered from.
struct DocumentSeries {
  int menuKind;
  const char* party;        // a party the window accepts
  const char* headerTable;  // where the window saves its headers
  const char* counter;      // the column of que that keeps the series' last number
  const char* prefix;       // the series' head and kind digit, as "ORDN3"
  const char* otherNumber;  // a number of another series in the same table
};

// Where a new document's party comes from when the party and staff registers
// open by themselves, one after the other.
struct AutoPilotPicks {
  int menuKind;
  const char* partyRegister;  // the register's class
  int partyRow;               // the row the person picks (1-based)
  const char* party;          // the party on that row
  const char* headerTable;
  const char* dueDate;  // today plus the picked party's term
};

// The party a window's whole documents carry.
struct DocumentParty {
  const char* code;
  const char* name;
};

// A whole document of one kind: two lines, P1 at 2 x 100 less 10 % and P2
// at 3 x `secondPrice`, saved and numbered first of its series.
struct WholeDocumentCase {
  const char* what;
  int menuKind;
  const char* haveVat;
  const char* headerTable;
  const char* lineTable;
  const char* number;
  const char* counter;
  double stockPost;
  double tax;         // of the P1 line, at 7 %
  const char* shown;  // the grand total on screen
};

// A header the save refuses, with what it says.
struct RefusedHeaderCase {
  const char* what;
  const char* date;
  const char* staff;
  const char* term;
  bool withParty;
  std::vector<std::string> messages;
};

// Where the line panel's lot list and earlier prices come from: a lot LOT-B
// of P1 received with 5, and an earlier line of `lineTable` for the party
// at the unit price 77.
struct LinePicks {
  int menuKind;
  const char* party;
  const char* lineTable;
};

// WindowTest is the window's fixture (its OpenWindow opens a Window for a menu kind).
template <class WindowTest, class Window>
class DocumentWindowBodies : public WindowTest {
 protected:
  // Two stations open a new document each while a third saves the next
  // number: each save still takes a number of its own, after the highest of
  // the series, whatever another series in the table holds.
  void ExpectTwoWindowsSavingAtOnceGetDifferentNumbers(const DocumentSeries& series) {
    auto number = [&](const char* digits) { return std::string(series.prefix) + digits; };
    this->Insert(series.headerTable, {{"inv_no", number("000041")}, {"of_no", "000"}});
    this->Insert(series.headerTable, {{"inv_no", series.otherNumber}, {"of_no", "000"}});  // saved last
    Window& first = this->OpenWindow(series.menuKind);
    StartNewDocument(this->driver, first, series.party);
    Window& second = this->driver.template Open<Window>();
    this->driver.Activate(second);
    StartNewDocument(this->driver, second, series.party);
    // Both documents are open; a third station saves the next number meanwhile.
    this->Insert(series.headerTable, {{"inv_no", number("000042")}, {"of_no", "001"}});
    this->driver.Activate(first);
    this->driver.Click(*first.Button88);
    this->driver.Activate(second);
    this->driver.Click(*second.Button88);
    std::vector<std::string> numbers;
    for (const trade::TradeHeader& header : this->Headers(series.headerTable)) numbers.push_back(header.inv_no);
    EXPECT_THAT(numbers, ::testing::ElementsAre(number("000041"), number("000042"), number("000043"),
                                                number("000044"), series.otherNumber));
    EXPECT_EQ(first.DocumentNo(), number("000043"));
    EXPECT_EQ(second.DocumentNo(), number("000044"));
    EXPECT_EQ(this->Query(std::string("select ") + series.counter + " from que"), number("000044"));
  }

  // With the auto pilot on, New opens the party register and then the staff
  // register; both picks land in the document, which saves with them.
  // WindowTest::PickRowWhenShown picks a row in the next register shown.
  void ExpectAutoPilotTakesBothPicksInARow(const AutoPilotPicks& picks) {
    AutoPilot = "1";
    Window& window = this->OpenWindow(picks.menuKind);
    this->PickRowWhenShown(picks.partyRegister, picks.partyRow);
    this->PickRowWhenShown("TRef_Sale_Sql", kPickedStaffRow);
    this->driver.Click(*window.SpeedButton1);
    EXPECT_EQ(window.Edit2->Text(), picks.party);
    EXPECT_EQ(window.ComboBox3->Text(), kPickedStaff);
    this->driver.AnswerInput("000001");
    this->driver.Click(*window.Button88);
    const std::vector<trade::TradeHeader> headers = this->Headers(picks.headerTable);
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].cust_no, picks.party);
    EXPECT_EQ(headers[0].sale_no, "S02");
    EXPECT_EQ(headers[0].due_date, picks.dueDate);
  }

  // Each kind's document is saved whole, its header and lines as the window
  // shows them; `windowsOwn` checks what only the window writes or shows.
  using WholeDocumentChecks = std::function<void(Window&, const WholeDocumentCase&, const trade::TradeHeader&,
                                                 const std::vector<trade::TradeLine>&)>;
  void ExpectSavesWholeDocumentsOfEveryKind(const std::vector<WholeDocumentCase>& cases, const DocumentParty& party,
                                            const char* secondPrice, const WholeDocumentChecks& windowsOwn) {
    for (const WholeDocumentCase& c : cases) {
      SCOPED_TRACE(c.what);
      this->SetOffice("have_vat", c.haveVat);
      this->SetOffice("type_vat", "0");
      Window& window = this->OpenWindow(c.menuKind);
      EXPECT_EQ(DocumentKind, window.Kind());
      SaveNewDocument(this->driver, window, party.code, "30 ว.");
      EXPECT_TRUE(window.BitBtn1->Visible()) << ::testing::PrintToString(this->driver.DialogTexts());
      AddLine(this->driver, window, kProduct1, "2", "100", "10");
      AddLine(this->driver, window, kProduct2, "3", secondPrice, "0");

      const std::vector<trade::TradeHeader> headers = this->Headers(c.headerTable);
      ASSERT_EQ(headers.size(), 1u);
      const trade::TradeHeader& header = headers[0];
      EXPECT_EQ(header.inv_no, c.number);
      EXPECT_EQ(header.inv_type, std::string(1, c.number[4]));
      EXPECT_EQ(header.of_no, "000");
      EXPECT_EQ(header.cust_no, party.code);
      EXPECT_EQ(header.cust_name, party.name);
      EXPECT_EQ(header.sale_no, "S01");
      EXPECT_EQ(header.sale_name, kStaff);
      EXPECT_EQ(header.inv_date, "10/01/2567");
      EXPECT_EQ(header.due_date, "09/02/2567");
      EXPECT_EQ(header.p_bill, std::string("06702") + c.number[4] + party.code);
      EXPECT_EQ(this->Query(std::string("select ") + c.counter + " from que"), c.number);
      // The print button prints the saved document under its real number.
      EXPECT_EQ(PrintDocNo, c.number);
      EXPECT_TRUE(window.SpeedButton9->Enabled());

      const std::vector<trade::TradeLine> lines = this->Lines(c.lineTable);
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0].inv_no, c.number);
      EXPECT_EQ(lines[0].cust_no, party.code);
      EXPECT_EQ(lines[0].inv_date, "10/01/2567");
      EXPECT_DOUBLE_EQ(lines[0].price, 180);
      EXPECT_NEAR(lines[0].tax, c.tax, 1e-9);
      EXPECT_DOUBLE_EQ(lines[0].stk_post, c.stockPost);
      EXPECT_EQ(lines[0].cut_stock, "1");
      EXPECT_EQ(lines[0].warn_date, "09/02/2567");  // one month of warranty from today
      EXPECT_EQ(window.Panel3->Caption(), c.shown);
      windowsOwn(window, c, header, lines);
      this->driver.Close(window);
      this->Execute(std::string("delete from ") + c.lineTable);
      this->Execute(std::string("delete from ") + c.headerTable);
    }
  }

  // What a save says of document `number` once another station deleted it.
  static std::string DocumentGoneText(const std::string& number) {
    return "ไม่พบใบสำคัญเลขที่ " + number + " อาจถูกลบไปแล้ว ไม่สามารถบันทึกได้ ...";
  }

  // A document that another station deletes while it is changed here is not
  // reported saved: the save says it is gone, writes nothing and leaves the
  // change open.
  void ExpectAChangedDocumentGoneMeanwhileIsNotSaved(int menuKind, const char* party, const char* headerTable) {
    Window& window = this->OpenWindow(menuKind);
    SaveNewDocument(this->driver, window, party, "30 ว.");
    const std::string number = window.DocumentNo();
    this->driver.Click(*window.SpeedButton4);
    this->Execute(std::string("delete from ") + headerTable);
    this->driver.Type(*window.DBEdit3, "PO-77");
    this->driver.ClearDialogs();
    this->driver.Click(*window.Button88);
    EXPECT_EQ(this->driver.DialogTexts(), std::vector<std::string>{DocumentGoneText(number)});
    EXPECT_TRUE(this->Headers(headerTable).empty());
    EXPECT_EQ(window.DocumentMode(), EntryMode::Editing);
    EXPECT_TRUE(window.Button88->Enabled());
  }

  // "Refresh" shows the series as another station left it: emptied, no
  // document and nothing to act on; filled again, its last document with the
  // buttons to change, delete and print it.
  void ExpectRefreshShowsTheSeriesAsAnotherStationLeftIt(int menuKind, const char* party, const char* headerTable) {
    Window& window = this->OpenWindow(menuKind);
    SaveNewDocument(this->driver, window, party, "30 ว.");
    const std::string number = window.DocumentNo();
    const std::string table = headerTable;
    this->Execute("create table kept_headers as select * from " + table);
    this->Execute("delete from " + table);
    auto expectActions = [&](const char* when, bool enabled) {
      SCOPED_TRACE(when);
      for (vcl::TControl* button : std::initializer_list<vcl::TControl*>{
               window.SpeedButton4, window.SpeedButton3, window.SpeedButton9, window.BitBtn1, window.BitBtn2,
               window.BitBtn3})
        EXPECT_EQ(button->Enabled(), enabled) << button->Name();
    };
    this->driver.Click(*window.Button22);
    EXPECT_EQ(window.DocumentNo(), "");
    expectActions("emptied", false);
    this->Execute("insert into " + table + " select * from kept_headers");
    this->driver.Click(*window.Button22);
    EXPECT_EQ(window.DocumentNo(), number);
    expectActions("filled again", true);
  }

  // With no document stored - none yet, a first one given up, or the last one
  // just deleted - there is nothing to change, delete or print, and no
  // document to add, change or delete a line of; a saved document takes
  // lines at once, and a stored document shown again after a new one is
  // given up can be changed.
  void ExpectDeleteWithoutAStoredDocumentLeavesNothingToActOn(int menuKind, const char* party,
                                                              const char* headerTable) {
    Window& window = this->OpenWindow(menuKind);
    auto expectLineButtons = [&](bool enabled) {
      for (vcl::TBitBtn* button : {window.BitBtn1, window.BitBtn3, window.BitBtn2}) {
        EXPECT_TRUE(button->Visible()) << button->Name();
        EXPECT_EQ(button->Enabled(), enabled) << button->Name();
      }
    };
    auto expectNothingToActOn = [&](const char* when) {
      SCOPED_TRACE(when);
      EXPECT_TRUE(this->Headers(headerTable).empty());
      EXPECT_EQ(window.DocumentNo(), "");
      for (vcl::TSpeedButton* button :
           {window.SpeedButton4, window.SpeedButton3, window.SpeedButton9, window.SpeedButton10, window.SpeedButton7})
        EXPECT_FALSE(button->Enabled()) << button->Name();
      expectLineButtons(false);
      EXPECT_TRUE(window.SpeedButton1->Enabled());
    };
    expectNothingToActOn("opened on an empty series");
    this->driver.Click(*window.SpeedButton1);
    this->driver.Click(*window.SpeedButton6);
    expectNothingToActOn("a first document given up");

    SaveNewDocument(this->driver, window, party, "30 ว.");
    expectLineButtons(true);
    const std::string number = window.DocumentNo();
    this->driver.Click(*window.SpeedButton1);
    this->driver.Click(*window.SpeedButton6);
    EXPECT_EQ(window.DocumentNo(), number);
    for (vcl::TSpeedButton* button : {window.SpeedButton4, window.SpeedButton3, window.SpeedButton9})
      EXPECT_TRUE(button->Enabled()) << button->Name();
    expectLineButtons(true);
    this->driver.AnswerYes();
    this->driver.AnswerYes();
    this->driver.Click(*window.SpeedButton3);
    expectNothingToActOn("the only document deleted");
    this->driver.Close(window);
  }

  // A line added to a document that another station has deleted meanwhile
  // is not stored: it would stand in no document, counted in the stock.
  void ExpectALineOfADocumentGoneMeanwhileIsNotStored(int menuKind, const char* party, const char* headerTable,
                                                      const char* lineTable) {
    Window& window = this->OpenWindow(menuKind);
    SaveNewDocument(this->driver, window, party, "30 ว.");
    const std::string number = window.DocumentNo();
    this->Execute(std::string("delete from ") + headerTable);
    this->driver.ClearDialogs();
    AddLine(this->driver, window, kProduct1, "2", "100", "0");
    EXPECT_THAT(this->driver.DialogTexts(), ::testing::Contains(DocumentGoneText(number)));
    EXPECT_TRUE(this->Lines(lineTable).empty());
    EXPECT_TRUE(this->Headers(headerTable).empty());
  }

  // A document that another station deletes between a line's save and the
  // totals that follow it: the totals find no header to update, which is
  // said, and the line is not reported saved.
  void ExpectTotalsOfADocumentGoneMeanwhileAreNotReportedSaved(int menuKind, const char* party,
                                                               const char* headerTable, const char* lineTable) {
    Window& window = this->OpenWindow(menuKind);
    SaveNewDocument(this->driver, window, party, "30 ว.");
    const std::string number = window.DocumentNo();
    this->DeleteHeadersAfterALineIsStored(headerTable, lineTable);
    this->driver.ClearDialogs();
    AddLine(this->driver, window, kProduct1, "2", "100", "0");
    EXPECT_THAT(this->driver.DialogTexts(), ::testing::Contains(DocumentGoneText(number)));
    EXPECT_FALSE(window.Panel19->Visible());
    EXPECT_TRUE(this->Headers(headerTable).empty());
  }

  // A line deleted while another station deletes its document: no header
  // takes the new totals, which is said, and nothing changes - the line
  // stays stored and shown. `grantLineChanges` gives the window the right
  // to change saved lines on the panel its delete button opened.
  void ExpectALineDeleteOfADocumentGoneMeanwhileChangesNothing(int menuKind, const char* party,
                                                               const char* headerTable, const char* lineTable,
                                                               const std::function<void(Window&)>& grantLineChanges) {
    Window& window = this->OpenWindow(menuKind);
    SaveNewDocument(this->driver, window, party, "30 ว.");
    const std::string number = window.DocumentNo();
    AddLine(this->driver, window, kProduct1, "2", "100", "0");
    this->driver.Click(*window.BitBtn2);
    grantLineChanges(window);
    this->Execute(std::string("delete from ") + headerTable);
    this->driver.ClearDialogs();
    this->driver.AnswerYes();
    this->driver.Click(*window.BitBtn2);
    EXPECT_THAT(this->driver.DialogTexts(), ::testing::Contains(DocumentGoneText(number)));
    EXPECT_THAT(this->driver.DialogTexts(), ::testing::Not(::testing::Contains("ลบรายการแล้ว...")));
    ASSERT_EQ(this->Lines(lineTable).size(), 1u);
    EXPECT_EQ(this->Lines(lineTable)[0].inv_no, number);
    EXPECT_TRUE(this->Headers(headerTable).empty());
    EXPECT_EQ(window.DBGrid2->RowCount(), 1);
  }

  // A line delete the database refuses is said, and nothing changes: the
  // line stays stored and shown, and the header keeps its totals.
  // `grantLineChanges` gives the window the right to change saved lines on
  // the panel its delete button opened.
  void ExpectARefusedLineDeleteIsSaidAndChangesNothing(int menuKind, const char* party, const char* headerTable,
                                                       const char* lineTable,
                                                       const std::function<void(Window&)>& grantLineChanges) {
    Window& window = this->OpenWindow(menuKind);
    SaveNewDocument(this->driver, window, party, "30 ว.");
    AddLine(this->driver, window, kProduct1, "2", "100", "0");
    this->driver.Click(*window.BitBtn2);
    grantLineChanges(window);
    const double storedTotal = this->Headers(headerTable).at(0).sum_total;
    ASSERT_GT(storedTotal, 0);
    this->RefuseOn(lineTable, "delete");
    this->driver.ClearDialogs();
    this->driver.AnswerYes();
    this->driver.Click(*window.BitBtn2);
    EXPECT_THAT(this->driver.DialogTexts(),
                ::testing::Contains("ไม่สามารถดำเนินการได้...กดแก้ไช แล้วทำรายการนี้ใหม่..."));
    EXPECT_THAT(this->driver.DialogTexts(), ::testing::Not(::testing::Contains("ลบรายการแล้ว...")));
    EXPECT_EQ(this->Lines(lineTable).size(), 1u);
    EXPECT_DOUBLE_EQ(this->Headers(headerTable).at(0).sum_total, storedTotal);
    EXPECT_EQ(window.DBGrid2->RowCount(), 1);
  }

  // A line whose header totals the database refuses stays stored - it is
  // written in a transaction of its own - and the totals that failed are
  // said; the stored header keeps the totals it had.
  void ExpectRefusedHeaderTotalsAreSaidAndTheLineStays(int menuKind, const char* party, const char* headerTable,
                                                       const char* lineTable) {
    Window& window = this->OpenWindow(menuKind);
    SaveNewDocument(this->driver, window, party, "30 ว.");
    const double storedTotal = this->Headers(headerTable).at(0).sum_total;
    this->RefuseOn(headerTable, "update");
    this->driver.ClearDialogs();
    AddLine(this->driver, window, kProduct1, "2", "100", "0");
    EXPECT_THAT(this->driver.DialogTexts(),
                ::testing::Contains("ไม่มสามารถ รวมยอดสุดท้ายได้...  ตรวจดูรายการนี้ใหม่ อีกครั้ง..."));
    EXPECT_EQ(this->Lines(lineTable).size(), 1u);
    EXPECT_DOUBLE_EQ(this->Headers(headerTable).at(0).sum_total, storedTotal);
  }

  // A saved line is changed or deleted only with the right to, which the
  // supervisor panel grants, and only where there is a line: without one
  // each button says there is nothing to change and opens nothing.
  void ExpectASavedLineIsChangedOnlyWithTheRightAndALine(int menuKind, const char* party,
                                                         const std::function<void(Window&)>& grantLineChanges) {
    Window& window = this->OpenWindow(menuKind);
    SaveNewDocument(this->driver, window, party, "30 ว.");
    for (vcl::TButton* button : {window.BitBtn3, window.BitBtn2}) {
      SCOPED_TRACE(button->Name());
      this->driver.ClearDialogs();
      this->driver.Click(*button);
      EXPECT_TRUE(window.supervisor.Panel17->Visible());
      EXPECT_TRUE(this->driver.DialogTexts().empty());
    }
    grantLineChanges(window);
    const std::pair<vcl::TButton*, const char*> nothingToChange[] = {{window.BitBtn3, "ไม่มีรายการแก้ไข..."},
                                                                     {window.BitBtn2, "ไม่มีรายการลบ..."}};
    for (const auto& [button, message] : nothingToChange) {
      SCOPED_TRACE(button->Name());
      this->driver.ClearDialogs();
      this->driver.Click(*button);
      EXPECT_EQ(this->driver.DialogTexts(), std::vector<std::string>{message});
      EXPECT_FALSE(window.Panel8->Visible());
    }
    AddLine(this->driver, window, kProduct1, "2", "100", "0");
    this->driver.Click(*window.BitBtn3);
    EXPECT_TRUE(window.Panel8->Visible());
  }

  // A line is confirmed only with a product typed: without one the panel
  // says so, stays open and stores nothing.
  void ExpectALineIsConfirmedOnlyWithAProduct(int menuKind, const char* party, const char* lineTable) {
    Window& window = this->OpenWindow(menuKind);
    SaveNewDocument(this->driver, window, party, "30 ว.");
    this->driver.Click(*window.BitBtn1);
    this->driver.ClearDialogs();
    this->driver.Click(*window.Button2);
    EXPECT_EQ(this->driver.DialogTexts(), std::vector<std::string>{"ยังไม่ได้ใส่รายการสิยค้า...."});
    EXPECT_TRUE(window.Panel8->Visible());
    EXPECT_TRUE(this->Lines(lineTable).empty());
  }

  void ExpectEnterWalksTheLineGridsFirstSixColumns(int menuKind) {
    ExpectEnterWalksFirstSixColumns(this->driver, *this->OpenWindow(menuKind).DBGrid2);
  }

  // The header save names what is missing or wrong and writes nothing; the
  // document stays open for the correction. A header without a party is
  // refused with `noPartyMessage`.
  void ExpectRefusesAHeaderThatCannotBeSaved(int menuKind, const char* party, const char* headerTable,
                                             const char* noPartyMessage) {
    const RefusedHeaderCase cases[] = {
        {"bad date", "30/02/2567", kStaff, "30 ว.", true, {"ข้อมูล วันที่ ไม่ถูกต้อง ..."}},
        {"no staff", "10/01/2567", "", "30 ว.", true, {"ข้อมูล พนักงาน ไม่ถูกต้อง ..."}},
        {"unknown staff", "10/01/2567", "ไม่มีชื่อนี้", "30 ว.", true, {"ข้อมูล พนักงาน ไม่ถูกต้อง ..."}},
        {"no term", "10/01/2567", kStaff, "", true, {"ข้อมูล กำหนดชำระเงิน ไม่ถูกต้อง ..."}},
        {"bad term and no party", "10/01/2567", kStaff, "31 ว.", false,
         {"กำหนดชำระ ไม่ถูกต้อง ไม่สามารถบันทึกได้", noPartyMessage}},
    };
    Window& window = this->OpenWindow(menuKind);
    for (const RefusedHeaderCase& c : cases) {
      SCOPED_TRACE(c.what);
      this->driver.Click(*window.SpeedButton1);
      if (c.withParty) {
        this->driver.Type(*window.Edit2, party);
        this->driver.PressEnter();
      }
      this->driver.Type(*window.DBEdit1, c.date);
      // Typing nothing over a text and Backspace empties the box.
      this->driver.Type(*window.ComboBox3, c.staff);
      if (*c.staff == '\0') this->driver.PressBackspace();
      this->driver.Type(*window.ComboBox1, c.term);
      if (*c.term == '\0') this->driver.PressBackspace();
      this->driver.ClearDialogs();
      this->driver.Click(*window.Button88);
      EXPECT_EQ(this->driver.DialogTexts(), c.messages);
      EXPECT_TRUE(this->Headers(headerTable).empty());
      EXPECT_EQ(window.DocumentMode(), EntryMode::Adding);
      EXPECT_TRUE(window.Button88->Enabled());
      this->driver.Click(*window.SpeedButton6);
    }
  }

  // With the English language setting the tool bar and the line panel's
  // shared buttons, product search and earlier prices speak English.
  void ExpectEnglishToolbarAndLinePanel(int menuKind) {
    Language = "1";
    Window& window = this->OpenWindow(menuKind);
    const std::pair<vcl::TSpeedButton*, const char*> tools[] = {
        {window.SpeedButton1, "&Add"}, {window.SpeedButton4, "&Edit"}, {window.SpeedButton3, "&Delete"}};
    for (const auto& [button, caption] : tools) EXPECT_EQ(button->Caption(), caption) << button->Name();
    const std::pair<vcl::TButton*, const char*> buttons[] = {
        {window.Button88, "&Post"},          {window.Button10, "&Search"},    {window.Button1, "Cancel"},
        {window.Button2, "Post"},            {window.Button23, "Open Lot-S/N"}, {window.Button12, "Old Price"},
        {window.Button13, "Cancel"},         {window.Button14, "Use"}};
    for (const auto& [button, caption] : buttons) EXPECT_EQ(button->Caption(), caption) << button->Name();
    EXPECT_EQ(window.RadioGroup1->Items()[0], "Product No.");
    EXPECT_EQ(window.RadioGroup1->Items()[2], "Group");
    EXPECT_EQ(window.DBGrid5->Columns(0).TitleCaption(), "Old Price");
  }

  // On the line panel a lot picked from the lot list and an earlier price
  // taken from the earlier prices land in the saved line; the saved notice
  // goes with the timer and clears the product search for the next line.
  void ExpectPickedLotAndEarlierPriceFillTheLine(const LinePicks& picks) {
    this->Insert("order1", {{"inv_no", "ORDN3000000"}, {"pro_no", kProduct1}, {"attrib", "LOT-B"}, {"pro_qty", 5.0},
                            {"unit_price", 90.0}, {"stk_post", 2.0}});
    this->Insert(picks.lineTable, {{"inv_no", "EARLIER0001"}, {"pro_no", kProduct1}, {"attrib", "LOT-B"},
                                   {"cust_no", picks.party}, {"pro_qty", 1.0}, {"unit_price", 77.0},
                                   {"stk_post", 0.0}});
    Window& window = this->OpenWindow(picks.menuKind);
    SaveNewDocument(this->driver, window, picks.party, "30 ว.");
    this->driver.Click(*window.BitBtn1);
    this->driver.Type(*window.MaskEdit1, kProduct1);
    this->driver.PressEnter();

    this->driver.Click(*window.Button23);
    ASSERT_TRUE(window.DBGrid6->Visible());
    EXPECT_EQ(window.Button23->Caption(), "ปิด Lot-S/N");
    this->driver.PickRow(*window.DBGrid6, 1);
    EXPECT_EQ(window.DBEdit17->Text(), "LOT-B");
    EXPECT_FALSE(window.DBGrid6->Visible());
    EXPECT_EQ(window.Button23->Caption(), "เปิด Lot-S/N");

    this->driver.Click(*window.Button12);
    EXPECT_TRUE(window.Panel18->Visible());
    EXPECT_FALSE(window.Panel9->Visible());
    ASSERT_TRUE(window.Button14->Enabled());
    this->driver.PickRow(*window.DBGrid5, 1);
    this->driver.Click(*window.Button14);
    EXPECT_EQ(window.Edit10->Text(), "77");
    EXPECT_FALSE(window.Panel18->Visible());
    EXPECT_TRUE(window.Panel9->Visible());

    this->driver.Click(*window.Button2);
    const trade::TradeLine line = this->Lines(picks.lineTable).back();
    EXPECT_EQ(line.inv_no, window.DocumentNo());
    EXPECT_EQ(line.attrib, "LOT-B");
    EXPECT_DOUBLE_EQ(line.unit_price, 77);
    EXPECT_TRUE(window.Panel19->Visible());
    EXPECT_EQ(window.Panel19->Caption(), "บันทึกข้อมูลเสร็จแล้ว...");
    this->driver.AdvanceTimers(500);
    EXPECT_FALSE(window.Panel19->Visible());
    EXPECT_EQ(window.MaskEdit1->Text(), "");
  }
};

}  // namespace trade_test
