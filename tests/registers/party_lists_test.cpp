// The customer and supplier lists on a business database of each kind: the
// seven searches with their LIKE patterns bound as parameters, the sort
// orders, the buttons that follow the rows, the note, the printed list and
// the CSV export.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/globals.h"
#include "platform/text/cp874.h"
#include "registers/party_list_report.h"
#include "registers/repcust.h"
#include "registers/repsupply.h"
#include "tests/registers/register_window_fixture.h"
#include "tests/registers/sheet_recorder.h"

namespace registers_test {
namespace {

namespace fs = std::filesystem;

// Gives its tests five customers and two suppliers chosen to tell the searches apart: "a" is both
// a whole name and part of "anna", O'Neil carries a quote and a comma, X10 has an empty name, and
// two customers share province and group. Changing a row here changes expected lists in several
// tests, so check them together.
class PartyListsTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    // A skip in the base SetUp returns from that function only, so this one has to stop by itself
    // before it inserts rows.
    if (IsSkipped()) return;
    // The captions expected below are the Thai ones, which go with "0".
    Language = "0";
    // clang-format off
    for (const auto& [table, code, name, group, province] : std::vector<std::tuple<std::string, std::string, std::string, std::string, std::string>>{
             {"customer", "C01", "a",            "A", "Bangkok"},
             {"customer", "C02", "anna",         "B", "Chiang Mai"},
             {"customer", "C03", "bob",          "A", "Bangkok"},
             {"customer", "C04", "O'Neil, Ltd",  "C", "Nonthaburi"},
             {"customer", "X10", "",             "B", "Phuket"},
             {"supply",   "S01", "zeta supply",  "A", "Rayong"},
             {"supply",   "S02", "alpha supply", "B", "Bangkok"}}) {
      // Address, telephone and discount are the same in each row, while the note is built from the
      // code, so "note of C03" can only have come from C03.
      InsertRow(table, {{"cust_no", code}, {"cust_name", name}, {"cust_group", group}, {"cust_add4", province},
                        {"cust_add1", "1 Main Rd"}, {"cust_tel", "02-111"}, {"cust_favorite", "note of " + code},
                        {"cust_disc", 5.0}});
    }
    // clang-format on
  }

  // Activates the window as well as opening it, since the list makes its first search on
  // activation. A test therefore starts with the result of that search in the grid.
  template <class T>
  T& OpenList() {
    auto& window = OpenWindow<T>();
    driver.Activate(window);
    return window;
  }

  // Modes count from 1 as in the tables of cases, while the radio group counts from 0: mode 7
  // selects item 6. The order is passed as the item itself: 0 sorts by name, 1 by code, 2 by
  // group. Enter comes last because it starts the search, which reads the order, mode and text set
  // before it.
  void Search(registers::TPartyListWindow& window, int mode, const std::string& text, int order = 1) {
    driver.Select(*window.RadioGroup2, order);
    driver.Select(*window.RadioGroup1, mode - 1);
    driver.Type(*window.Edit1, text);
    driver.PressEnter();
  }

  // Grid rows count from 1 and columns from 0; column 0 holds the code. An empty grid gives an
  // empty vector.
  static std::vector<std::string> Codes(registers::TPartyListWindow& window) {
    std::vector<std::string> codes;
    for (int row = 1; row <= window.DBGrid2->RowCount(); ++row) codes.push_back(window.DBGrid2->RowTexts(row)[0]);
    return codes;
  }

  RecordedPreviews previews;
};

// The first search is mode 1, the whole name, with no text typed. An empty LIKE pattern matches
// only an empty name, hence X10 alone. The buttons stay off although a row was found; after a
// search by the user they follow the rows.
TEST_P(PartyListsTest, TheFirstActivationFindsPartiesWithAnEmptyNameAndLeavesOutputOff) {
  auto& list = OpenList<Trepcust>();
  EXPECT_EQ(list.RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(list.Label1->Caption(), "ชื่อ ที่ต้องการค้นหา");
  EXPECT_EQ(Codes(list), std::vector<std::string>{"X10"});
  EXPECT_FALSE(list.SpeedButton8->Enabled());
  EXPECT_FALSE(list.Button2->Enabled());
}

// An empty list of codes also means that the print and export buttons must be off.
struct SearchCase {
  int mode;
  const char* text;
  std::vector<std::string> codes;  // in code order
};

TEST_P(PartyListsTest, EachSearchModeFindsItsRows) {
  // clang-format off
  const std::vector<SearchCase> cases = {
      {1, "a",         {"C01"}},                       // the whole name
      {1, "a%",        {"C01", "C02"}},                // a pattern typed by the user
      {2, "a",         {"C01", "C02"}},                // part of the name
      {3, "C0",        {}},                            // the whole code
      {4, "0",         {"C01", "C02", "C03", "C04", "X10"}},  // part of the code
      {5, "A",         {"C01", "C03"}},                // the group
      {6, "kok",       {"C01", "C03"}},                // part of the province only
      {2, "O'Neil",    {"C04"}},                       // a quote is only text
      {7, "whatever",  {"C01", "C02", "C03", "C04", "X10"}},
  };
  // clang-format on
  auto& list = OpenList<Trepcust>();
  // One window serves all the cases, so a search must also undo the one before it: "C0" as a whole
  // code finds nothing and turns the buttons off, then "0" as part of a code finds five rows and
  // must turn them on again.
  for (const SearchCase& search : cases) {
    SCOPED_TRACE(std::to_string(search.mode) + " " + search.text);
    Search(list, search.mode, search.text);
    EXPECT_EQ(Codes(list), search.codes);
    EXPECT_EQ(list.SpeedButton8->Enabled(), !search.codes.empty());
    EXPECT_EQ(list.Button2->Enabled(), !search.codes.empty());
  }
  EXPECT_EQ(QueryText("select count(*) from customer"), "5") << "nothing written";
}

TEST_P(PartyListsTest, ChoosingAModeNamesItAndTheSortTakesEffectAtTheNextSearch) {
  auto& list = OpenList<Trepcust>();
  // Item 5 is mode 6, part of the province. The label changes on the choice alone, before any
  // search.
  driver.Select(*list.RadioGroup1, 5);
  EXPECT_EQ(list.Label1->Caption(), "ส่วนหนึ่งของจังหวัด ที่ต้องการค้นหา");
  Search(list, 7, "", 2);
  std::vector<std::string> groups;
  for (int row = 1; row <= list.DBGrid2->RowCount(); ++row) groups.push_back(list.DBGrid2->RowTexts(row)[2]);
  // Groups A, A, B, B, C belong to C01 and C03, C02 and X10, and C04. Comparing groups instead of
  // codes leaves the order inside a group open.
  EXPECT_EQ(groups, (std::vector<std::string>{"A", "A", "B", "B", "C"}));
  Search(list, 7, "", 0);
  // Just the first row is compared: an empty text sorts before the others under any collation,
  // while the place of "O'Neil, Ltd" beside "anna" depends on the database.
  EXPECT_EQ(list.DBGrid2->RowTexts(1)[0], "X10") << "the empty name sorts first";
}

TEST_P(PartyListsTest, TheNoteOfTheCurrentRowAndAClickedCellGoToTheirBoxes) {
  auto& list = OpenList<Trepcust>();
  Search(list, 7, "");
  // The rows are in code order, so row 3 is C03 and column 1 its name. The note follows the row,
  // while Edit1 takes the text of the clicked cell, whichever column that is.
  driver.PickRow(*list.DBGrid2, 3, 1);
  EXPECT_EQ(list.Memo1->Text(), "note of C03");
  EXPECT_EQ(list.Edit1->Text(), "bob");
  driver.PickRow(*list.DBGrid2, 2, 0);
  EXPECT_EQ(list.Edit1->Text(), "C02");
  EXPECT_EQ(list.Memo1->Text(), "note of C02");
}

TEST_P(PartyListsTest, ThePrintedListShowsEachPartyWithItsComposedAddress) {
  auto& list = OpenList<Trepcust>();
  Search(list, 5, "A");
  driver.Click(*list.SpeedButton8);
  // A fatal check, because LastPage needs a recorded preview to read from.
  ASSERT_EQ(previews.recorder->previews.size(), 1u);
  const report::Page& page = previews.recorder->LastPage();
  EXPECT_EQ(TextOf(page, "Title"), "ทะเบียนลูกค้า");
  EXPECT_EQ(TextsOf(page, "Code"), (std::vector<std::string>{"C01", "C03"}));
  EXPECT_EQ(TextsOf(page, "RowNumber"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(TextsOf(page, "CodeCaption")[0], "รหัสลูกค้า");
  // Two spaces join the address pieces and one space precedes the telephone caption. The columns
  // that SetUp leaves unset add neither text nor spaces.
  EXPECT_EQ(TextsOf(page, "Address")[0], "1 Main Rd  Bangkok โทร. 02-111");
  EXPECT_NEAR(page.FindText("Name")->clip.left, 10 + 79.6, 0.01);
  EXPECT_EQ(list.FindComponent("QuickRep1"), nullptr) << "the list is freed after its preview";
}

// Address pieces are joined by two spaces, but the telephone and fax captions follow one space. A
// caption appears only with its number, so six empty columns give an empty text and not two bare
// captions.
TEST(ComposedAddressTest, EachPieceOnlyWhenItsColumnIsNotEmpty) {
  EXPECT_EQ(registers::ComposedAddress("12 Soi 3", "", "", "", "081", ""), "12 Soi 3 โทร. 081");
  EXPECT_EQ(registers::ComposedAddress("12 Soi 3", "Bang Rak", "Bangkok", "10500", "02", "03"),
            "12 Soi 3  Bang Rak  Bangkok  10500 โทร. 02 แฟกซ์ 03");
  EXPECT_EQ(registers::ComposedAddress("", "", "", "", "", ""), "");
}

// Adds a temporary data folder to the rows of the base class. The folder starts without "CSV", so
// a test that expects a file must create that subfolder before it clicks the export button.
class PartyListExportTest : public PartyListsTest {
 protected:
  void SetUp() override {
    PartyListsTest::SetUp();
    if (IsSkipped()) return;
    std::string pattern = (fs::temp_directory_path() / "party_list_XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs the string's own writable buffer.
    // folder_ is set only after it succeeds, which lets TearDown take a non-empty folder_ as the
    // sign that AppPath was replaced.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    savedAppPath_ = AppPath;
    AppPath = folder_.string() + "/";
  }
  void TearDown() override {
    // TearDown also runs after a skipped or failed SetUp. With folder_ empty nothing was saved,
    // and restoring would overwrite AppPath with an empty string.
    if (!folder_.empty()) {
      AppPath = savedAppPath_;
      fs::remove_all(folder_);
    }
    PartyListsTest::TearDown();
  }

  // The file is read in binary mode and split at the line feed, so the carriage return stays at
  // the end of each line, which is why the expected headings end in "\r". CP874 has one byte per
  // character, so splitting before the conversion cannot cut one in half. A missing file gives no
  // lines.
  std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(text::Cp874ToUtf8(line));
    return lines;
  }

  fs::path folder_;
  std::string savedAppPath_;
};

TEST_P(PartyListExportTest, TheSupplierListWritesItsEighteenColumnsAndConfirms) {
  fs::create_directory(folder_ / "CSV");
  auto& list = OpenList<Trepsupply>();
  Search(list, 7, "");
  driver.Click(*list.Button2);
  const fs::path file = folder_ / "CSV" / "รายการทะเบียนผู้ขาย.csv";
  const std::vector<std::string> lines = Lines(file);
  // The heading and two suppliers. The check is fatal because the lines are indexed next.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "'CUST_NO','CUST_FLAG','CUST_HEAD','CUST_NAME','CUST_CARD','CUST_BIRTH','CUST_ATTN','CUST_ADD1',"
            "'CUST_ADD2','CUST_ADD3','CUST_ADD4','CUST_ADD5','CUST_ZIP','CUST_TEL','CUST_FAX','CUST_CRE',"
            "'CUST_DISC','CUST_GROUP'\r");
  // Code order puts S01 first; by name "alpha supply", which is S02, would lead.
  EXPECT_TRUE(lines[1].starts_with("'S01',")) << "the rows in the list's order";
  EXPECT_EQ(driver.DialogTexts(),
            (std::vector<std::string>{"บันทึกลงแฟ้ม  " + file.string() + " สำเร็จ...",
                                      "ดำเนินการสร้างแฟ้ม " + file.string() + " เรียบร้อยแล้ว..."}));
}

TEST_P(PartyListExportTest, TheCustomerListWritesItsColumnsInTheirOrder) {
  fs::create_directory(folder_ / "CSV");
  auto& list = OpenList<Trepcust>();
  Search(list, 3, "C03");
  driver.Click(*list.Button2);
  const std::vector<std::string> lines = Lines(folder_ / "CSV" / "รายการทะเบียนลูกค้า.csv");
  // Mode 3 compares the whole code, so the heading is followed by C03 alone.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "'CUST_NO','CUST_NAME','CUST_CARD','CUST_BIRTH','CUST_ADD1','CUST_ADD2','CUST_ADD3','CUST_ADD4',"
            "'CUST_ADD5','CUST_ZIP','CUST_TEL','CUST_FAX','cust_email','cust_favorite','CUST_GROUP','CUST_CRE',"
            "'CUST_DISC'\r");
  EXPECT_TRUE(lines[1].starts_with("'C03','bob',")) << lines[1];
}

TEST_P(PartyListExportTest, AFileThatCannotBeWrittenIsNotConfirmed) {
  auto& list = OpenList<Trepcust>();  // no "CSV" folder in the data folder
  Search(list, 7, "");
  driver.Click(*list.Button2);
  // A successful export shows two messages, and the closing one holds the words searched for here.
  // A failed one must show a single message without them.
  ASSERT_EQ(driver.DialogTexts().size(), 1u);
  EXPECT_EQ(driver.DialogTexts()[0].find("เรียบร้อยแล้ว"), std::string::npos);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PartyListsTest);
// A parameterised test runs only for instantiations of its own class, so the derived class needs
// this line too. It does not repeat the tests of PartyListsTest.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PartyListExportTest);

}  // namespace
}  // namespace registers_test
