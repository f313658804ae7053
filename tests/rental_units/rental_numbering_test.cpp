/*
 * Runs voucher numbering against a v_rent table on each database kind, with the dialog boxes
 * answered by the test. A number is a head, one VAT digit and six running digits, and the next one
 * counts on from the greatest number stored in its series. Asking reserves nothing: a number is
 * used only once StoreLine has written it, so two windows can hold the same one until a recheck.
 * Refusals are checked by the return value and by the exact texts shown.
 */
#include "rental/rental_numbering.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"
#include "tests/support/business_tables_test.h"

namespace rental_units_test {
namespace {

using rental::NumberSeries;
using rental::RentalNumbering;
using Strings = std::vector<std::string>;

// The leading blank belongs to the text; messages are compared whole, so trimming it here would
// fail the tests.
constexpr const char* kLookupFailed =
    " ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง";
constexpr const char* kNotANumber = "ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.";
constexpr const char* kNotSixDigits = "ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.";

// The rental window's numbering on a fresh v_rent, with the installation's
// heads "RENT" and "RETN", and the dialog boxes scripted.
class RentalNumberingTest : public testsupport::BusinessTablesTest {
 protected:
  void SetUp() override {
    BusinessTablesTest::SetUp();
    // gtest leaves out the body of a test skipped in SetUp, so numbering may stay null here.
    if (IsSkipped()) return;
    numbering = NewNumbering("0");
  }

  // Stands for one more window on the same connection and table: it sees the others' stored lines
  // but holds its own numbers. VAT state "0" puts the digit 1 after the head, "1" the digit 2.
  std::unique_ptr<RentalNumbering> NewNumbering(const std::string& haveVat) {
    auto made = std::make_unique<RentalNumbering>(connection, "v_rent", DatabaseKind());
    made->SetSeriesHeads("RENT", "RETN");
    made->SetVatState(haveVat);
    return made;
  }

  // A line written under the rent number, and returned under the return
  // number when one is given.
  void StoreLine(const std::string& rentNo, const std::string& returnNo = "") {
    // Without a return number r_bill holds an empty text rather than NULL, and the return lookup
    // has to pass over such lines.
    InsertRow("v_rent", {{"v_bill", rentNo}, {"r_bill", returnNo}, {"v_code", "P1"}, {"qty", 1.0}});
  }

  vcl::ScopedScriptedDialogs dialogs;
  std::unique_ptr<RentalNumbering> numbering;
};

TEST_P(RentalNumberingTest, AsksTheFirstNumberOfANewSeriesThenCountsOn) {
  dialogs->AnswerInput("000001");
  ASSERT_TRUE(numbering->NextRentNumber());
  EXPECT_EQ(numbering->RentNo(), "RENT1000001");
  EXPECT_TRUE(numbering->FirstNumberTyped());
  ASSERT_EQ(dialogs->Shown().size(), 1u);
  const vcl::DialogRequest& box = dialogs->Shown()[0];
  EXPECT_EQ(box.kind, vcl::DialogRequest::Kind::Input);
  EXPECT_EQ(box.caption, "กำหนดเลขที่ใบสำคัญครั้งแรก");
  EXPECT_EQ(box.text, "เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001");
  EXPECT_EQ(box.defaultValue, "000001");

  // The next call counts from stored lines, so without this row the series would still be empty
  // and the box would come again.
  StoreLine(numbering->RentNo());
  dialogs->Clear();
  ASSERT_TRUE(numbering->NextRentNumber());
  EXPECT_EQ(numbering->RentNo(), "RENT1000002");
  EXPECT_FALSE(numbering->FirstNumberTyped());
  EXPECT_TRUE(dialogs->Shown().empty());
}

TEST_P(RentalNumberingTest, TypedFirstNumberIsUsedAsItIs) {
  dialogs->AnswerInput("001007");
  ASSERT_TRUE(numbering->NextRentNumber());
  EXPECT_EQ(numbering->RentNo(), "RENT1001007");
}

struct SeriesCase {
  const char* haveVat;
  Strings storedRentNumbers;
  const char* expected;
};

// In the first case the greatest number is neither the last stored nor equal to the line count:
// both of those would give RENT1000004 instead of RENT1000011.
TEST_P(RentalNumberingTest, NextNumberFollowsTheGreatestOfItsOwnSeries) {
  const SeriesCase cases[] = {
      {"0", {"RENT1000009", "RENT1000010", "RENT1000003"}, "RENT1000011"},
      // Other VAT digits, other heads and return numbers do not count.
      {"0", {"RENT1000010", "RENT2000500", "RENX1000900", "RETN1000700"}, "RENT1000011"},
      {"1", {"RENT1000010", "RENT2000041", "RENT2000040"}, "RENT2000042"},
      // The same voucher on several lines.
      {"1", {"RENT2000099", "RENT2000099"}, "RENT2000100"},
  };
  for (const SeriesCase& c : cases) {
    SCOPED_TRACE(c.expected);
    // The cases share one table. RENT2000500 left over from the second case would turn the third
    // result into RENT2000501.
    Execute("delete from v_rent");
    for (const std::string& number : c.storedRentNumbers) StoreLine(number);
    auto window = NewNumbering(c.haveVat);
    EXPECT_TRUE(window->NextRentNumber());
    EXPECT_EQ(window->RentNo(), c.expected);
  }
  EXPECT_TRUE(dialogs->Shown().empty());
}

// The greatest r_bill is RETN1000004, hence 1000005. Looking in v_bill as well would find
// RETN1000300 and give 1000301.
TEST_P(RentalNumberingTest, ReturnNumbersComeFromTheReturnColumnAndHead) {
  StoreLine("RENT1000050", "RETN1000004");
  StoreLine("RETN1000300");  // a rent voucher that happens to carry the return head
  StoreLine("RENT1000051", "RETN1000003");
  ASSERT_TRUE(numbering->NextReturnNumber());
  EXPECT_EQ(numbering->ReturnNo(), "RETN1000005");
  EXPECT_EQ(numbering->RentNo(), "");
}

struct ShortHeadCase {
  const char* head;
  NumberSeries series;
  const char* first;
  const char* second;
};

// The settings windows save heads shorter than 4 characters as typed; their
// series must count on instead of asking for a first number again.
TEST_P(RentalNumberingTest, ShortHeadsCountOnLikeFullOnes) {
  // An empty head leaves just the VAT digit and the running part. The Thai head has three
  // characters but nine UTF-8 bytes, so a length taken in bytes would split its numbers at the
  // wrong place.
  const ShortHeadCase cases[] = {
      {"RNT", NumberSeries::Rent, "RNT1000001", "RNT1000002"},
      {"R", NumberSeries::Rent, "R1000001", "R1000002"},
      {"", NumberSeries::Rent, "1000001", "1000002"},
      {"ชุด", NumberSeries::Rent, "ชุด1000001", "ชุด1000002"},
      {"RT", NumberSeries::Return, "RT1000001", "RT1000002"},
  };
  for (const ShortHeadCase& c : cases) {
    SCOPED_TRACE(c.first);
    Execute("delete from v_rent");
    StoreLine("RENT1000041", "RETN1000042");  // a series of full heads beside it
    auto window = NewNumbering("0");
    const bool rent = c.series == NumberSeries::Rent;
    // Only the head of the series under test is short; the other keeps its four characters.
    window->SetSeriesHeads(rent ? c.head : "RENT", rent ? "RETN" : c.head);
    const auto next = [&] {
      EXPECT_TRUE(rent ? window->NextRentNumber() : window->NextReturnNumber());
      return rent ? window->RentNo() : window->ReturnNo();
    };

    dialogs->Clear();
    dialogs->AnswerInput("000001");
    EXPECT_EQ(next(), c.first);
    if (rent) {
      StoreLine(c.first);
    } else {
      // Return numbers count from r_bill, so the line needs some rent voucher number beside it.
      StoreLine("RENT1000099", c.first);
    }
    EXPECT_EQ(next(), c.second);
    EXPECT_EQ(dialogs->Shown().size(), 1u);  // the first number was asked once
  }
}

struct RefusedFirstNumberCase {
  const char* typed;
  // The boxes after the input box, in order; empty where the refusal is silent.
  Strings messages;
};

// One numbering serves every case, so the empty RentNo also shows that no refused number is kept.
// "-00001" has six characters and reads as a number, so neither message applies, yet it is
// refused.
TEST_P(RentalNumberingTest, RefusesABadFirstNumber) {
  const RefusedFirstNumberCase cases[] = {
      {"00001", {kNotSixDigits}},
      {"0000001", {kNotSixDigits}},
      {"12a456", {kNotANumber}},
      {"abc", {kNotANumber, kNotSixDigits}},
      {"-00001", {}},
  };
  for (const RefusedFirstNumberCase& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs->Clear();
    dialogs->AnswerInput(c.typed);
    EXPECT_FALSE(numbering->NextRentNumber());
    EXPECT_FALSE(numbering->NumberAccepted());
    EXPECT_EQ(numbering->RentNo(), "");
    Strings shown = dialogs->Texts();
    // Stops the test here, because erasing the first element of an empty vector is undefined.
    ASSERT_FALSE(shown.empty());
    shown.erase(shown.begin());  // the input box
    EXPECT_EQ(shown, c.messages);
  }
}

TEST_P(RentalNumberingTest, CancellingTheFirstNumberGivesNone) {
  numbering->SetRentNo("RENT1000077");
  dialogs->Answer(vcl::mrCancel);
  EXPECT_FALSE(numbering->NextRentNumber());
  EXPECT_FALSE(numbering->FirstNumberTyped());
  // The earlier number stays after a cancel, so a caller has to go by the return value and not by
  // RentNo.
  EXPECT_EQ(numbering->RentNo(), "RENT1000077");
  EXPECT_EQ(dialogs->Shown().size(), 1u);  // the input box only
}

// The state is matched as it stands, so " 1" with its blank is as unknown as "2". The table is
// empty, yet no first number is asked.
TEST_P(RentalNumberingTest, NoNumberWithoutAKnownVatState) {
  for (const char* state : {"", "2", " 1"}) {
    SCOPED_TRACE(state);
    auto window = NewNumbering(state);
    EXPECT_FALSE(window->NextRentNumber());
    EXPECT_EQ(window->RentNo(), "");
  }
  EXPECT_TRUE(dialogs->Shown().empty());
}

TEST_P(RentalNumberingTest, StoredNumbersThatDoNotCountOnAreRefused) {
  struct Case {
    const char* greatest;
    Strings messages;
  };
  const Case cases[] = {
      {"RENT1ABCDEF", {kLookupFailed}},
      {"RENT100001", {}},       // a running part of five characters
      {"RENT1999999", {}},      // no seventh digit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.greatest);
    Execute("delete from v_rent");
    StoreLine("RENT1000001");
    // Each of these sorts after RENT1000001 as text, even the shorter RENT100001, whose fifth
    // running character is 1 against 0. The lookup must refuse it and not fall back to the good
    // number.
    StoreLine(c.greatest);
    dialogs->Clear();
    EXPECT_FALSE(numbering->NextRentNumber());
    EXPECT_EQ(numbering->RentNo(), "");
    EXPECT_EQ(dialogs->Texts(), c.messages);
  }
}

// The lookup fails before a first number is asked, so an empty table is not taken for a new
// series.
TEST_P(RentalNumberingTest, KindWithoutLookupStatementGivesNoNumber) {
  RentalNumbering window(connection, "v_rent", "1");
  window.SetSeriesHeads("RENT", "RETN");
  window.SetVatState("0");
  EXPECT_FALSE(window.NextRentNumber());
  EXPECT_EQ(dialogs->Texts(), Strings{kLookupFailed});
}

TEST_P(RentalNumberingTest, EachWindowKeepsItsOwnNumbers) {
  StoreLine("RENT1000010");
  auto other = NewNumbering("0");
  ASSERT_TRUE(numbering->NextRentNumber());
  numbering->SetVoucherNotNumbered(false);
  // Stored before the other window asks, which is why that one gets 12 and not 11 again.
  StoreLine(numbering->RentNo());
  ASSERT_TRUE(other->NextRentNumber());
  EXPECT_EQ(numbering->RentNo(), "RENT1000011");
  EXPECT_EQ(other->RentNo(), "RENT1000012");
  EXPECT_FALSE(numbering->VoucherNotNumbered());
  EXPECT_TRUE(other->VoucherNotNumbered());
}

TEST_P(RentalNumberingTest, RecheckTakesTheNextFreeNumberWhenAnotherCounterTookIt) {
  StoreLine("RENT1000010", "RETN1000020");
  auto other = NewNumbering("0");
  ASSERT_TRUE(numbering->NextRentNumber());
  ASSERT_TRUE(other->NextRentNumber());
  ASSERT_EQ(numbering->RentNo(), other->RentNo());

  // The other counter writes its first line first.
  ASSERT_TRUE(other->RecheckRentNumber());
  EXPECT_EQ(other->RentNo(), "RENT1000011");
  StoreLine(other->RentNo());

  // This window still holds RENT1000011, which is now stored, so the recheck looks up the greatest
  // again and moves on to 12.
  EXPECT_TRUE(numbering->RecheckRentNumber());
  EXPECT_TRUE(numbering->NumberAccepted());
  EXPECT_EQ(numbering->RentNo(), "RENT1000012");
  EXPECT_TRUE(dialogs->Shown().empty());
}

TEST_P(RentalNumberingTest, RecheckOfAFirstTypedNumberTakenMeanwhile) {
  dialogs->AnswerInput("000001");
  ASSERT_TRUE(numbering->NextRentNumber());
  StoreLine("RENT1000001");  // another counter started the series with the same number
  // Drops the first input box from the record, so that the check below sees only what the recheck
  // shows.
  dialogs->Clear();
  EXPECT_TRUE(numbering->RecheckRentNumber());
  EXPECT_EQ(numbering->RentNo(), "RENT1000002");
  EXPECT_TRUE(dialogs->Shown().empty());
}

// Both windows get 1000008 after the stored 1000007; once the other's is written, the recheck
// gives 1000009.
TEST_P(RentalNumberingTest, RecheckOfTheReturnNumber) {
  StoreLine("RENT1000001", "RETN1000007");
  auto other = NewNumbering("0");
  ASSERT_TRUE(numbering->NextReturnNumber());
  ASSERT_TRUE(other->NextReturnNumber());
  StoreLine("RENT1000002", other->ReturnNo());
  EXPECT_TRUE(numbering->RecheckReturnNumber());
  EXPECT_EQ(numbering->ReturnNo(), "RETN1000009");
  EXPECT_EQ(other->ReturnNo(), "RETN1000008");
}

struct TypedNumberCase {
  const char* typed;
  // Whether the window accepts the number, not whether it is already in use.
  bool taken;
  Strings messages;
};

// Blanks around the number are trimmed before the length check. The length is counted in
// characters: the Thai case has 11 of them but 23 bytes. The quote in RENT1'00002 must reach the
// database as data and not end a literal.
TEST_P(RentalNumberingTest, TypedVoucherNumberIsCheckedForDuplicates) {
  StoreLine("RENT1000001", "RETN1000001");
  const TypedNumberCase cases[] = {
      {"ABC", false, {"จำนวนต้องเป็น 11 หลัก เท่านั้น...", "เลขบิลซ้ำ....ใช้ไม่ได้ABC"}},
      {" RENT1000001 ", false, {"เลขบิลซ้ำ....ใช้ไม่ได้RENT1000001"}},
      // Only rent voucher numbers count as used.
      {"RETN1000001", true, {"เลขบิลไม่ซ้ำ...RETN1000001"}},
      {"RENT1'00002", true, {"เลขบิลไม่ซ้ำ...RENT1'00002"}},
      {"ใบเช่า00002", true, {"เลขบิลไม่ซ้ำ...ใบเช่า00002"}},
  };
  for (const TypedNumberCase& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs->Clear();
    numbering->SetRentNo("");
    EXPECT_EQ(numbering->TakeTypedNumber(c.typed), c.taken);
    EXPECT_EQ(dialogs->Texts(), c.messages);
    EXPECT_EQ(numbering->RentNo(), c.taken ? text::Trim(c.typed) : "");
  }
}

// Without an instantiation the TEST_P bodies above would not run.
VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(RentalNumberingTest);

}  // namespace
}  // namespace rental_units_test
