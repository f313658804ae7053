// The product register as a person uses it: adding, copying, editing,
// saving and deleting products, the code rules, the search page and the
// label buttons, on each database kind.

#include "registers/ref_part_sql.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/vcl/form.h"
#include "registers/ref_register_form.h"
#include "tests/registers/register_window_fixture.h"

namespace registers_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for a label sheet: records the code, name and price it would print.
class TLabelSheetStandIn : public vcl::TForm {
 public:
  // The sheet gets no arguments. When it is created it finds the open register by its class name
  // and reads the boxes there, so the register must be open and on the wanted product at that
  // moment.
  explicit TLabelSheetStandIn(vcl::TComponent* owner) : vcl::TForm(owner) {
    OnCreate = [] {
      auto* product = static_cast<TRef_Part_Sql*>(vcl::Application->FindForm("TRef_Part_Sql"));
      printed.push_back(product->DBEdit6->Text() + "|" + product->DBEdit7->Text() + "|" +
                        product->DBEdit4->Text());
    };
  }
  // Static, so the record outlives the form that wrote it. It is therefore shared between tests
  // and has to be cleared in SetUp.
  static inline std::vector<std::string> printed;
};

// Runs the register on three products whose codes sort as A001, B002, C003. The window opens on
// A001, the one with a default lot, a usage and a mixed group, so the tests can see which of these
// an add drops and which a copy or an edit keeps.
class RefPartSqlTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    if (IsSkipped()) return;
    Language = "0";
    // Other tests of this register use narrower modes of the same global; adding, copying and
    // deleting are tested in the full one.
    ProductRegisterMode = ProductRegisterUse::Full;
    TLabelSheetStandIn::printed.clear();
    InsertProduct("A001", "กล้อง", {{"lot_default", "L1"}, {"how_no", "H1"}, {"pro_mix", "M01"}});
    InsertProduct("B002", "Tripod", {{"pro_group", "TR"}});
    InsertProduct("C003", "Lens", {{"pro_group", "LN"}});
  }

  // The extra values are appended to the four basic ones and do not replace them, so they must not
  // name the code, name, tax rate or sale price again.
  void InsertProduct(const std::string& code, const std::string& name, testsupport::ColumnValues more = {}) {
    testsupport::ColumnValues values{{"pro_no", code}, {"pro_name", name}, {"tax_rate", 7.0}, {"pro_sprice", 100.0}};
    values.insert(values.end(), more.begin(), more.end());
    InsertRow("product", values);
  }

  // Reads from the table and not from the window, so a value that was shown but not stored is
  // noticed.
  std::string Column(const std::string& code, const std::string& column) {
    return QueryText("select " + column + " from product where pro_no = '" + code + "'");
  }

  TRef_Part_Sql& Open() { return OpenWindow<TRef_Part_Sql>(); }

  // Save and Cancel must be off and the code box locked while the buttons that start an entry are
  // on; one control out of step gives false.
  static bool Browsing(const TRef_Part_Sql& window) {
    return window.Mode() == EntryMode::Browsing && window.SpeedButton1->Enabled() && window.SpeedButton3->Enabled() &&
           window.DBNavigator1->Enabled() && !window.Button8->Enabled() && !window.SpeedButton6->Enabled() &&
           window.DBEdit6->ReadOnly();
  }
};

TEST_P(RefPartSqlTest, OpensOnTheFirstProductWithTheLevelQuantities) {
  TRef_Part_Sql& window = Open();
  EXPECT_EQ(window.Caption(), " ทะเบียน สินค้า อะไหล่ และค่าบริการ");
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(window.DBEdit6->Text(), "A001");
  EXPECT_EQ(window.DBEdit1->Text(), "7");
  // The product was inserted without this price, and the box shows 0 for it.
  EXPECT_EQ(window.DBEdit9->Text(), "0");
  EXPECT_EQ(window.ComboBox1->Text(), "L1");
  EXPECT_EQ(window.Label31->Caption(), "Lot No. - S/N :L1");
  EXPECT_FALSE(window.ComboBox1->Enabled());
  EXPECT_FALSE(window.RadioGroup2->Visible());
  // The sale, day and month prices share the same quantity steps, so the first and the fifth
  // caption of each group are checked alike.
  for (const auto* captions : {&window.SaleLevelCaptions, &window.DayLevelCaptions, &window.MonthLevelCaptions}) {
    EXPECT_EQ((*captions)[0]->Caption(), "x 1");
    EXPECT_EQ((*captions)[4]->Caption(), "x 48");
  }
  driver.Navigate(*window.DBNavigator1, vcl::nbNext);
  EXPECT_EQ(window.DBEdit7->Text(), "Tripod");
  EXPECT_EQ(window.DBEdit14->Text(), "TR");
}

TEST_P(RefPartSqlTest, AddsAProductWithCopiedSalePricesAndWithoutTheShownLot) {
  TRef_Part_Sql& window = Open();
  driver.Click(*window.SpeedButton1);
  EXPECT_EQ(window.ProductEditState(), EntryMode::Adding);
  EXPECT_TRUE(window.DBEdit6->Focused());
  EXPECT_TRUE(window.RadioGroup2->Visible());
  EXPECT_EQ(window.DBEdit1->Text(), "7");
  // A001 was on show with lot L1. A new product must not take over that lot, although the tax rate
  // starts at 7.
  EXPECT_EQ(window.ComboBox1->Text(), "");
  // The code goes into the focused box, and Enter moves on to the name, which is why the next text
  // needs no box named.
  driver.Type("D004");
  driver.PressEnter();
  driver.Type("ไฟแฟลช");
  driver.Type(*window.DBEdit4, "250");
  // Enter in the sale price box copies the price to the other levels. The box of level 5 shows 250
  // here, and the save stores it as pro_sp5.
  driver.PressEnter();
  EXPECT_TRUE(window.DBEdit9->Focused());
  EXPECT_EQ(window.DBEdit13->Text(), "250");
  driver.Type(*window.Edit4, "40");
  driver.Type(*window.Edit7, "");
  // The blanks around the text are there to be cut off before it is stored.
  driver.Type(*window.Memo1, "  flash unit ");
  driver.Click(*window.Button8);

  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(window.DBEdit6->Text(), "D004");
  // The search box on the other page takes the code of the saved product.
  EXPECT_EQ(window.Edit5->Text(), "D004");
  EXPECT_EQ(Column("D004", "pro_name"), "ไฟแฟลช");
  EXPECT_EQ(Column("D004", "pro_sp5"), "250");
  EXPECT_EQ(Column("D004", "pro_rprice"), "40");
  EXPECT_EQ(Column("D004", "earn"), "0");
  EXPECT_EQ(Column("D004", "scale3"), "12");
  EXPECT_EQ(Column("D004", "pro_search"), "flash unit");
  // No mixed group was chosen, so 000 is stored and not the M01 of the product shown before. The
  // usage H1 is not carried over either.
  EXPECT_EQ(Column("D004", "pro_mix"), "000");
  EXPECT_EQ(Column("D004", "pro_function"), "");
  EXPECT_EQ(Column("D004", "lot_default"), "");
  EXPECT_EQ(Column("D004", "how_no"), "");
}

TEST_P(RefPartSqlTest, RefusedSavesSayWhyAndWriteNothing) {
  struct Case {
    const char* code;
    const char* taxRate;
    const char* message;
  };
  TRef_Part_Sql& window = Open();
  // The tax rate is compared as text, so 7.0 and a 7 with a leading blank are refused although
  // both have the value 7. The last case has a rate that is accepted and fails on the empty code.
  for (const Case& c : std::vector<Case>{{"B002", "7", "รหัสข้อมูลซ้ำ ..."},
                                         {"E005", "7.0", "อัตราภาษีผิด..."},
                                         {"E005", " 7", "อัตราภาษีผิด..."},
                                         {"", "0", "ข้อมูลไม่ครบ ...."}}) {
    SCOPED_TRACE(std::string(c.code) + "/" + c.taxRate);
    driver.ClearDialogs();
    driver.Click(*window.SpeedButton1);
    driver.Type(*window.DBEdit6, c.code);
    driver.Type(*window.DBEdit1, c.taxRate);
    driver.Click(*window.Button8);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    EXPECT_EQ(window.ProductEditState(), EntryMode::Adding);
    // One window serves all the cases, so each has to leave its entry. Cancel shows A001 again
    // together with its lot, which Add had cleared.
    driver.Click(*window.SpeedButton6);
    EXPECT_TRUE(Browsing(window));
    EXPECT_EQ(window.DBEdit6->Text(), "A001");
    EXPECT_EQ(window.ComboBox1->Text(), "L1");
  }
  EXPECT_THAT(QueryColumn("select pro_no from product order by pro_no"), ElementsAre("A001", "B002", "C003"));
}

TEST_P(RefPartSqlTest, ANumberFieldHoldingLettersIsNamedAndKeepsTheEdit) {
  TRef_Part_Sql& window = Open();
  driver.Click(*window.SpeedButton3);
  // The cases point to boxes of the open window, so the table can be built only after the window
  // exists.
  const struct {
    vcl::TEdit* field;
    const char* message;
  } cases[] = {
      {window.DBEdit11, "ข้อมูล ราคาซื้อ ไม่ถูกต้อง ต้องเป็นตัวเลข ..."},
      {window.DBEdit9, "ข้อมูล ราคาขาย ระดับ 2 ไม่ถูกต้อง ต้องเป็นตัวเลข ..."},
      {window.Edit9, "ข้อมูล ราคาให้เช่า / ยืม รายวัน ระดับ 2 ไม่ถูกต้อง ต้องเป็นตัวเลข ..."},
      {window.Edit16, "ข้อมูล ราคาให้เช่า / ยืม รายเดือน ระดับ 5 ไม่ถูกต้อง ต้องเป็นตัวเลข ..."},
      {window.Edit17, "ข้อมูล อัตราค่าปรับรายเดือน ไม่ถูกต้อง ต้องเป็นตัวเลข ..."},
      {window.DBEdit3, "ข้อมูล จำนวนต่ำสุดที่ต้องสั่งซื้อ ไม่ถูกต้อง ต้องเป็นตัวเลข ..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    driver.ClearDialogs();
    driver.Type(*c.field, "abc");
    driver.Click(*window.Button8);
    EXPECT_THAT(driver.DialogTexts(), ElementsAre(c.message));
    EXPECT_EQ(window.ProductEditState(), EntryMode::Editing);
    EXPECT_TRUE(c.field->Focused());
    // Puts a valid number back, so the next case has one bad box only and the message can name no
    // other.
    driver.Type(*c.field, "5");
  }
  // No buy price was ever stored for A001, so an empty text shows that the refused saves wrote
  // nothing.
  EXPECT_EQ(Column("A001", "pro_bprice"), "");
  // The window stays open while the language changes; the message follows the setting at the time
  // of the save.
  Language = "1";
  driver.ClearDialogs();
  // A text that begins with digits is refused as well, so the whole text has to be a number.
  driver.Type(*window.DBEdit11, "12x");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("Data Buy Price is not a number ..."));
}

TEST_P(RefPartSqlTest, EditKeepsUsageAndMixedGroupAndSavesTheRow) {
  TRef_Part_Sql& window = Open();
  driver.Click(*window.SpeedButton3);
  EXPECT_EQ(window.ProductEditState(), EntryMode::Editing);
  EXPECT_FALSE(window.DBNavigator1->Enabled());
  driver.Type(*window.DBEdit7, "กล้องใหม่");
  driver.Type(*window.Edit9, "15");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_TRUE(Browsing(window));
  EXPECT_EQ(Column("A001", "pro_name"), "กล้องใหม่");
  EXPECT_EQ(Column("A001", "r_day_p2"), "15");
  // These three have values that an edit could lose: an add stores 000 and empty texts in their
  // place, while an edit must leave them alone.
  EXPECT_EQ(Column("A001", "how_no"), "H1");
  EXPECT_EQ(Column("A001", "pro_mix"), "M01");
  EXPECT_EQ(Column("A001", "lot_default"), "L1");
}

TEST_P(RefPartSqlTest, ACodeThatDocumentsUseCannotChangeButAnUnusedOneCan) {
  // A rental line that carries A001 is enough to lock the code, while B002 appears in no document.
  InsertRow("v_rent", {{"v_code", "A001"}, {"qty", 1.0}, {"stk_post", 1.0}});
  TRef_Part_Sql& window = Open();
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.DBEdit6, "A001X");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("รหัสสินค้านี้มีในเอกสารแล้ว ไม่สามารถเปลี่ยนรหัสได้ ..."));
  EXPECT_EQ(window.ProductEditState(), EntryMode::Editing);
  // Cancel returns to A001, so one step on leads to B002.
  driver.Click(*window.SpeedButton6);

  driver.ClearDialogs();
  driver.Navigate(*window.DBNavigator1, vcl::nbNext);
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.DBEdit6, "B002X");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
  EXPECT_EQ(window.DBEdit6->Text(), "B002X");
  // The row was changed in place: B002 is gone and the number of products is the same.
  EXPECT_THAT(QueryColumn("select pro_no from product order by pro_no"), ElementsAre("A001", "B002X", "C003"));
}

TEST_P(RefPartSqlTest, AnEditOntoAnotherCodeIsReportedWhenTheDatabaseRefusesIt) {
  TRef_Part_Sql& window = Open();
  driver.Click(*window.SpeedButton3);
  driver.Type(*window.DBEdit6, "C003");
  driver.Click(*window.Button8);
  // An edit gets the general message here and not the one about a duplicate code that Add gives,
  // because the refusal comes from the database. Neither product is changed.
  EXPECT_THAT(driver.DialogTexts(), ElementsAre(registers::kCannotSaveMessage));
  EXPECT_EQ(window.ProductEditState(), EntryMode::Editing);
  EXPECT_EQ(Column("A001", "pro_name"), "กล้อง");
}

TEST_P(RefPartSqlTest, EnterInTheCodeCompletesTheEan13CheckDigitWhenSwitchedOn) {
  struct Case {
    int switchItem;
    const char* typed;
    const char* after;
  };
  TRef_Part_Sql& window = Open();
  driver.Click(*window.SpeedButton1);
  // For 885123456789 the digits in odd places add up to 33 and those in even places to 33, which
  // counts three times: 33 + 99 = 132. The next multiple of ten is 140, so the check digit is 8. A
  // code of 13 digits gets its last digit corrected the same way; one of 7 digits stays as typed.
  for (const Case& c : std::vector<Case>{{1, "885123456789", "8851234567898"},
                                         {1, "8851234567890", "8851234567898"},
                                         {1, "1234567", "1234567"},
                                         {0, "8851234567890", "8851234567890"}}) {
    SCOPED_TRACE(c.typed);
    // Item 1 switches the completion on and item 0 off. The choice is visible only in an entry, so
    // Add is clicked before the loop.
    driver.Select(*window.RadioGroup2, c.switchItem);
    driver.Type(*window.DBEdit6, c.typed);
    // Enter only completes the code and moves on; nothing is saved, so one entry can serve all the
    // cases.
    driver.PressEnter();
    EXPECT_EQ(window.DBEdit6->Text(), c.after);
    EXPECT_TRUE(window.DBEdit7->Focused());
  }
}

TEST_P(RefPartSqlTest, CopyKeepsTheShownValuesAndRefusesTheSameCode) {
  TRef_Part_Sql& window = Open();
  driver.Click(*window.SpeedButton7);
  EXPECT_EQ(window.DBEdit6->Text(), "A001");
  EXPECT_EQ(window.DBEdit4->Text(), "100");
  // The copied product has no stock of its own yet, so the balance is left empty while the prices
  // stay.
  EXPECT_EQ(window.Label7->Caption(), "");
  // The copy still has the code of its source, so this first save must be refused. The entry stays
  // open, and a new code is all it needs.
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("รหัสข้อมูลซ้ำ ..."));
  driver.Type(*window.DBEdit6, "A001C");
  driver.Click(*window.Button8);
  EXPECT_EQ(Column("A001C", "pro_sprice"), "100");
  EXPECT_EQ(Column("A001C", "how_no"), "H1");
  // Unlike Add, a copy keeps the default lot and the usage.
  EXPECT_EQ(Column("A001C", "lot_default"), "L1");
}

TEST_P(RefPartSqlTest, DeletesTheShownProductAfterAYes) {
  TRef_Part_Sql& window = Open();
  // The answer is given before the click, because the question is asked and answered while the
  // click is running.
  driver.AnswerNo();
  driver.Click(*window.SpeedButton4);
  EXPECT_EQ(QueryColumn("select pro_no from product").size(), 3u);
  driver.AnswerYes();
  driver.Click(*window.SpeedButton4);
  EXPECT_THAT(QueryColumn("select pro_no from product order by pro_no"), ElementsAre("B002", "C003"));
  // The delete ends on the search page with the table on the last product, not on the one that
  // followed A001.
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet2);
  EXPECT_EQ(window.Table1->FieldByName("pro_no")->AsString(), "C003");
}

TEST_P(RefPartSqlTest, SearchFindsByTheChosenOrderAndShowsTheDetails) {
  TRef_Part_Sql& window = Open();
  driver.Click(*window.SpeedButton5);
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet2);
  EXPECT_TRUE(window.Edit5->Focused());
  // While the search page is open, Add and the navigator are off; the way back through Button12
  // switches them on again.
  EXPECT_FALSE(window.SpeedButton1->Enabled());
  EXPECT_FALSE(window.DBNavigator1->Enabled());
  // Item 1 orders the list by name and item 2 by group; the typed text is matched against the
  // chosen column.
  driver.Select(*window.RadioGroup1, 1);
  // By name every letter typed moves the list; letter case counts.
  driver.Type(*window.Edit5, "Le");
  EXPECT_EQ(window.DBGrid4->CurrentRowTexts()[0], "C003");
  // The boxes on the first page follow the list, so the details belong to the found product before
  // the page is changed.
  EXPECT_EQ(window.DBEdit6->Text(), "C003");
  EXPECT_EQ(window.Label_Pict->Caption(), "ไม่พบรูป ...");
  // No name begins with a small tr, so the list stays on the product found before.
  driver.Type(*window.Edit5, "tr");
  EXPECT_EQ(window.DBGrid4->CurrentRowTexts()[0], "C003");
  driver.Select(*window.RadioGroup1, 2);
  driver.Type(*window.Edit5, "TR");
  // In the group order TR leads to B002. Enter moves from the search box to the list and from
  // there to the button, and the typed text stays as it is.
  driver.PressEnter();
  EXPECT_TRUE(window.DBGrid4->Focused());
  driver.PressEnter();
  EXPECT_TRUE(window.Button12->Focused());
  EXPECT_EQ(window.Edit5->Text(), "TR");
  driver.Click(*window.Button12);
  EXPECT_EQ(window.PageControl1->ActivePage(), window.TabSheet1);
  EXPECT_EQ(window.DBEdit7->Text(), "Tripod");
  EXPECT_TRUE(window.SpeedButton1->Enabled());
  EXPECT_TRUE(window.DBNavigator1->Enabled());
}

TEST_P(RefPartSqlTest, LabelButtonsOpenTheSheetsOfTheShownProduct) {
  driver.App().RegisterForm<TLabelSheetStandIn>("Tpbarcode13");
  driver.App().RegisterForm("Tpbarcode128", [](vcl::TComponent* owner) -> std::unique_ptr<vcl::TForm> {
    return std::make_unique<TLabelSheetStandIn>(owner);
  });
  InsertProduct("8851234567890", "Battery");
  TRef_Part_Sql& window = Open();
  // The new code is the first row, so one step on leads to A001, whose code does not have 13
  // digits.
  driver.Navigate(*window.DBNavigator1, vcl::nbNext);
  driver.Click(*window.Button1);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("รหัส 13 หลัก ( EAN13 ) เท่านั้น"));
  // The other sheet takes a code of any kind, so A001 becomes the first printed record.
  driver.Click(*window.Button2);
  // Digits sort before letters: the EAN code is the first product.
  driver.Navigate(*window.DBNavigator1, vcl::nbFirst);
  driver.Click(*window.Button1);
  // The refused click left no record. The two entries stand in the order of the clicks, each with
  // the price of 100 that InsertProduct gives.
  EXPECT_THAT(TLabelSheetStandIn::printed, ElementsAre("A001|กล้อง|100", "8851234567890|Battery|100"));
  EXPECT_EQ(window.DBEdit6->Text(), "8851234567890");
}

TEST_P(RefPartSqlTest, EnglishSettingGivesEnglishCaptionsAndMessages) {
  // Set before opening, because the captions are checked as the window comes up.
  Language = "1";
  TRef_Part_Sql& window = Open();
  EXPECT_EQ(window.Caption(), " Reference Product");
  EXPECT_EQ(window.Button8->Caption(), "&Post");
  EXPECT_EQ(window.RadioGroup1->Items()[1], "Product Name");
  driver.Click(*window.SpeedButton1);
  // A code that exists shows that the messages, too, are in English.
  driver.Type(*window.DBEdit6, "A001");
  driver.Click(*window.Button8);
  EXPECT_THAT(driver.DialogTexts(), ElementsAre("Duplicate data ..."));
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RefPartSqlTest);

}  // namespace
}  // namespace registers_test
