// Credit notes through the credit-note window: the header saved under the
// next number of the VAT sale series, lines that credit lines of real tax
// invoices with their old, true and credit values, changing and deleting
// lines, browsing, cancelling and printing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/text/format_mask.h"
#include "tests/trade/credit_window.h"
#include "trade/mobile_fields.h"

namespace trade_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;

// Tests start with two invoices and three lines stored, so the first new note is header index 2
// and its first line is line index 3.
class CreditNoteDocumentTest : public CreditNoteWindowTest {
 protected:
  // The columns of a credit line that the shared line record does not carry.
  std::string LineText(const std::string& number, const std::string& column) {
    // When the note has several lines, the value compared is that of the line stored first.
    return Query("select " + column + " from invoice1 where inv_no = '" + number + "' order by auto");
  }
};

// One way of charging VAT with the amounts expected in the tables and the same amounts as the
// window formats them. Credits are negative throughout.
struct VatCase {
  const char* vatType;
  double tax;
  double total;
  const char* creditShown;
  const char* vatShown;
  const char* grandShown;
};

TEST_P(CreditNoteDocumentTest, CreditsAnInvoiceLineWithItsOldTrueAndCreditValues) {
  // Both cases credit 2 x 100 less 10 % = 180. With type 0 the VAT is added: 12.60, together
  // 192.60. With type 1 it is contained in the 180: 180 x 7 / 107 = 11.78, which leaves 168.22.
  const VatCase cases[] = {
      {"0", -12.6, -192.6, "-180.00", "-12.60", "-192.60"},
      // What is stored is what the window shows, to the satang.
      {"1", -11.78, -180, "-168.22", "-11.78", "-180.00"},
  };
  for (const VatCase& c : cases) {
    SCOPED_TRACE(c.vatType);
    // The office setting changes before the window is opened, so each case gets a new window that
    // starts with its VAT type.
    SetOffice("type_vat", c.vatType);
    Tcreditnote1& window = OpenWindow();
    SaveNewNote(window);
    // The second case expects the same number again although the counter still says INVV2000043
    // from the first. With the note deleted, numbering has to go by the documents that are left.
    ASSERT_EQ(window.DocumentNo(), "INVV2000043") << ::testing::PrintToString(driver.DialogTexts());
    EXPECT_TRUE(window.BitBtn1->Visible());
    // The note has no lines yet, whatever the invoice shown before it had.
    EXPECT_DOUBLE_EQ(Headers("invoice").at(2).sum_total, 0);
    EXPECT_EQ(window.totalsPanel.Panel3->Caption(), "0.00");
    // P1 sold 5 at 100 less 10 % (450), credited by 2.
    CreditLine(window, kInvoiceA, 1, "5", "2");

    const trade::TradeHeader note = Headers("invoice").at(2);
    EXPECT_EQ(note.inv_no, "INVV2000043");
    EXPECT_EQ(note.inv_type, "0");
    EXPECT_EQ(note.cust_no, kNoteCustomer);
    EXPECT_EQ(Query("select cust_card from invoice where inv_no = 'INVV2000043'"), "3100500");
    EXPECT_EQ(note.sale_no, "S01");
    EXPECT_EQ(note.inv_date, "10/01/2567");
    // 30 days from 10/01 pass the 31 days of January and end on 09/02. The billing group follows
    // the due date, hence month 02 in 067022.
    EXPECT_EQ(note.due_date, "09/02/2567");
    EXPECT_EQ(note.p_bill, std::string("067022") + kNoteCustomer);
    EXPECT_DOUBLE_EQ(note.tax_rate, 7);
    // A new note starts from nothing, whatever the invoice shown before it held.
    EXPECT_EQ(note.ret_no, "");
    EXPECT_EQ(note.get_money, "");
    // The header's total is the net amount: -192.60 + 12.60 = -180 with type 0, and -180 + 11.78 =
    // -168.22 with type 1.
    EXPECT_NEAR(note.total, c.total - c.tax, 1e-9);
    EXPECT_NEAR(note.tax, c.tax, 1e-9);
    EXPECT_NEAR(note.sum_total, c.total, 1e-9);
    EXPECT_DOUBLE_EQ(note.discount, 0);
    EXPECT_EQ(Query("select que_inv_v from que"), "INVV2000043");

    const trade::TradeLine line = Lines("invoice1").at(3);
    EXPECT_EQ(line.inv_no, "INVV2000043");
    EXPECT_EQ(line.pro_no, kProduct1);
    EXPECT_DOUBLE_EQ(line.pro_qty, -2);
    // The line's price is -180 in both cases; the VAT type changes the tax and total beside it.
    EXPECT_DOUBLE_EQ(line.price, -180);
    EXPECT_NEAR(line.tax, c.tax, 1e-9);
    EXPECT_NEAR(line.total, c.total, 1e-9);
    EXPECT_DOUBLE_EQ(line.stk_post, 1);
    // On a credit line p_bill holds the date of the credited invoice, not a billing group as it
    // does in the header.
    EXPECT_EQ(line.p_bill, "05/01/2567");
    EXPECT_EQ(line.v_status, c.vatType);
    EXPECT_EQ(line.cust_no, kNoteCustomer);
    EXPECT_EQ(LineText("INVV2000043", "inv_ref"), kInvoiceA);
    EXPECT_EQ(LineText("INVV2000043", "old_total"), "450");
    EXPECT_EQ(LineText("INVV2000043", "pro_sale"), "5");

    // The old value is the whole credited invoice: 450 + 180.
    EXPECT_EQ(window.totalsPanel.Edit1->Text(), "630.00");
    // The true value is what is left of the invoice after the credit, 630 - 180 = 450, whichever
    // way VAT is charged.
    EXPECT_EQ(window.totalsPanel.Edit17->Text(), "450.00");
    EXPECT_EQ(window.totalsPanel.Edit16->Text(), c.creditShown);
    EXPECT_EQ(window.totalsPanel.Edit18->Text(), c.vatShown);
    EXPECT_EQ(window.totalsPanel.Panel3->Caption(), c.grandShown);
    driver.Close(window);
    // Lines are not removed along with their header, so both tables are emptied of the note. A
    // leftover line would shift the indexes used in the next case.
    Execute("delete from invoice1 where inv_no = 'INVV2000043'");
    Execute("delete from invoice where inv_no = 'INVV2000043'");
  }
}

// The two lines of invoice A are credited with one of B between them, so comparing a line with the
// one before it would not notice the repeat. Counting A twice would give 1,360.00.
TEST_P(CreditNoteDocumentTest, CountsEachCreditedInvoiceOnceInTheOldValue) {
  Tcreditnote1& window = OpenWindow();
  SaveNewNote(window);
  CreditLine(window, kInvoiceA, 1, "5", "1");
  CreditLine(window, kInvoiceB, 1, "2", "1");
  CreditLine(window, kInvoiceA, 2, "3", "1");
  ASSERT_EQ(Lines("invoice1").size(), 6u);
  // A (630) and B (100), each once: -90 - 50 - 60 credited.
  EXPECT_EQ(window.totalsPanel.Edit1->Text(), "730.00");
  EXPECT_EQ(window.totalsPanel.Edit16->Text(), "-200.00");
  // 730 less the 200 credited.
  EXPECT_EQ(window.totalsPanel.Edit17->Text(), "530.00");
}

// Documents stored before amounts were taken to the satang, each line's VAT
// rounded on its own: a tax invoice of 6 lines of 90.045 (540.27 / 37.82 /
// 578.09 in its header) and a note crediting 3 of them (-270.15 / -18.90 /
// -289.05). The window shows what their headers hold, as their paper prints
// it, and writes nothing, until a change to the note stores it anew.
TEST_P(CreditNoteDocumentTest, AStoredDocumentShowsItsHeaderUntilSavedAgain) {
  constexpr char kOldInvoice[] = "INVV2000044";
  constexpr char kOldNote[] = "INVV2000045";
  // The header VAT is passed with four decimals, 7 % of 540.27, and is expected on screen as
  // 37.82. Writing it back rounded would change the stored figure.
  InsertInvoice(kOldInvoice, 540.27, 37.8189);
  // Six times 90.045 is the header's 540.27, but rounded line by line it is 6 x 90.05 = 540.30.
  // The two sums differ, so the test can tell which one a box was filled from.
  for (int i = 0; i < 6; ++i) InsertInvoiceLine(kOldInvoice, kProduct1, 1, 90.045, 0, 7);
  InsertInvoice(kOldNote, -270.15, -18.90);
  // The quantity of -1 makes these credit lines of -90.045 each, whose plain sum of -270.135 is
  // not the -270.15 in the header.
  for (int i = 0; i < 3; ++i) InsertInvoiceLine(kOldNote, kProduct1, -1, 90.045, 0, 7);
  // The helper writes every invoice as type 2, so the note is turned into a credit note
  // afterwards.
  Execute(std::string("update invoice set inv_type = '0' where inv_no = '") + kOldNote + "'");
  // Ties the lines to the old invoice and gives each its own rounded VAT: 3 x -6.30 = -18.90 and 3
  // x -96.35 = -289.05, the amounts in the header.
  Execute(std::string("update invoice1 set inv_ref = '") + kOldInvoice + "', tax = -6.30, total = -96.35 " +
          "where inv_no = '" + kOldNote + "'");
  Execute(std::string("update que set que_inv_v = '") + kOldNote + "'");
  // Every stored amount of the documents, headers and lines, as stored.
  const auto stored = [this] {
    std::vector<std::string> figures;
    const auto add = [&figures](const std::string& number, double amount, double vat, double total) {
      for (const double figure : {amount, vat, total}) {
        // Up to five decimals are kept, so a stored 37.8189 turned into 37.82 counts as a change.
        figures.push_back(number + " " + text::FormatFloat("0.#####", figure));
      }
    };
    for (const trade::TradeHeader& header : Headers("invoice")) {
      add(header.inv_no, header.total, header.tax, header.sum_total);
    }
    for (const trade::TradeLine& line : Lines("invoice1")) add(line.inv_no, line.price, line.tax, line.total);
    return figures;
  };
  // Taken before the window is opened, so that a write made on opening would be noticed as well.
  const std::vector<std::string> before = stored();

  // Expected boxes of one document. For the note the true value is 540.30 - 270.15 = 270.15. The
  // invoice credits nothing, so its old value is 0.00 and its own 540.27 stands in both other
  // boxes.
  struct Shown {
    const char* number;
    const char* oldValue;
    const char* trueValue;
    const char* creditValue;
    const char* vat;
    const char* grandTotal;
  };
  // The note's old value is the credited invoice's 6 line amounts of 90.05.
  const Shown shown[] = {{kOldNote, "540.30", "270.15", "-270.15", "-18.90", "-289.05"},
                         {kOldInvoice, "0.00", "540.27", "540.27", "37.82", "578.09"}};
  Tcreditnote1& window = OpenWindow();
  // The array follows the order of browsing: the window opens on the last document, the note, and
  // the step back at the end of the round reaches the invoice. Swapping the entries would fail the
  // number check.
  for (const Shown& s : shown) {
    SCOPED_TRACE(s.number);
    ASSERT_EQ(window.DocumentNo(), s.number);
    EXPECT_EQ(window.totalsPanel.Edit1->Text(), s.oldValue);
    EXPECT_EQ(window.totalsPanel.Edit17->Text(), s.trueValue);
    EXPECT_EQ(window.totalsPanel.Edit16->Text(), s.creditValue);
    EXPECT_EQ(window.totalsPanel.Edit18->Text(), s.vat);
    EXPECT_EQ(window.totalsPanel.Panel3->Caption(), s.grandTotal);
    // Its paper prints the same figures.
    driver.Click(*window.SpeedButton9);
    // Without a printout the back() below would read from an empty list.
    ASSERT_FALSE(printer->printouts.empty());
    const report::Page& page = printer->printouts.back().pages.at(0);
    EXPECT_EQ(TextOf(page, "OldValue"), s.oldValue);
    EXPECT_EQ(TextOf(page, "TrueValue"), s.trueValue);
    EXPECT_EQ(TextOf(page, "CreditValue"), s.creditValue);
    EXPECT_EQ(TextOf(page, "Vat"), s.vat);
    EXPECT_EQ(TextOf(page, "GrandTotal"), s.grandTotal);
    driver.Navigate(*window.DBNavigator1, vcl::nbPrior);
  }
  EXPECT_EQ(stored(), before) << "showing and printing them writes nothing";

  // A line added to the note stores its figures by today's rule: the nets
  // at 7 %, 3 x -90.05 and -180, and their VAT taken once.
  driver.Navigate(*window.DBNavigator1, vcl::nbLast);
  ASSERT_EQ(window.DocumentNo(), kOldNote);
  // Adding one line makes the whole note be computed again. The net is -270.15 - 180 = -450.15,
  // and 7 % of that is 31.5105, so 31.51. Adding up VAT line by line would give 3 x 6.30 + 12.60 =
  // 31.50.
  CreditLine(window, kInvoiceA, 1, "5", "2");
  EXPECT_EQ(window.totalsPanel.Edit16->Text(), "-450.15");
  EXPECT_EQ(window.totalsPanel.Edit18->Text(), "-31.51");
  EXPECT_EQ(window.totalsPanel.Panel3->Caption(), "-481.66");
  // Old value: the two credited invoices, 540.30 and 630.
  EXPECT_EQ(window.totalsPanel.Edit1->Text(), "1,170.30");
  // 1,170.30 less the 450.15 credited.
  EXPECT_EQ(window.totalsPanel.Edit17->Text(), "720.15");
  const trade::TradeHeader note = Headers("invoice").back();
  ASSERT_EQ(note.inv_no, kOldNote);
  EXPECT_NEAR(note.total, -450.15, 1e-9);
  EXPECT_NEAR(note.tax, -31.51, 1e-9);
  EXPECT_NEAR(note.sum_total, -481.66, 1e-9);
}

TEST_P(CreditNoteDocumentTest, ChangesAndDeletesLinesWithTheHeaderTotals) {
  Tcreditnote1& window = OpenWindow();
  SaveNewNote(window);
  CreditLine(window, kInvoiceA, 1, "5", "2");
  // Puts values into the line behind the window's back, so the test can see whether a change keeps
  // them and whether the next new line picks them up.
  Execute("update invoice1 set attrib2 = 'S/N-9', s_price = 70 where inv_no = 'INVV2000043'");
  // Leaving the note and coming back makes the window read the altered line. Without it the change
  // below would start from the old values.
  driver.Navigate(*window.DBNavigator1, vcl::nbPrior);
  driver.Navigate(*window.DBNavigator1, vcl::nbLast);

  // BitBtn3 opens the current line for change and loads the stored values into the boxes.
  driver.Click(*window.BitBtn3);
  EXPECT_EQ(window.MaskEdit2->Text(), kInvoiceA);
  EXPECT_EQ(window.Edit5->Text(), "450");
  EXPECT_EQ(window.Edit8->Text(), "5");
  EXPECT_EQ(window.Edit15->Text(), "2");  // the credited quantity, positive
  driver.Type(*window.Edit15, "1");
  driver.Click(*window.Button2);
  std::vector<trade::TradeLine> lines = Lines("invoice1");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_DOUBLE_EQ(lines[3].pro_qty, -1);
  // One piece less 10 % is 90, and with 7 % VAT 96.30: the header follows the changed line.
  EXPECT_NEAR(Headers("invoice")[2].sum_total, -96.3, 1e-9);

  // A new line starts from empty values, not those of the line changed before.
  CreditLine(window, kInvoiceA, 2, "3", "1");
  lines = Lines("invoice1");
  ASSERT_EQ(lines.size(), 5u);
  // The changed line keeps its attrib2 although no box for it was touched, while the new line has
  // neither that text nor the s_price of 70.
  EXPECT_EQ(lines[3].attrib2, "S/N-9");
  EXPECT_EQ(lines[4].attrib2, "");
  EXPECT_DOUBLE_EQ(lines[4].s_price, 0);

  // Each deletion asks its own question, so a Yes is queued before each click. A row is picked
  // again before the second because the first deletion altered the list.
  driver.AnswerYes();
  driver.Click(*window.BitBtn2);
  driver.AnswerYes();
  driver.PickRow(*window.DBGrid2, 1);
  driver.Click(*window.BitBtn2);
  EXPECT_EQ(Lines("invoice1").size(), 3u);
  const trade::TradeHeader note = Headers("invoice")[2];
  // With its last line gone the note stays as a header, and its totals must return to zero, not
  // keep those of the deleted lines.
  EXPECT_DOUBLE_EQ(note.total, 0);
  EXPECT_DOUBLE_EQ(note.tax, 0);
  EXPECT_DOUBLE_EQ(note.sum_total, 0);
}

TEST_P(CreditNoteDocumentTest, AFailedLineDeleteIsReportedAndKeepsTheLine) {
  Tcreditnote1& window = OpenWindow();
  SaveNewNote(window);
  CreditLine(window, kInvoiceA, 1, "5", "2");
  // Set up after the line was saved, so that the deletion is the step that fails.
  RefuseOn("invoice1", "delete");
  driver.AnswerYes();
  driver.Click(*window.BitBtn2);
  EXPECT_THAT(driver.DialogTexts(),
              Contains("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... "));
  EXPECT_EQ(Lines("invoice1").size(), 4u);
  // Table and window must both keep the old total. A header reduced while the line stayed would no
  // longer match its lines.
  EXPECT_NEAR(Headers("invoice")[2].sum_total, -192.6, 1e-9);
  EXPECT_EQ(window.totalsPanel.Panel3->Caption(), "-192.60");
}

TEST_P(CreditNoteDocumentTest, ALineOfANoteGoneMeanwhileChangesNothing) {
  // A step to try on a note that has disappeared. It takes the window as an argument because each
  // case opens its own, and it captures the fixture for the driver.
  struct Case {
    const char* what;
    std::function<void(Tcreditnote1&)> step;
  };
  const Case cases[] = {
      {"another line credited", [this](Tcreditnote1& window) { CreditLine(window, kInvoiceB, 1, "2", "1"); }},
      {"the line deleted",
       [this](Tcreditnote1& window) {
         driver.AnswerYes();
         driver.Click(*window.BitBtn2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Tcreditnote1& window = OpenWindow();
    SaveNewNote(window);
    CreditLine(window, kInvoiceA, 1, "5", "2");
    // Read while the note still exists; it is needed below for the message and the clean-up.
    const std::string number = window.DocumentNo();
    // Another station deletes the note meanwhile.
    Execute("delete from invoice where inv_no = '" + number + "'");
    // Empties the record of dialogs, so the message found afterwards must come from the step.
    driver.ClearDialogs();
    c.step(window);
    EXPECT_THAT(driver.DialogTexts(),
                Contains("ไม่พบใบสำคัญเลขที่ " + number + " อาจถูกลบไปแล้ว ไม่สามารถบันทึกได้ ..."));
    // Deleting the header left its line behind. The count of 1 proves both refusals: an added line
    // would make it 2 and a deleted one 0.
    EXPECT_EQ(Query("select count(*) from invoice1 where inv_no = '" + number + "'"), "1");
    EXPECT_EQ(Lines("invoice1").size(), 4u);
    driver.Close(window);
    // Removes the orphan line, or the next case would start with four lines and miscount.
    Execute("delete from invoice1 where inv_no = '" + number + "'");
  }
}

// A line must refer to an invoice line picked from the list. Here a quantity is typed without a
// pick, and the entry panel has to stay open so that it can be corrected.
TEST_P(CreditNoteDocumentTest, RefusesALineWithoutAPickedInvoiceLine) {
  Tcreditnote1& window = OpenWindow();
  SaveNewNote(window);
  driver.Click(*window.BitBtn1);
  driver.Type(*window.Edit15, "1");
  driver.Click(*window.Button2);
  EXPECT_THAT(driver.DialogTexts(), Contains("ไม่มีข้อมูล มูลค่าเดิม..."));
  EXPECT_TRUE(window.Panel8->Visible());
  // An old value typed by hand does not stand for a credited line either.
  driver.Type(*window.Edit5, "100");
  // Posting again with an old value in the box must still store nothing: three lines are those of
  // the fixture.
  driver.Click(*window.Button2);
  EXPECT_EQ(Lines("invoice1").size(), 3u);
  // Button1 gives up the line and brings the line mode back to browsing.
  driver.Click(*window.Button1);
  EXPECT_FALSE(window.Panel8->Visible());
  EXPECT_EQ(window.LineMode(), EntryMode::Browsing);
}

TEST_P(CreditNoteDocumentTest, ListsTheLinesOfVatSaleDocumentsOnly) {
  // A document of the INVN series for the same customer, so a missing line is left out because of
  // its series and not its customer.
  Insert("invoice", {{"inv_no", "INVN1000001"}, {"inv_type", "1"}, {"cust_no", kNoteCustomer}});
  InsertInvoiceLine("INVN1000001", kProduct2, 1, 10, 0, 0);
  Tcreditnote1& window = OpenWindow();
  SaveNewNote(window);
  driver.Click(*window.BitBtn1);
  driver.Type(*window.MaskEdit2, "INVN1000001");
  driver.Click(*window.Button10);
  EXPECT_TRUE(window.list_part->IsEmpty());
  // Button11 lists without going by the number typed above: the lines of both INVV invoices appear
  // and the INVN line still does not.
  driver.Click(*window.Button11);
  std::vector<std::string> listed;
  for (window.list_part->First(); !window.list_part->Eof(); window.list_part->Next())
    listed.push_back(trade::FieldText(*window.list_part, "inv_no"));
  EXPECT_THAT(listed, ElementsAre(kInvoiceA, kInvoiceA, kInvoiceB));
}

TEST_P(CreditNoteDocumentTest, TheFirstNoteOfASeriesTakesTheNumberTheUserGives) {
  // With no document in the series and a blank counter there is no number to continue from, so the
  // window has to ask for one.
  Execute("delete from invoice1");
  Execute("delete from invoice");
  Execute("update que set que_inv_v = ''");
  Tcreditnote1& window = OpenWindow();
  EXPECT_FALSE(window.SpeedButton11->Visible());  // nothing to carry on
  // Five digits where six are needed. The save must stop without a header and leave the window
  // adding.
  driver.AnswerInput("00001");
  SaveNewNote(window);
  EXPECT_THAT(driver.DialogTexts(), Contains("ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ."));
  EXPECT_THAT(driver.DialogTexts(), Contains("ไม่สามารถบันทึกข้อมูลได้..."));
  EXPECT_TRUE(Headers("invoice").empty());
  EXPECT_EQ(window.DocumentMode(), EntryMode::Adding);

  driver.AnswerInput("000001");
  // Post alone is enough the second time, because the refused save kept everything typed into the
  // note.
  driver.Click(*window.SpeedButton8);
  ASSERT_EQ(Headers("invoice").size(), 1u);
  // The six digits given are placed behind the series prefix INVV2, and the counter takes the full
  // number.
  EXPECT_EQ(Headers("invoice")[0].inv_no, "INVV2000001");
  EXPECT_EQ(Query("select que_inv_v from que"), "INVV2000001");
  EXPECT_EQ(window.DocumentMode(), EntryMode::Browsing);
}

// The header's mode shows in its colour (blue adding, yellow browsing), and
// the tool bar follows the note: only save and cancel while it is written,
// printing once it is saved.
TEST_P(CreditNoteDocumentTest, TheModeShowsInColourAndTheToolbarFollowsTheNote) {
  // VCL colours are stored as blue, green, red from the high byte down, so 0xFF0000 is blue and
  // 0x00FFFF is red plus green, yellow.
  constexpr vcl::TColor kBlue = 0xFF0000;
  constexpr vcl::TColor kYellow = 0x00FFFF;
  Tcreditnote1& window = OpenWindow();
  EXPECT_EQ(window.DocumentMode(), EntryMode::Browsing);
  EXPECT_EQ(window.Shape2->BrushColor(), kYellow);

  driver.Click(*window.SpeedButton1);
  EXPECT_EQ(window.DocumentMode(), EntryMode::Adding);
  EXPECT_EQ(window.DocumentToolbar(), ToolbarState::Writing);
  EXPECT_EQ(window.Shape2->BrushColor(), kBlue);
  EXPECT_TRUE(window.SpeedButton8->Enabled());
  EXPECT_TRUE(window.SpeedButton6->Enabled());
  EXPECT_FALSE(window.SpeedButton1->Enabled());
  EXPECT_FALSE(window.SpeedButton9->Enabled());

  // Cancelling returns to the toolbar state of an opened window, which the test tells apart from
  // the state after a save.
  driver.Click(*window.SpeedButton6);
  EXPECT_EQ(window.DocumentMode(), EntryMode::Browsing);
  EXPECT_EQ(window.DocumentToolbar(), ToolbarState::Browsing);
  EXPECT_EQ(window.Shape2->BrushColor(), kYellow);
  EXPECT_TRUE(window.SpeedButton1->Enabled());
  EXPECT_FALSE(window.SpeedButton8->Enabled());
  EXPECT_FALSE(window.SpeedButton6->Enabled());

  SaveNewNote(window);
  EXPECT_EQ(window.DocumentMode(), EntryMode::Browsing);
  // Mode and toolbar are separate: after a save the mode is Browsing as before, but the toolbar is
  // Saved, with printing enabled.
  EXPECT_EQ(window.DocumentToolbar(), ToolbarState::Saved);
  EXPECT_EQ(window.Shape2->BrushColor(), kYellow);
  EXPECT_TRUE(window.SpeedButton9->Enabled());
  EXPECT_FALSE(window.SpeedButton8->Enabled());
}

// One header with a single part missing or wrong, the language it is entered in and the message
// expected for it.
struct RefusedCase {
  const char* what;
  const char* language;
  const char* customer;
  const char* term;
  const char* staff;
  const char* message;
};

TEST_P(CreditNoteDocumentTest, RefusesAHeaderWithoutItsParts) {
  const RefusedCase cases[] = {
      {"no customer", "0", "", "30 ว.", kStaff, "ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ "},
      {"Thai term in English", "1", kNoteCustomer, "30 ว.", kStaff, "Credit incorrect..."},
      {"no salesperson", "0", kNoteCustomer, "30 ว.", "", "ข้อมูล พนักงาน ไม่ถูกต้อง ..."},
      {"unknown salesperson", "0", kNoteCustomer, "30 ว.", "ใครก็ได้", "ข้อมูล พนักงาน ไม่ถูกต้อง ..."},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    Language = c.language;
    Tcreditnote1& window = OpenWindow();
    driver.Click(*window.SpeedButton1);
    // Without a customer the code box is left alone, because Enter on an empty code opens the
    // search page and would take the window away from the note.
    if (*c.customer != '\0') {
      driver.Type(*window.Edit2, c.customer);
      driver.PressEnter();
    }
    // The text is set directly, not selected, since some cases need a value that is empty or not
    // among the choices, such as an unknown salesperson.
    window.ComboBox1->SetText(c.term);
    window.ComboBox3->SetText(c.staff);
    // Leaves the messages of the save alone in the record.
    driver.ClearDialogs();
    driver.Click(*window.SpeedButton8);
    EXPECT_THAT(driver.DialogTexts(), Contains(c.message));
    EXPECT_EQ(Headers("invoice").size(), 2u);
    // The refused note stays open for writing, so the user can correct it without typing it all
    // again.
    EXPECT_EQ(window.DocumentMode(), EntryMode::Adding);
    EXPECT_TRUE(window.SpeedButton8->Enabled());  // corrected and saved again
    driver.AnswerYes();  // the close box asks whether to drop the refused note
    driver.Close(window);
    // The flag must fall when the window closes, even with an unsaved note, or it would go on
    // claiming that a window is open.
    EXPECT_FALSE(CreditNoteOpen);
  }
}

TEST_P(CreditNoteDocumentTest, ANoteWithoutACustomerNamesTheCustomer) {
  // The term comes with the customer, so without one the term box is empty too.
  const std::pair<const char*, const char*> cases[] = {{"0", "ขาดรายละเอียดลูกค้า ไม่สามรถบันทึกได้ "},
                                                       {"1", "Custermer incorrect..."}};
  for (const auto& [language, message] : cases) {
    SCOPED_TRACE(language);
    Language = language;
    Tcreditnote1& window = OpenWindow();
    driver.Click(*window.SpeedButton1);
    // The salesperson is filled in, so what is missing is the customer and the term that comes
    // with it.
    driver.Select(*window.ComboBox3, kStaff);
    EXPECT_EQ(window.ComboBox1->Text(), "");
    driver.ClearDialogs();
    driver.Click(*window.SpeedButton8);
    // Exactly one message is expected although the term is empty too: the customer is checked
    // first and the save stops there.
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(message));
    EXPECT_EQ(Headers("invoice").size(), 2u);
    EXPECT_EQ(window.DocumentMode(), EntryMode::Adding);
    driver.AnswerYes();  // the close box asks whether to drop the refused note
    driver.Close(window);
    EXPECT_FALSE(CreditNoteOpen);
  }
}

TEST_P(CreditNoteDocumentTest, CashIsSettledInEitherLanguage) {
  const std::pair<const char*, const char*> cases[] = {{"0", "สด"}, {"1", "Cash"}};
  for (const auto& [language, cash] : cases) {
    SCOPED_TRACE(language);
    Language = language;
    Tcreditnote1& window = OpenWindow();
    // The window takes its texts from the language set before it was opened, and cash is the first
    // term in either one.
    EXPECT_EQ(window.ComboBox1->Items()[0], cash);
    EXPECT_EQ(window.SpeedButton8->Caption(), *language == '1' ? "&Post" : "บัน&ทึก");
    SaveNewNote(window, cash);
    const trade::TradeHeader note = Headers("invoice").back();
    EXPECT_EQ(note.cust_cre, cash);
    // The cash term is recognised in both spellings, so the note is stored as paid and falls due
    // on its own date, 10/01/2567, with no days added.
    EXPECT_EQ(note.fg_ok, trade::kPaymentReceived);
    EXPECT_EQ(note.due_date, "10/01/2567");
    driver.Close(window);
  }
}

TEST_P(CreditNoteDocumentTest, TheTypedDiscountIsKeptAsTheCustomersAndNotTakenOff) {
  Tcreditnote1& window = OpenWindow();
  // The steps are written out because the shared helper posts at once and leaves no place to type
  // the discount.
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.Edit2, kNoteCustomer);
  driver.PressEnter();
  driver.Select(*window.ComboBox1, "30 ว.");
  driver.Select(*window.ComboBox3, kStaff);
  driver.Type(*window.DBEdit6, "150");
  driver.Click(*window.SpeedButton8);
  const trade::TradeHeader note = Headers("invoice").back();
  EXPECT_EQ(note.inv_no, "INVV2000043");
  // The 150 goes to cust_disc, while discount, the note's own field, stays 0. The box shows 0
  // again after the save.
  EXPECT_DOUBLE_EQ(note.cust_disc, 150);
  EXPECT_DOUBLE_EQ(note.discount, 0);
  EXPECT_EQ(window.DBEdit6->Text(), "0");
}

TEST_P(CreditNoteDocumentTest, ASaveWithoutTheCounterRowWritesNothing) {
  // Without the row the new number cannot be recorded, so the save must fail as a whole and not
  // leave a header the counter does not know of.
  Execute("delete from que");
  Tcreditnote1& window = OpenWindow();
  SaveNewNote(window);
  EXPECT_THAT(driver.DialogTexts(),
              Contains("ยังไม่สามารถบันทึกได้ตอนนี้ USER อื่น กำลัง  LOCK  ข้อมูลอยู่ รอสักครู่.  แล้วลองใหม่อีกครั้ง ... "));
  EXPECT_EQ(Headers("invoice").size(), 2u);
  EXPECT_EQ(window.DocumentMode(), EntryMode::Adding);
}

TEST_P(CreditNoteDocumentTest, BrowsesTheSeriesAndPrintsTheShownNote) {
  Tcreditnote1& window = OpenWindow();
  // The last document of the series is shown, a tax invoice among the notes.
  EXPECT_EQ(window.DocumentNo(), kInvoiceB);
  EXPECT_EQ(window.Edit3->Text(), "ร้าน โอ'ไบรอัน");
  EXPECT_TRUE(window.SpeedButton11->Visible());
  SaveNewNote(window);
  CreditLine(window, kInvoiceA, 1, "5", "2");
  driver.Navigate(*window.DBNavigator1, vcl::nbFirst);
  EXPECT_EQ(window.DocumentNo(), kInvoiceA);
  // The line grid follows the document shown: INVV2000041 has two lines, the note just one.
  EXPECT_EQ(window.DBGrid2->DataSource()->DataSet()->RecordCount(), 2);
  // A tax invoice's lines are not changed from here.
  EXPECT_FALSE(window.BitBtn1->Enabled());
  EXPECT_FALSE(window.BitBtn2->Enabled());
  driver.Navigate(*window.DBNavigator1, vcl::nbLast);
  EXPECT_EQ(window.DocumentNo(), "INVV2000043");

  // Printing takes the document shown, opens it as a preview and leaves its number in
  // CreditNotePrintNo.
  driver.Click(*window.SpeedButton9);
  ASSERT_EQ(printer->printouts.size(), 1u);
  EXPECT_EQ(printer->printouts[0].layout, "TfprnNOTE8_1_1");
  EXPECT_TRUE(printer->printouts[0].previewed);
  EXPECT_EQ(CreditNotePrintNo, "INVV2000043");

  // The search page moves the list, and the window shows what it finds.
  driver.Click(*window.SpeedButton5);
  EXPECT_FALSE(window.Panel2->Visible());
  // The text is the beginning of all three numbers, and the search stops at the first,
  // INVV2000041, although the window stood on the last.
  driver.Type(*window.Edit19, "INVV200004");
  driver.PressEnter();
  EXPECT_EQ(window.DocumentNo(), kInvoiceA);
  driver.Click(*window.Button6);
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
  EXPECT_TRUE(window.Panel2->Visible());
  driver.Navigate(*window.DBNavigator1, vcl::nbLast);

  // A new note cancelled: nothing written, the last note shown and printable.
  driver.Click(*window.SpeedButton1);
  EXPECT_FALSE(window.SpeedButton9->Enabled());
  driver.Click(*window.SpeedButton6);
  // The cancelled note had no row, so the window has to return to the last stored document and
  // allow printing again.
  EXPECT_EQ(window.DocumentNo(), "INVV2000043");
  EXPECT_TRUE(window.SpeedButton9->Enabled());
  EXPECT_EQ(Headers("invoice").size(), 3u);
}

TEST_P(CreditNoteDocumentTest, ANoteOfACustomerGoneFromTheRegisterShowsWhoseItIs) {
  // Deletes the customers but not the invoices, which carry their own copy of code, name and term.
  Execute("delete from customer");
  Tcreditnote1& window = OpenWindow();
  EXPECT_EQ(window.DocumentNo(), kInvoiceB);
  EXPECT_EQ(window.Edit2->Text(), kNoteCustomer);
  EXPECT_EQ(window.Edit3->Text(), "ร้าน โอ'ไบรอัน");
  // The address is expected empty because it comes from the register, unlike the name and term
  // above and below, which the document itself holds.
  EXPECT_EQ(window.Edit4->Text(), "");
  EXPECT_EQ(window.ComboBox1->Text(), "30 ว.");
}

TEST_P(CreditNoteDocumentTest, FindsTheCustomerByCodeOrOnTheSearchPage) {
  Tcreditnote1& window = OpenWindow();
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.Edit2, "NOPE");
  driver.PressEnter();
  EXPECT_THAT(driver.DialogTexts(), Contains("ไม่พบ รหัสลูกค้านี้.."));
  // An unknown code is wiped, which is why the next Enter finds the box empty and leads to the
  // search page.
  EXPECT_EQ(window.Edit2->Text(), "");

  driver.PressEnter();  // an empty code opens the search page
  EXPECT_EQ(window.PageControl1->ActivePage(), window.fine_cust_mobile);
  driver.Type(*window.Edit26, "ร้าน");
  driver.PressEnter();
  // Choosing the customer found returns to the note and fills it as a typed code would: code,
  // address, term and the due date worked out from the term.
  driver.Click(*window.Button7);
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
  EXPECT_EQ(window.Edit2->Text(), kNoteCustomer);
  EXPECT_EQ(window.Edit4->Text(), "5 ถนนสีลม");
  EXPECT_EQ(window.ComboBox1->Text(), "30 ว.");
  EXPECT_EQ(window.DBEdit4->Text(), "09/02/2567");
}
TEST_P(CreditNoteDocumentTest, EnterWalksTheLineGridsFirstSixColumns) {
  // The walk is checked by the helper shared with other windows' tests; this one supplies the grid
  // of the note's lines.
  ExpectEnterWalksFirstSixColumns(driver, *OpenWindow().DBGrid2);
}

// Runs the suite on the business databases; without this line none of the tests above would run.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(CreditNoteDocumentTest);

}  // namespace
}  // namespace trade_test
