// The staff list, the party envelope and the member card on a business
// database of each kind, on their own and from the buttons of the customer,
// supplier and staff registers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/globals.h"
#include "platform/vcl/picture.h"
#include "registers/member_card.h"
#include "registers/party_envelope.h"
#include "registers/party_register_form.h"
#include "registers/ref_cust_sql.h"
#include "registers/ref_sale_sql.h"
#include "registers/ref_supply_sql.h"
#include "tests/registers/register_window_fixture.h"
#include "tests/registers/sheet_recorder.h"
#include "tests/support/long_texts.h"
#include "tests/support/page_faults.h"
#include "tests/support/printout_pdf.h"

namespace registers_test {
namespace {

namespace fs = std::filesystem;
using registers::PartyRegisterForm;
using registers::TPartyTable;
using ::testing::IsEmpty;

// A data folder of its own with an empty "pict_cust" folder, as AppPath for
// the lifetime of the object.
class PhotoFolder {
 public:
  PhotoFolder() {
    std::string pattern = (fs::temp_directory_path() / "member_card_XXXXXX").string();
    // A constructor cannot use the fatal checks of googletest, which return from a void function,
    // so it throws. AppPath is still untouched then, and no destructor runs for the unfinished
    // object.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    folder_ = pattern;
    fs::create_directory(folder_ / "pict_cust");
    // Both globals are saved before either is replaced. A test may then change OfficeName again,
    // and the destructor still puts back the value from before the object existed.
    savedAppPath_ = AppPath;
    savedOfficeName_ = OfficeName;
    AppPath = folder_.string() + "/";
    OfficeName = "Velto Shop";
  }
  ~PhotoFolder() {
    // The globals are restored before the folder goes, so AppPath does not point at a removed
    // folder.
    AppPath = savedAppPath_;
    OfficeName = savedOfficeName_;
    fs::remove_all(folder_);
  }
  // A copy would restore the globals and remove the folder a second time, so copying is ruled out.
  PhotoFolder(const PhotoFolder&) = delete;
  PhotoFolder& operator=(const PhotoFolder&) = delete;

  // A 2 x 3 picture of one colour, written as a BMP file under the name.
  void Write(const std::string& name, std::uint8_t grey) const {
    // Binary mode keeps a byte that happens to equal a line feed from being translated. The tests
    // pass names ending in ".jpg" for this BMP content, so the reader has to recognise a picture
    // by its bytes and not by its extension.
    std::ofstream file(folder_ / "pict_cust" / name, std::ios::binary);
    // BMP numbers are little-endian and these helpers write the machine's own byte order, so the
    // tests need a little-endian machine.
    const auto u32 = [&](std::uint32_t v) { file.write(reinterpret_cast<const char*>(&v), 4); };
    const auto u16 = [&](std::uint16_t v) { file.write(reinterpret_cast<const char*>(&v), 2); };
    const int rowBytes = 8;  // 2 pixels x 3 bytes, padded to 4
    file.write("BM", 2);
    // The size of the whole file: 14 bytes of file header, 40 of picture header and 3 rows of 8
    // bytes, 78 in all. The pixels start at offset 54, right behind the two headers.
    u32(54 + 3 * rowBytes);
    u32(0);
    u32(54);
    // Here the 40-byte picture header begins: its own size, width 2, height 3, one plane, 24 bits
    // per pixel and no compression. The order and the width of the fields are fixed by the format.
    u32(40);
    u32(2);
    u32(3);
    u16(1);
    u16(24);
    u32(0);
    u32(3 * rowBytes);
    // Pixels per metre in both directions, about 72 to the inch.
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    for (int row = 0; row < 3; ++row) {
      // Six bytes make the two pixels of a row. Blue, green and red get the same value, so a test
      // can identify a picture by the red of any one pixel. The two zero bytes after them pad the
      // row to 8.
      for (int byte = 0; byte < 6; ++byte) file.put(static_cast<char>(grey));
      file.put(0);
      file.put(0);
    }
  }

 private:
  fs::path folder_;
  std::string savedAppPath_;
  std::string savedOfficeName_;
};

// Sets up one customer, one supplier and two staff members with known addresses, and an office
// record with untidy spaces. The globals are put back to Thai and to no pick in progress, because
// earlier tests may have left them otherwise.
class PartyPrintoutsTest : public RegisterWindowTest {
 protected:
  void SetUp() override {
    RegisterWindowTest::SetUp();
    if (IsSkipped()) return;
    Language = "0";
    CustomerPickMode = CustomerPick::Browse;
    SupplierPickMode = SupplierPick::Browse;
    StaffPickMode = StaffPick::Browse;
    // The staff list prints everyone, so rows already in the table would add to the two expected.
    Execute("delete from sale");
    // S2 is inserted before S1, so a list in the order of insertion would not pass for a sorted
    // one.
    InsertRow("sale", {{"sale_no", "S2"}, {"sale_name", "Somsri"}, {"sale_tel", "081"}, {"sale_com", 2.5},
                       {"sale_add1", "9 Silom"}, {"sale_add2", "Bang Rak"}, {"sale_add4", "Bangkok"},
                       {"sale_zip", "10500"}});
    InsertRow("sale", {{"sale_no", "S1"}, {"sale_name", "Anan"}, {"sale_tel", "082"}, {"sale_com", 3.0}});
    InsertRow("customer", {{"cust_no", "C1"}, {"cust_name", "Mana Jaidee"}, {"cust_add1", "1 Main Rd"},
                           {"cust_add2", "Lat Phrao"}, {"cust_add4", "Bangkok"}, {"cust_zip", "10230"}});
    InsertRow("supply", {{"cust_no", "P1"}, {"cust_name", "Thai Supply"}, {"cust_add1", "5 Rama 4"},
                         {"cust_add2", "Khlong Toei"}, {"cust_add4", "Bangkok"}, {"cust_zip", "10110"}});
    // The name has spaces around it and the second address line is a single space. The envelope
    // must trim the first and leave out the second: "Velto Shop" and "7 Sukhumvit Bangkok 10110",
    // with no double space.
    Execute("update keldasys set of_name = '  Velto Shop ', of_add1 = '7 Sukhumvit', of_add2 = ' ', "
            "of_add4 = 'Bangkok', of_zip = '10110'");
  }

  RecordedPreviews previews;
};

TEST_P(PartyPrintoutsTest, TheStaffListPreviewsEveryoneByNameAndFreesItself) {
  // Creating the form is enough to print the list. The form frees itself after the preview, so the
  // pointer CreateForm returns is not kept, and the last check finds no such form any more.
  driver.App().CreateForm("TrepSale");
  ASSERT_EQ(previews.recorder->previews.size(), 1u);
  EXPECT_EQ(previews.recorder->previews[0].owner, "TrepSale");
  const report::Page& page = previews.recorder->LastPage();
  EXPECT_EQ(TextOf(page, "Title"), "รายงานพนักงาน");
  EXPECT_EQ(TextsOf(page, "SaleName"), (std::vector<std::string>{"Anan", "Somsri"}));
  EXPECT_EQ(TextsOf(page, "SaleNo"), (std::vector<std::string>{"S1", "S2"}));
  EXPECT_EQ(TextsOf(page, "RowNumber"), (std::vector<std::string>{"1", "2"}));
  // The commission drops needless decimals: 3.0 prints as "3", while 2.5 stays.
  EXPECT_EQ(TextsOf(page, "SaleCom"), (std::vector<std::string>{"3", "2.5"}));
  EXPECT_NEAR(page.FindText("SaleTel")->clip.left, 10 + 114.3, 0.01);
  EXPECT_EQ(driver.App().FindForm("TrepSale"), nullptr);
}

struct EnvelopeCase {
  TPartyTable table;
  const char* code;
  std::vector<std::string> address;  // name and three lines
};

TEST_P(PartyPrintoutsTest, TheEnvelopeAddressesThePartyFromTheOffice) {
  const std::vector<EnvelopeCase> cases = {
      {TPartyTable::Customer, "C1", {"Mana Jaidee", "1 Main Rd", "Lat Phrao", "Bangkok 10230"}},
      {TPartyTable::Supplier, "P1", {"Thai Supply", "5 Rama 4", "Khlong Toei", "Bangkok 10110"}},
      {TPartyTable::Staff, "S2", {"Somsri", "9 Silom", "Bang Rak", "Bangkok 10500"}},
  };
  // One envelope serves the three parties in turn, so each preview has to replace the texts of the
  // one before. It stands on the stack, so it gets no owner that could delete it.
  registers::TPartyEnvelope envelope(nullptr);
  for (const EnvelopeCase& party : cases) {
    SCOPED_TRACE(party.code);
    // The table decides which columns are read: cust_ names for customers and suppliers, sale_
    // names for staff. Province and postcode share the third line, "Bangkok 10230".
    envelope.PreviewParty(party.table, party.code);
    const report::Page& page = previews.recorder->LastPage();
    EXPECT_EQ((std::vector<std::string>{TextOf(page, "PartyName"), TextOf(page, "AddressLine1"),
                                        TextOf(page, "AddressLine2"), TextOf(page, "AddressLine3")}),
              party.address);
    EXPECT_EQ(TextOf(page, "SenderName"), "Velto Shop");
    EXPECT_EQ(TextOf(page, "SenderAddress"), "7 Sukhumvit Bangkok 10110");
    EXPECT_EQ(TextOf(page, "ToCaption"), "กรุณาส่ง");
    // Expected positions are written as 10 plus the offset of the text, here 58.7 from the left
    // and 42.3 from the top.
    EXPECT_NEAR(page.FindText("PartyName")->clip.left, 10 + 48.7, 0.01);
    EXPECT_NEAR(page.FindText("PartyName")->clip.top, 10 + 32.3, 0.01);
  }
}

TEST_P(PartyPrintoutsTest, InEnglishTheEnvelopeSaysTo) {
  Language = "1";
  registers::TPartyEnvelope envelope(nullptr);
  envelope.PreviewParty(TPartyTable::Customer, "C1");
  EXPECT_EQ(TextOf(previews.recorder->LastPage(), "ToCaption"), "TO");
  // Language is global, and the member card tests further down do not set it, so the test puts it
  // back. The expectation above is not fatal, so a failure there still reaches this line.
  Language = "0";
}

// Each party register, opened as its menu item opens it.
struct RegisterCase {
  // Stands for one register in the tests that treat the three alike. memberCard tells whether the
  // register has the card button at all.
  const char* className;
  std::function<PartyRegisterForm&(vcl::TestDriver&)> open;
  bool memberCard;
};

// The lambdas state their return type because a deduced one would drop the reference and return a
// window by value. The tests index their own lists by this order: customer, supplier, staff.
std::vector<RegisterCase> PartyRegisters() {
  return {
      {"TRef_Cust_Sql", [](vcl::TestDriver& d) -> PartyRegisterForm& { return d.Open<TRef_Cust_Sql>(); }, true},
      {"TRef_Supply_Sql", [](vcl::TestDriver& d) -> PartyRegisterForm& { return d.Open<TRef_Supply_Sql>(); }, false},
      {"TRef_Sale_Sql", [](vcl::TestDriver& d) -> PartyRegisterForm& { return d.Open<TRef_Sale_Sql>(); }, false},
  };
}

TEST_P(PartyPrintoutsTest, EachRegistersEnvelopeButtonAddressesThePartyShown) {
  // C0 and P0 sort before the parties of SetUp. Each register then has two rows, and an envelope
  // addressed to the first row instead of the one shown would be noticed.
  InsertRow("customer", {{"cust_no", "C0"}, {"cust_name", "Aree"}});
  InsertRow("supply", {{"cust_no", "P0"}, {"cust_name", "Early Supply"}});
  const std::vector<std::vector<std::string>> lastParties = {
      {"Mana Jaidee", "1 Main Rd", "Lat Phrao", "Bangkok 10230"},
      {"Thai Supply", "5 Rama 4", "Khlong Toei", "Bangkok 10110"},
      {"Somsri", "9 Silom", "Bang Rak", "Bangkok 10500"},
  };
  // The expected parties above are in the order of PartyRegisters, since the loop uses one index
  // for both.
  const std::vector<RegisterCase> registers = PartyRegisters();
  for (std::size_t i = 0; i < registers.size(); ++i) {
    SCOPED_TRACE(registers[i].className);
    PartyRegisterForm& window = registers[i].open(driver);
    driver.Navigate(*window.DBNavigator1, vcl::nbLast);
    driver.Click(*window.SpeedButton9);
    ASSERT_FALSE(previews.recorder->previews.empty());
    // A preview started by a button belongs to the register window and not to a form of its own as
    // the staff list has.
    EXPECT_EQ(previews.recorder->previews.back().owner, registers[i].className);
    const report::Page& page = previews.recorder->LastPage();
    EXPECT_EQ((std::vector<std::string>{TextOf(page, "PartyName"), TextOf(page, "AddressLine1"),
                                        TextOf(page, "AddressLine2"), TextOf(page, "AddressLine3")}),
              lastParties[i]);
    EXPECT_EQ(TextOf(page, "SenderName"), "Velto Shop");
    EXPECT_EQ(TextOf(page, "SenderAddress"), "7 Sukhumvit Bangkok 10110");
    driver.Close(window);
  }
  EXPECT_THAT(driver.DialogTexts(), IsEmpty());
}

TEST_P(PartyPrintoutsTest, TheEnvelopeWorksWhileBrowsingAndTheMemberCardAlways) {
  Execute("update customer set cust_cre = 'สด'");
  Execute("update supply set cust_cre = 'สด'");
  for (const RegisterCase& c : PartyRegisters()) {
    SCOPED_TRACE(c.className);
    PartyRegisterForm& window = c.open(driver);
    // SpeedButton7 is null in the registers without a member card. The fatal check matters because
    // the code below dereferences the pointer whenever memberCard is set.
    ASSERT_EQ(window.SpeedButton7 != nullptr, c.memberCard);
    // Takes the state expected of the envelope button. The card button, where there is one, must
    // be enabled in each mode, so it needs no argument.
    const auto check = [&](bool envelope) {
      EXPECT_EQ(window.SpeedButton9->Enabled(), envelope) << "mode " << static_cast<int>(window.Mode());
      if (c.memberCard) {
        EXPECT_TRUE(window.SpeedButton7->Enabled()) << "mode " << static_cast<int>(window.Mode());
      }
    };
    check(true);
    // The steps go through the modes in turn: SpeedButton1 adds, SpeedButton6 cancels,
    // SpeedButton3 edits and Button8 saves. The envelope button goes off on entering a record and
    // comes back after both ways of leaving it.
    driver.Click(*window.SpeedButton1);
    check(false);
    driver.Click(*window.SpeedButton6);
    check(true);
    driver.Click(*window.SpeedButton3);
    check(false);
    driver.Click(*window.Button8);
    EXPECT_EQ(window.Mode(), EntryMode::Browsing);
    check(true);
    driver.Close(window);
  }
  // The staff register opens its rows at its first activation only.
  auto* staff = driver.App().CreateForm<TRef_Sale_Sql>();
  // Created but not yet shown, the register has no row to address, so the button is still off.
  // Show activates the window and turns it on.
  EXPECT_FALSE(staff->SpeedButton9->Enabled());
  staff->Show();
  EXPECT_TRUE(staff->SpeedButton9->Enabled());
}

TEST_P(PartyPrintoutsTest, TheEnvelopeButtonReadsLetterInEnglishAndTheCardButtonStaysThai) {
  struct Case {
    const char* language;
    const char* envelope;
  };
  for (const Case& c : std::vector<Case>{{"0", "ซอง จม."}, {"1", "Letter"}}) {
    // The language is set before the registers open, and each is closed and opened again for the
    // second language, so a caption left from the first cannot satisfy the check.
    Language = c.language;
    for (const RegisterCase& r : PartyRegisters()) {
      SCOPED_TRACE(std::string(r.className) + " " + c.language);
      PartyRegisterForm& window = r.open(driver);
      EXPECT_EQ(window.SpeedButton9->Caption(), c.envelope);
      if (r.memberCard) {
        EXPECT_EQ(window.SpeedButton7->Caption(), "พิมพ์บ้ตร");
      }
      driver.Close(window);
    }
  }
  Language = "0";
}

TEST_P(PartyPrintoutsTest, TheMemberCardButtonPrintsTheCustomerTheRegisterStandsOn) {
  // Lives to the end of the test, so AppPath leads to these pictures for as long as cards are
  // printed.
  PhotoFolder photos;
  // The two greys tell the pictures apart: 40 is the photo of C1, 200 is "temp.jpg", which stands
  // in for a customer without a photo file.
  photos.Write("C1.jpg", 40);
  photos.Write("temp.jpg", 200);
  Execute("update customer set cust_card = '3100100100001', cust_approve = '01/01/2569', "
          "cust_expire = '31/12/2570' where cust_no = 'C1'");
  InsertRow("customer", {{"cust_no", "C0"}, {"cust_name", "Aree"}});
  struct Case {
    vcl::TNavigateBtn move;
    std::vector<std::string> texts;  // number, name, identity, issued, expires
    int photoGrey;
  };
  // C0 sorts before C1, so nbLast reaches C1 and nbFirst reaches C0. C0 has no identity number and
  // no dates; those texts must print empty and not keep the values of the card printed just
  // before.
  const std::vector<Case> cases = {
      {vcl::nbLast, {"C1", "Mana Jaidee", "3100100100001", "01/01/2569", "31/12/2570"}, 40},
      {vcl::nbFirst, {"C0", "Aree", "", "", ""}, 200},  // no photo of its own
  };
  TRef_Cust_Sql& window = driver.Open<TRef_Cust_Sql>();
  // Reads the last recorded page anew at each call, so it must be called after the click whose
  // card is meant.
  const auto cardTexts = [this] {
    const report::Page& page = previews.recorder->LastPage();
    return std::vector<std::string>{TextOf(page, "Number"), TextOf(page, "Name"), TextOf(page, "IdCard"),
                                    TextOf(page, "Issued"), TextOf(page, "Expires")};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texts[0]);
    driver.Navigate(*window.DBNavigator1, c.move);
    driver.Click(*window.SpeedButton7);
    ASSERT_FALSE(previews.recorder->previews.empty());
    EXPECT_EQ(previews.recorder->previews.back().owner, "TRef_Cust_Sql");
    EXPECT_EQ(cardTexts(), c.texts);
    const report::Page& page = previews.recorder->LastPage();
    EXPECT_EQ(TextOf(page, "FrontTitle"), "Velto Shop");
    ASSERT_EQ(page.images.size(), 1u);
    EXPECT_EQ(page.images[0].bitmap->Pixel(0, 0).red, c.photoGrey);
  }

  // While adding, the card is still the customer the rows stand on, not the
  // boxes being typed.
  driver.Navigate(*window.DBNavigator1, vcl::nbLast);
  driver.Click(*window.SpeedButton1);
  driver.Type(*window.DBEdit1, "C9");
  driver.Type(*window.DBEdit2, "Typed Name");
  driver.Click(*window.SpeedButton7);
  EXPECT_EQ(cardTexts()[0], "C1");
  EXPECT_EQ(cardTexts()[1], "Mana Jaidee");
  // Printing the card must not end the entry; the typed record is still open afterwards.
  EXPECT_EQ(window.Mode(), EntryMode::Adding);
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(PartyPrintoutsTest);

// Hands the member's data straight to the card, so it needs no database and is not instantiated
// for each kind.
class MemberCardTest : public testing::Test {
 protected:
  // The values follow the order of the fields: number, name, identity number, issue date, expiry
  // date and photo file. Only the photo varies between tests, as a file name inside "pict_cust".
  registers::TCardHolder Holder(const std::string& photo) {
    return {"M0042", "Mana Jaidee", "3100100100001", "01/01/2569", "31/12/2570", photo};
  }
  void WritePicture(const std::string& name, std::uint8_t grey) { photos_.Write(name, grey); }

  // Also sets OfficeName to "Velto Shop", the title expected on both sides of the card, and
  // restores it after each test.
  PhotoFolder photos_;
  RecordedPreviews previews;
};

TEST_F(MemberCardTest, BothSidesCarryTheShopAndTheFrontTheMember) {
  WritePicture("M0042.jpg", 40);
  registers::TMemberCard card(nullptr);
  card.PreviewCard(Holder("M0042.jpg"));
  const report::Page& page = previews.recorder->LastPage();
  EXPECT_EQ(TextOf(page, "FrontTitle"), "Velto Shop");
  EXPECT_EQ(TextOf(page, "BackTitle"), "Velto Shop");
  EXPECT_EQ(TextOf(page, "Number"), "M0042");
  EXPECT_EQ(TextOf(page, "Name"), "Mana Jaidee");
  EXPECT_EQ(TextOf(page, "IdCard"), "3100100100001");
  EXPECT_EQ(TextOf(page, "Issued"), "01/01/2569");
  EXPECT_EQ(TextOf(page, "Expires"), "31/12/2570");
  ASSERT_EQ(page.images.size(), 1u);
  EXPECT_EQ(page.images[0].bitmap->Pixel(0, 0).red, 40);
  const report::PageBars* bars = BarsOf(page, "NumberBars");
  // Fatal, because the position is read through the pointer on the next line.
  ASSERT_NE(bars, nullptr);
  EXPECT_NEAR(bars->rect.left, 10 + 93.4, 0.01);
  // The bars and a text beneath them would share the name "NumberBars", so no text may be found
  // under it.
  EXPECT_TRUE(TextsOf(page, "NumberBars").empty()) << "no text under the bars";
  EXPECT_EQ(page.boxes.size(), 4u) << "two card frames and the two date boxes";
}

// A shop and a member with long Thai names: the centred titles and the name
// keep their beginnings, and nothing prints over anything else.
TEST_F(MemberCardTest, LongNamesKeepTheirBeginningsAndOverlapNothing) {
  WritePicture("M0042.jpg", 40);
  // Replaces the name that photos_ set; its destructor still restores the one saved before the
  // test.
  OfficeName = testsupport::kLongOfficeName;
  registers::TCardHolder holder = Holder("M0042.jpg");
  holder.name = testsupport::kLongPartyName;
  registers::TMemberCard card(nullptr);
  card.PreviewCard(holder);
  const auto& pages = previews.recorder->previews.back().pages;
  testsupport::KeepPrintoutWhenAsked("TMemberCard", pages);
  // Each fault becomes a failure of its own and the test goes on, so one run reports them all.
  for (const std::string& fault : testsupport::PagesFaults(pages)) ADD_FAILURE() << fault;
  const report::Page& page = pages.front();
  for (const char* title : {"FrontTitle", "BackTitle"}) {
    // A title may be cut at its end but not at its beginning. An empty text would pass this check
    // too, which is why the size is compared as well. The size counts bytes, and a Thai letter
    // takes three in UTF-8, so 30 bytes are about ten letters.
    EXPECT_TRUE(std::string(testsupport::kLongOfficeName).starts_with(TextOf(page, title))) << title;
    EXPECT_GT(TextOf(page, title).size(), 30u) << title;
  }
  EXPECT_TRUE(std::string(testsupport::kLongPartyName).starts_with(TextOf(page, "Name")));
}

TEST_F(MemberCardTest, AMissingPhotoPrintsThePlaceholder) {
  // The member's own "M0042.jpg" is deliberately not written, so a red of 200 proves that the
  // placeholder was printed.
  WritePicture("temp.jpg", 200);
  registers::TMemberCard card(nullptr);
  card.PreviewCard(Holder("M0042.jpg"));
  ASSERT_EQ(previews.recorder->LastPage().images.size(), 1u);
  EXPECT_EQ(previews.recorder->LastPage().images[0].bitmap->Pixel(0, 0).red, 200);
}

TEST_F(MemberCardTest, AMissingPlaceholderStopsTheCard) {
  registers::TMemberCard card(nullptr);
  // Neither the photo nor "temp.jpg" exists in the folder. The card then throws before it reaches
  // the preview, so nothing may have been recorded, not even a card without a picture.
  EXPECT_THROW(card.PreviewCard(Holder("M0042.jpg")), std::exception);
  EXPECT_TRUE(previews.recorder->previews.empty());
}

}  // namespace
}  // namespace registers_test
