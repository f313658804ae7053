// Whole sales documents through the sales window: numbering of every kind,
// the header, lines with VAT and discounts, the header totals against the
// lines, saving, reloading, editing, deleting and printing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/globals.h"
#include "trade/trade_messages.h"
#include "tests/trade/document_window_bodies.h"
#include "tests/trade/mobile_window.h"

namespace trade_test {
namespace {

using ::testing::Contains;

// The Expect... calls below are inherited from DocumentWindowBodies, which is layered over
// MobileWindowTest and bound to Tmobile. A test here supplies what differs for the sales window:
// the menu kind, the customer, the header and line tables, and sometimes a callback. Behaviour
// particular to sales is tested in full in this class, so a change to a shared body affects more
// than the one test that names it.
class MobileDocumentTest : public DocumentWindowBodies<MobileWindowTest, Tmobile> {};

// Each case names the menu kind, the have_vat setting, the tables, the first number of the series,
// its counter column, the stk_post of the lines, the VAT and the total shown. The callback then
// checks what only a sales document has. Both lines come to 180, but the VAT of 12.60 is 7% of a
// single 180: only one of the two products is taxed.
TEST_P(MobileDocumentTest, SellsWholeDocumentsOfEveryKind) {
  // The grand total on screen: 180 + 3 x 60 (+ 12.60 VAT).
  ExpectSavesWholeDocumentsOfEveryKind(
      {
          {"delivery note", 1, "0", "invoice", "invoice1", "INVN1000001", "que_inv_n", 1, 0, "360.00"},
          {"tax invoice", 1, "1", "invoice", "invoice1", "INVV2000001", "que_inv_v", 1, 12.6, "372.60"},
          {"quotation", 7, "0", "quotation", "quotation1", "QUOT7000001", "que_quo_n", 4, 0, "360.00"},
          {"VAT quotation", 7, "1", "quotation", "quotation1", "QUOT8000001", "que_quo_v", 4, 12.6, "372.60"},
      },
      {kCustomer, kCustomerName}, "60",
      [](Tmobile& window, const WholeDocumentCase& c, const trade::TradeHeader& header,
         const std::vector<trade::TradeLine>& lines) {
        // The header carries the rate itself, not only the amount: 7 in the VAT kinds and 0 in the
        // others, so the expected tax tells which one applies.
        EXPECT_DOUBLE_EQ(header.tax_rate, c.tax > 0 ? 7 : 0);
        EXPECT_EQ(header.fg_ok, trade::kPaymentNotProcessed);
        EXPECT_EQ(lines[0].attrib, "LOT-OLD");  // the product's default lot
        EXPECT_DOUBLE_EQ(lines[1].price, 180);
        EXPECT_DOUBLE_EQ(lines[1].s_price, 40);  // the cost P2 was received at
        EXPECT_NEAR(header.total, 360, 1e-9);
        EXPECT_NEAR(header.tax, c.tax, 1e-9);
        // The net total stays 360 in all four kinds, because VAT is added on top of it: 360 +
        // 12.60 = 372.60.
        EXPECT_NEAR(header.sum_total, 360 + c.tax, 1e-9);
        EXPECT_EQ(window.Label50->Caption(), c.shown);
      });
}

TEST_P(MobileDocumentTest, AChangedDocumentGoneMeanwhileIsNotSaved) {
  // The arguments are the menu kind, the customer and the header table; the tests that also touch
  // lines add the line table.
  ExpectAChangedDocumentGoneMeanwhileIsNotSaved(1, kCustomer, "invoice");
}

TEST_P(MobileDocumentTest, DeleteWithoutAStoredDocumentLeavesNothingToActOn) {
  // The tax invoice has all three printouts; the delivery note two.
  for (const char* haveVat : {"0", "1"}) {
    SCOPED_TRACE(haveVat);
    // The setting has to be in place before the shared body opens its window, since a window reads
    // its settings on opening.
    SetOffice("have_vat", haveVat);
    ExpectDeleteWithoutAStoredDocumentLeavesNothingToActOn(1, kCustomer, "invoice");
  }
}

TEST_P(MobileDocumentTest, RefreshShowsTheSeriesAsAnotherStationLeftIt) {
  ExpectRefreshShowsTheSeriesAsAnotherStationLeftIt(1, kCustomer, "invoice");
}

TEST_P(MobileDocumentTest, ASavedLineIsChangedOnlyWithTheRightAndALine) {
  // Changing a saved line needs the supervisor's grant. The shared body gets Unlock as a callback,
  // so it can first try the change without the grant and then with it.
  ExpectASavedLineIsChangedOnlyWithTheRightAndALine(1, kCustomer, [this](Tmobile& window) { Unlock(window); });
}

TEST_P(MobileDocumentTest, ALineIsConfirmedOnlyWithAProduct) {
  ExpectALineIsConfirmedOnlyWithAProduct(1, kCustomer, "invoice1");
}

TEST_P(MobileDocumentTest, EnterWalksTheLineGridsFirstSixColumns) { ExpectEnterWalksTheLineGridsFirstSixColumns(1); }

TEST_P(MobileDocumentTest, ALineDeleteOfADocumentGoneMeanwhileChangesNothing) {
  ExpectALineDeleteOfADocumentGoneMeanwhileChangesNothing(1, kCustomer, "invoice", "invoice1",
                                                          [this](Tmobile& window) { Unlock(window); });
}

TEST_P(MobileDocumentTest, ARefusedLineDeleteIsSaidAndChangesNothing) {
  ExpectARefusedLineDeleteIsSaidAndChangesNothing(1, kCustomer, "invoice", "invoice1",
                                                  [this](Tmobile& window) { Unlock(window); });
}

TEST_P(MobileDocumentTest, RefusedHeaderTotalsAreSaidAndTheLineStays) {
  ExpectRefusedHeaderTotalsAreSaidAndTheLineStays(1, kCustomer, "invoice", "invoice1");
}

TEST_P(MobileDocumentTest, ALineOfADocumentGoneMeanwhileIsNotStored) {
  ExpectALineOfADocumentGoneMeanwhileIsNotStored(1, kCustomer, "invoice", "invoice1");
}

TEST_P(MobileDocumentTest, TotalsOfADocumentGoneMeanwhileAreNotReportedSaved) {
  ExpectTotalsOfADocumentGoneMeanwhileAreNotReportedSaved(1, kCustomer, "invoice", "invoice1");
}

TEST_P(MobileDocumentTest, SpeaksEnglishOnTheToolBarAndTheLinePanel) { ExpectEnglishToolbarAndLinePanel(1); }

TEST_P(MobileDocumentTest, APickedLotAndAnEarlierPriceFillTheLine) {
  ExpectPickedLotAndEarlierPriceFillTheLine({1, kCustomer, "invoice1"});
}

// With type_vat 1 the typed price already contains the VAT, so the tax is taken out of the amount,
// not added to it. 2 x 50 less 10% is 90, and that stays the line's total.
TEST_P(MobileDocumentTest, PricesIncludingVatPutTheVatInsideTheAmount) {
  SetOffice("have_vat", "1");
  SetOffice("type_vat", "1");
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window);
  AddLine(window, kProduct1, "2", "50", "10");
  const trade::TradeLine line = Lines("invoice1").at(0);
  EXPECT_DOUBLE_EQ(line.price, 90);
  // 90 / 1.07 is 84.11, which leaves 5.89 of VAT. The rounding happens on the line, before the
  // header adds anything up.
  EXPECT_NEAR(line.tax, 5.89, 1e-9) << "90 - 90 / 1.07 to the satang";
  EXPECT_DOUBLE_EQ(line.total, 90);
  EXPECT_EQ(line.v_status, "1");
  EXPECT_DOUBLE_EQ(line.tax_rate, 7);
  // A second amount that divides evenly: 107 holds exactly 7 of VAT.
  AddLine(window, kProduct1, "1", "107");
  const trade::TradeHeader header = Headers("invoice")[0];
  const double tax = 5.89 + 7;
  EXPECT_NEAR(header.tax, tax, 1e-9);
  // The header's total is net although the lines' totals include VAT: 197 - 12.89 = 184.11. Only
  // sum_total equals the sum of the lines, and the tax is the sum of the rounded line taxes.
  EXPECT_NEAR(header.total, 197 - tax, 1e-9);
  EXPECT_NEAR(header.sum_total, 197, 1e-9);
}

// sumTotal is the grand total expected after a cash discount of 20 on lines of 100 and 50: 130
// where it is deducted, 150 where it is not.
struct CashDiscountCase {
  const char* what;
  const char* haveVat;
  double sumTotal;
  bool buttonShown;
};

TEST_P(MobileDocumentTest, TheCashDiscountComesOffOnlyWithoutVat) {
  const CashDiscountCase cases[] = {
      {"delivery note", "0", 130, true},
      {"tax invoice", "1", 150, false},
  };
  // With prices including VAT the lines add up to 150 in both kinds, so a difference in the grand
  // total can come only from the discount.
  SetOffice("type_vat", "1");
  for (const CashDiscountCase& c : cases) {
    SCOPED_TRACE(c.what);
    SetOffice("have_vat", c.haveVat);
    Tmobile& window = OpenWindow(1);
    EXPECT_EQ(window.Button26->Visible(), c.buttonShown);
    SaveNewDocument(window);
    AddLine(window, kProduct2, "1", "100");
    AddLine(window, kProduct2, "1", "50");
    // The VAT kind hides the button; the panel's field is the same.
    window.Panel20->Show();
    driver.Type(*window.Edit8, "20");
    // Enter in the field stores the discount and closes the panel; no separate save of the header
    // follows.
    driver.PressEnter();
    const trade::TradeHeader header = Headers("invoice")[0];
    EXPECT_DOUBLE_EQ(header.discount, 20);  // written in every kind
    EXPECT_NEAR(header.sum_total, c.sumTotal, 1e-9);
    EXPECT_FALSE(window.Panel20->Visible());
    // The window is closed and both tables are emptied before the next round, which opens a window
    // under another have_vat and expects its own document at Headers("invoice")[0].
    driver.Close(window);
    Execute("delete from invoice1");
    Execute("delete from invoice");
  }
}

TEST_P(MobileDocumentTest, AReopenedWindowShowsTheLastDocumentAndEditsIt) {
  Tmobile& first = OpenWindow(1);
  SaveNewDocument(first);
  AddLine(first, kProduct2, "2", "60");
  driver.Close(first);
  // MobileOpen is a global that follows the window: it drops on closing and is set again by the
  // next opening.
  EXPECT_FALSE(MobileOpen);

  Tmobile& window = OpenWindow(1);
  EXPECT_TRUE(MobileOpen);
  // Nothing is searched for or picked here: opening the window is enough to show the last document
  // of the series with its header, its lines and its total of 2 x 60.
  EXPECT_EQ(window.DocumentNo(), "INVN1000001");
  EXPECT_EQ(window.Edit3->Text(), kCustomerName);
  EXPECT_EQ(window.Edit4->Text(), "5 ถนนสีลม");
  EXPECT_EQ(window.ComboBox1->Text(), "30 ว.");
  EXPECT_EQ(window.ComboBox3->Text(), kStaff);
  EXPECT_EQ(window.DBGrid2->RowCount(), 1);
  EXPECT_EQ(window.Panel3->Caption(), "120.00");

  // SpeedButton4 puts the shown header into editing and Button88 saves it, after which the window
  // must be back in Browsing.
  driver.Click(*window.SpeedButton4);
  driver.Type(*window.DBEdit3, "PO-77");
  driver.Select(*window.ComboBox1, "สด");
  driver.Click(*window.Button88);
  const trade::TradeHeader header = Headers("invoice")[0];
  EXPECT_EQ(header.ref_order, "PO-77");
  // Changing the terms from 30 days to cash has two consequences besides the text itself: the due
  // date is worked out again and the document counts as paid. The amount must not move, as no line
  // was touched.
  EXPECT_EQ(header.cust_cre, "สด");
  EXPECT_EQ(header.due_date, "10/01/2567");
  EXPECT_EQ(header.fg_ok, trade::kPaymentReceived);
  EXPECT_DOUBLE_EQ(header.sum_total, 120);
  EXPECT_EQ(window.DocumentMode(), EntryMode::Browsing);
  // The next line belongs to the edited document.
  AddLine(window, kProduct2, "1", "60");
  EXPECT_EQ(Lines("invoice1").at(1).inv_no, "INVN1000001");
  // The header total is made up from all lines of the document, old and new: 120 + 60 = 180.
  EXPECT_DOUBLE_EQ(Headers("invoice")[0].sum_total, 180);
}

TEST_P(MobileDocumentTest, ANewDocumentStartsFromEmptyHeaderValues) {
  // The stored document has a value in each of the fields checked at the end, so one that leaks
  // into the next document shows up there. Left at their defaults, they would let the test pass
  // without proving anything.
  Insert("invoice", {{"inv_no", "INVN1000001"}, {"of_no", "000"}, {"cust_no", kCustomer}, {"ret_no", "X1"},
                     {"ref_bill", "R1"}, {"earn", 500.0}, {"fp", "1"}, {"get_money", "01/01/2567"},
                     {"money_ok", "02/01/2567"}, {"fg_money", 1}, {"inv_date", "05/01/2567"}, {"cust_cre", "สด"},
                     {"sale_name", kStaff}, {"ref_order", "OLD-REF"}});
  Tmobile& window = OpenWindow(1);
  EXPECT_EQ(window.DocumentNo(), "INVN1000001");
  EXPECT_EQ(window.DBEdit3->Text(), "OLD-REF");
  driver.Click(*window.SpeedButton1);
  // Until it is saved, a new document has only a temporary number. The real one is drawn on
  // saving, so a document that is given up uses none.
  EXPECT_THAT(window.DocumentNo(), ::testing::MatchesRegex("TEMP[0-9]{1,6}"));
  EXPECT_EQ(window.DBGrid2->RowCount(), 0);
  // Lines and printouts need a stored document to refer to, so both stay out of reach until the
  // header is saved.
  EXPECT_FALSE(window.BitBtn1->Visible());
  EXPECT_FALSE(window.SpeedButton10->Enabled());
  // The salesperson is the exception: it is kept from the previous document, while the fields
  // checked below start empty.
  EXPECT_EQ(window.ComboBox3->Text(), kStaff);
  driver.Type(*window.Edit2, kCustomer);
  driver.PressEnter();
  driver.Click(*window.Button88);
  // Index 1 is the new document; the inserted one, with the lower number, comes first.
  const trade::TradeHeader fresh = Headers("invoice")[1];
  EXPECT_EQ(fresh.inv_no, "INVN1000002");
  for (const std::string& carried : {fresh.ret_no, fresh.ref_bill, fresh.fp, fresh.get_money, fresh.money_ok,
                                     fresh.ref_order})
    EXPECT_EQ(carried, "");
  EXPECT_DOUBLE_EQ(fresh.earn, 0);
  EXPECT_EQ(fresh.fg_money, 0);
}

TEST_P(MobileDocumentTest, TheFirstNumberOfASeriesIsAskedAndChecked) {
  // messages holds the dialogs that follow the question. A null saved marks an answer that is
  // refused, after which the document must still be in Adding.
  struct Case {
    const char* answer;
    std::vector<std::string> messages;
    const char* saved;
  };
  // "0012" fails on its length and "abcdef", which has six characters, on its content. The valid
  // answer comes last because it ends Adding, and all three answers are given to the same unsaved
  // document.
  const Case cases[] = {
      {"0012", {"ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.", "ไม่สามารถบันทึกข้อมูลได้..."}, nullptr},
      {"abcdef", {"ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.", "ไม่สามารถบันทึกข้อมูลได้..."}, nullptr},
      {"001007", {}, "INVN1001007"},
  };
  // A credit note in the same table belongs to no series of this window.
  Insert("invoice", {{"inv_no", "INVV2000050"}, {"of_no", "000"}});
  Tmobile& window = OpenWindow(1);
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.Edit2, kCustomer);
  driver.PressEnter();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    driver.ClearDialogs();
    // The answer is queued before the click, because the question is put while the save is still
    // running.
    driver.AnswerInput(c.answer);
    driver.Click(*window.Button88);
    std::vector<std::string> shown = driver.DialogTexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001");
    // The question itself is recorded as the first dialog. It is checked and then removed, so that
    // the rest can be compared with the messages of the case.
    shown.erase(shown.begin());
    EXPECT_EQ(shown, c.messages);
    EXPECT_EQ(window.DocumentMode(), c.saved ? EntryMode::Browsing : EntryMode::Adding);
  }
  EXPECT_EQ(Headers("invoice").at(0).inv_no, "INVN1001007");
  // The next number follows the highest of the series, without a question.
  driver.ClearDialogs();
  SaveNewDocument(window);
  EXPECT_THAT(driver.DialogTexts(), ::testing::IsEmpty());
  // 001007 was stored by the last case, so the next number is 001008. The INVV2 document inserted
  // at the start plays no part in it.
  EXPECT_EQ(window.DocumentNo(), "INVN1001008");
}

TEST_P(MobileDocumentTest, TwoWindowsSavingAtOnceGetDifferentNumbers) {
  // The other series is a credit note's, in the same table.
  ExpectTwoWindowsSavingAtOnceGetDifferentNumbers(
      {.menuKind = 1, .party = kCustomer, .headerTable = "invoice", .counter = "que_inv_n", .prefix = "INVN1",
       .otherNumber = "INVV2000099"});
}

TEST_P(MobileDocumentTest, DeletesOnlyADocumentWithoutLinesAndRewindsItsCounter) {
  // The counters of two other kinds are set to recognisable values, so the end of the test can
  // show that deleting a sale rewinds que_inv_n and leaves its neighbours alone.
  Execute("update que set que_quo_n = 'QUOT7000009', que_srv_n = 'SRVN1000002'");
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window);
  SaveNewDocument(window);
  driver.ClearDialogs();  // the second number needs no question
  AddLine(window, kProduct2, "1", "60");
  // The deletion is confirmed and still refused: the line of the second document protects its
  // header, and both documents remain.
  driver.AnswerYes();
  driver.Click(*window.SpeedButton3);
  EXPECT_THAT(driver.DialogTexts(), Contains("มีข้อมูลรายละเอียดอยู่ ต้องลบข้อมูลออกก่อน..."));
  EXPECT_EQ(Headers("invoice").size(), 2u);

  // The first click on BitBtn2 deletes nothing, as the supervisor's grant is still lacking. After
  // Unlock the same button deletes the line, this time with a queued confirmation.
  driver.Click(*window.BitBtn2);
  Unlock(window);
  driver.AnswerYes();
  driver.Click(*window.BitBtn2);
  EXPECT_TRUE(Lines("invoice1").empty());
  EXPECT_DOUBLE_EQ(Headers("invoice")[1].sum_total, 0);

  // Two answers are queued for this deletion, one more than for the attempt refused above.
  driver.AnswerYes();
  driver.AnswerYes();
  driver.Click(*window.SpeedButton3);
  ASSERT_EQ(Headers("invoice").size(), 1u);
  // The counter steps back from 000002 to 000001, the number of the document that is left and that
  // the window now shows.
  EXPECT_EQ(Query("select que_inv_n from que"), "INVN1000001");
  EXPECT_EQ(Query("select que_quo_n from que"), "QUOT7000009");
  EXPECT_EQ(Query("select que_srv_n from que"), "SRVN1000002");
  EXPECT_EQ(window.DocumentNo(), "INVN1000001");
}

TEST_P(MobileDocumentTest, ASaveWithoutTheCounterRowWritesNothing) {
  // Numbers are drawn through the single row of que. Without it the save must stop before the
  // header is written and leave the window in Adding with its save button enabled, so that the
  // entry isn't lost.
  Execute("delete from que");
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window);
  EXPECT_THAT(driver.DialogTexts(), Contains(trade::kLockedMessage));
  EXPECT_TRUE(Headers("invoice").empty());
  EXPECT_EQ(window.DocumentMode(), EntryMode::Adding);
  EXPECT_TRUE(window.Button88->Enabled());
}

// button is a pointer to a member, so the table can name a button without a window and each round
// applies it to the window at hand.
struct PrintCase {
  const char* what;
  vcl::TSpeedButton* Tmobile::*button;
  int paper;
};

TEST_P(MobileDocumentTest, PrintsTheShownDocumentInTheChosenLayout) {
  SetOffice("have_vat", "1");
  // With type_vat 0 the VAT comes on top of the typed price: 120 + 8.40 gives the 128.40 expected
  // on the page.
  SetOffice("type_vat", "0");
  SetOffice("line5", "0");
  SetOffice("view1", "0");
  Tmobile& window = OpenWindow(1);
  SaveNewDocument(window);
  AddLine(window, kProduct1, "1", "120");
  const PrintCase cases[] = {
      {"receipt", &Tmobile::SpeedButton10, 2},
      {"tax invoice", &Tmobile::SpeedButton9, 1},
      {"document set", &Tmobile::SpeedButton7, 0},
  };
  for (const PrintCase& c : cases) {
    SCOPED_TRACE(c.what);
    // PrintDocNo is a global shared between windows. Each print has to set it to the document on
    // screen; otherwise the number left here would be printed.
    PrintDocNo = "ORDN3000001";  // another window showed its document meanwhile
    printer->printouts.clear();
    driver.Click(*(window.*c.button));
    ASSERT_EQ(printer->printouts.size(), 1u);
    const PrintRecorder::Printout& printout = printer->printouts[0];
    EXPECT_EQ(printout.layout, "TfprnDO9s");
    EXPECT_TRUE(printout.previewed);
    // Opened as kind 1 with VAT, the window prints as kind 2, the digit that also follows INVV in
    // the number. The three buttons share layout and kind and differ only in PrintPaper.
    EXPECT_EQ(PrintDocKind, 2);
    EXPECT_EQ(PrintPaper, c.paper);
    ASSERT_FALSE(printout.pages.empty());
    EXPECT_EQ(TextOf(printout.pages[0], "DocumentNumber"), "INVV-2-000001");
    EXPECT_EQ(TextOf(printout.pages[0], "GrandTotal"), "128.40");
  }
}

TEST_P(MobileDocumentTest, PrintSettingsChooseTheLayoutOrNothing) {
  // An empty layouts list means that the click must print nothing at all.
  struct Case {
    const char* line5;
    const char* view1;
    vcl::TSpeedButton* Tmobile::*button;
    std::vector<std::string> layouts;
  };
  // line5 "9" silences the tax invoice button, while the receipt button still prints, in a layout
  // of its own. view1 "2" silences the receipt button even though line5 is "0".
  const Case cases[] = {
      {"9", "0", &Tmobile::SpeedButton9, {}},
      {"9", "0", &Tmobile::SpeedButton10, {"TfPrnDO8b"}},
      {"5", "0", &Tmobile::SpeedButton9, {"TfPrnSTORE9s"}},
      {"0", "2", &Tmobile::SpeedButton10, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line5) + "/" + c.view1);
    SetOffice("line5", c.line5);
    SetOffice("view1", c.view1);
    Tmobile& window = OpenWindow(1);  // the settings are read when the window opens
    // Only the first round creates a document. Later rounds reopen the window, which shows that
    // same last document, so the settings are all that changes between them.
    if (Headers("invoice").empty()) {
      SaveNewDocument(window);
      AddLine(window, kProduct2, "1", "60");
    }
    printer->printouts.clear();
    driver.Click(*(window.*c.button));
    std::vector<std::string> layouts;
    for (const PrintRecorder::Printout& printout : printer->printouts) layouts.push_back(printout.layout);
    EXPECT_EQ(layouts, c.layouts);
    driver.Close(window);
  }
}

// line5 is not set here, and view1 gets a value the other print tests don't use. The quotation has
// a single print button and a fixed layout. Kind 7 with VAT prints as kind 8, and 100 becomes
// 107.00.
TEST_P(MobileDocumentTest, AQuotationPreviewsTheQuotationLayoutWhateverTheSettings) {
  SetOffice("have_vat", "1");
  SetOffice("type_vat", "0");
  SetOffice("view1", "1");
  Tmobile& window = OpenWindow(7);
  EXPECT_FALSE(window.SpeedButton10->Visible());
  EXPECT_FALSE(window.SpeedButton7->Visible());
  EXPECT_EQ(window.Caption(), "ใบเสนอราคา");
  SaveNewDocument(window);
  AddLine(window, kProduct1, "1", "100");
  driver.Click(*window.SpeedButton9);
  ASSERT_EQ(printer->printouts.size(), 1u);
  EXPECT_EQ(printer->printouts[0].layout, "TfPrnQUO3");
  EXPECT_TRUE(printer->printouts[0].previewed);
  EXPECT_EQ(PrintDocKind, 8);
  EXPECT_EQ(PrintPaper, 1);
  EXPECT_EQ(TextOf(printer->printouts[0].pages.at(0), "QRLabel53"), "107.00");
}

TEST_P(MobileDocumentTest, AnEmptySeriesOffersNothingToChangeOrPrint) {
  Insert("invoice", {{"inv_no", "INVV2000001"}, {"of_no", "000"}});  // another series
  Tmobile& window = OpenWindow(7);
  EXPECT_EQ(window.DocumentNo(), "");
  EXPECT_FALSE(window.SpeedButton4->Enabled());
  EXPECT_FALSE(window.SpeedButton3->Enabled());
  EXPECT_FALSE(window.BitBtn1->Enabled());
  EXPECT_FALSE(window.SpeedButton9->Enabled());
  // A new quotation given up leaves the window as it was; a saved one prints.
  driver.Click(*window.SpeedButton1);
  // SpeedButton6 gives up the new document. With nothing stored in the series the window goes back
  // to showing no document; after a save it goes back to the saved one.
  driver.Click(*window.SpeedButton6);
  EXPECT_EQ(window.DocumentNo(), "");
  EXPECT_FALSE(window.BitBtn1->Enabled());
  EXPECT_FALSE(window.SpeedButton9->Enabled());
  SaveNewDocument(window);
  driver.Click(*window.SpeedButton1);
  driver.Click(*window.SpeedButton6);
  EXPECT_EQ(window.DocumentNo(), "QUOT7000001");
  EXPECT_TRUE(window.BitBtn1->Enabled());
  EXPECT_TRUE(window.SpeedButton9->Enabled());
  driver.Click(*window.SpeedButton9);
  // A saved quotation can be printed even though it has no lines yet.
  EXPECT_EQ(printer->printouts.size(), 1u);
  EXPECT_TRUE(Lines("quotation1").empty());
}

TEST_P(MobileDocumentTest, FindsADocumentOnTheSearchPage) {
  Insert("invoice", {{"inv_no", "INVN1000001"}, {"cust_name", "ก"}, {"of_no", "000"}, {"sum_total", 50.0}});
  Insert("invoice", {{"inv_no", "INVN1000002"}, {"cust_name", "ร้าน O'Hara"}, {"of_no", "000"}, {"sum_total", 75.5}});
  Insert("invoice", {{"inv_no", "INVN1000003"}, {"cust_name", "ข"}, {"of_no", "000"}, {"sum_total", 75.0}});
  Tmobile& window = OpenWindow(1);
  EXPECT_EQ(window.DocumentNo(), "INVN1000003");
  struct Case {
    int key;
    const char* text;
    int found;
  };
  // Key 1 searches names and finds a part from the middle; its apostrophe must reach the query as
  // ordinary text. Key 0 finds all three numbers from their common beginning. Key 4 compares
  // amounts as numbers: "75" finds 75.00 but not 75.50, and "x", which is no number, finds
  // nothing.
  const Case cases[] = {{1, "O'H", 1}, {0, "INVN10000", 3}, {4, "75.5", 1}, {4, "75", 1}, {4, "x", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    driver.Click(*window.SpeedButton5);
    driver.Select(*window.RadioGroup3, c.key);
    driver.Type(*window.Edit15, c.text);
    driver.Click(*window.Button25);
    EXPECT_EQ(window.Query_Search->RecordCount(), c.found);
    driver.Click(*window.Button6);
  }
  driver.Click(*window.SpeedButton5);
  driver.Select(*window.RadioGroup3, 1);
  driver.Type(*window.Edit15, "O'H");
  driver.Click(*window.Button25);
  // Leaving the search page takes the found document along: the window shows 000002, although
  // 000003 was on screen before the search.
  driver.Click(*window.Button6);
  EXPECT_EQ(window.DocumentNo(), "INVN1000002");
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
  EXPECT_TRUE(window.Panel2->Visible());
}

// A TEST_P body runs only for the parameters its suite is instantiated with, so without this line
// none of the tests above would run.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(MobileDocumentTest);

}  // namespace
}  // namespace trade_test
