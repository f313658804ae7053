/*
 * Checks how fields convert, display and guard the values of a rowset, and how fields come into
 * being. FieldTest keeps one all-null row in edit state, so its tests can write to a column of any
 * listed type and read it back in several forms. Two parameterized suites build on it, one for
 * conversion on writing and one for display masks. DeclaredFieldTest starts from a closed, empty
 * rowset instead, because fields must be declared before opening. The last test needs no dataset
 * and works on the definitions alone.
 */
#include <gtest/gtest.h>

#include "platform/data/errors.h"
#include "sample_rowset.h"

namespace data {
namespace {

using testing::FillProducts;
using testing::SampleProducts;

// One row with a column of each kind, opened and put in edit state.
class FieldTest : public ::testing::Test {
 protected:
  // The order matters: AppendRow expects one value per definition and works only while the set is
  // closed, and Edit needs an open set with a record.
  void SetUp() override {
    rowset.FieldDefs().Add("S", ftString, 20);
    rowset.FieldDefs().Add("I", ftInteger);
    rowset.FieldDefs().Add("F", ftFloat);
    rowset.FieldDefs().Add("B", ftBoolean);
    rowset.FieldDefs().Add("D", ftDate);
    rowset.FieldDefs().Add("T", ftTime);
    rowset.FieldDefs().Add("DT", ftDateTime);
    rowset.AppendRow({Variant(), Variant(), Variant(), Variant(), Variant(), Variant(), Variant()});
    rowset.Open();
    rowset.Edit();
  }
  // An unknown name throws inside FieldByName, so the dereference never meets a null pointer.
  TField& Field(const char* name) { return *rowset.FieldByName(name); }

  TRowsetDataSet rowset;
};

// One write: what goes in, the value the field must then hold, and its text. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct WriteCase {
  const char* name;
  const char* field;
  Variant written;
  Variant stored;
  const char* text;
};

class FieldWriteTest : public FieldTest, public ::testing::WithParamInterface<WriteCase> {};

// No mask is set, so the display text has to equal the plain text.
TEST_P(FieldWriteTest, StoresInTheFormOfItsType) {
  const WriteCase& c = GetParam();
  Field(c.field).SetValue(c.written);
  EXPECT_EQ(Field(c.field).Value(), c.stored);
  EXPECT_EQ(Field(c.field).AsString(), c.text);
  EXPECT_EQ(Field(c.field).DisplayText(), c.text);
}

// The stored value takes the column's type, and the text is rebuilt from it, so "1.50" reads back
// as "1.5". In date-times the whole part is the day and the fraction the time: 45306.75 is
// 15/01/2024 at 18:00, of which a date field keeps 45306 and a time field 0.75. Text dates may
// come in year-first, but are shown day-first.
INSTANTIATE_TEST_SUITE_P(
    Types, FieldWriteTest,
    ::testing::Values(
        WriteCase{"TextIntoInteger", "I", Variant("42"), Variant(42), "42"},
        WriteCase{"FloatIntoInteger", "I", Variant(2.5), Variant(2), "2"},
        WriteCase{"IntegerIntoFloat", "F", Variant(3), Variant(3.0), "3"},
        WriteCase{"TextIntoFloat", "F", Variant("1.50"), Variant(1.5), "1.5"},
        WriteCase{"NumberIntoText", "S", Variant(0.1), Variant("0.1"), "0.1"},
        WriteCase{"TextIntoBoolean", "B", Variant("true"), Variant(true), "True"},
        WriteCase{"DateTimeIntoDate", "D", Variant::FromDateTime(45306.75),
                  Variant::FromDateTime(45306), "15/01/2024"},
        WriteCase{"DateTimeIntoTime", "T", Variant::FromDateTime(45306.75),
                  Variant::FromDateTime(0.75), "18:00:00"},
        WriteCase{"TextIntoDateTime", "DT", Variant("2024-01-15 06:00:00"),
                  Variant::FromDateTime(45306.25), "15/01/2024 06:00:00"},
        WriteCase{"NullStaysNull", "I", Variant(), Variant(), ""}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// The message is part of the contract, hence the try block instead of EXPECT_THROW. An integer
// field refuses the text "1.5" although it accepts the number 2.5, and 31/02/2024 is refused
// because no such day exists.
TEST_F(FieldTest, TextThatDoesNotConvertIsRefused) {
  try {
    Field("F").SetAsString("abc");
    FAIL() << "expected a conversion error";
  } catch (const EConvertError& error) {
    EXPECT_STREQ(error.what(), "'abc' is not a valid floating point value");
  }
  EXPECT_THROW(Field("I").SetAsString("1.5"), EConvertError);
  EXPECT_THROW(Field("D").SetAsString("31/02/2024"), EConvertError);
}

// An empty string is a real value for a text field, but for an integer field it can only mean that
// there is none, so the 5 becomes null.
TEST_F(FieldTest, EmptyTextClearsAFieldThatHoldsNoText) {
  Field("I").SetAsInteger(5);
  Field("I").SetAsString("");
  EXPECT_TRUE(Field("I").IsNull());
  Field("S").SetAsString("");
  EXPECT_FALSE(Field("S").IsNull());
  EXPECT_EQ(Field("S").Value(), Variant(""));
}

// The typed getters do not throw on null, so a caller that must tell null from zero has to ask
// IsNull(). Field D was never written and still holds the null from SetUp.
TEST_F(FieldTest, NullReadsAsEmptyZeroAndFalse) {
  Field("F").Clear();
  EXPECT_TRUE(Field("F").IsNull());
  EXPECT_EQ(Field("F").AsString(), "");
  EXPECT_EQ(Field("F").AsFloat(), 0);
  EXPECT_EQ(Field("F").AsInteger(), 0);
  EXPECT_FALSE(Field("F").AsBoolean());
  EXPECT_EQ(Field("D").AsDateTime(), 0);
}

// Both spellings give the same field object. For an unknown name FindField returns null, while
// FieldByName throws with the name in the message.
TEST_F(FieldTest, FieldsAreFoundByNameWithoutRegardToCase) {
  EXPECT_EQ(rowset.FieldByName("dt"), &Field("DT"));
  EXPECT_EQ(rowset.FindField("nope"), nullptr);
  try {
    rowset.FieldByName("nope");
    FAIL() << "expected an error";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "Field 'nope' not found");
  }
  EXPECT_EQ(rowset.Fields()[0]->FieldName(), "S");
  EXPECT_EQ(rowset.Fields()[1]->DataType(), ftInteger);
  EXPECT_EQ(rowset.Fields()[0]->Size(), 20);
}

// A value, the mask it is shown through and the expected text; the name again labels the test.
struct DisplayFormatCase {
  const char* name;
  const char* field;
  Variant value;
  const char* mask;
  const char* shown;
};

class FieldDisplayFormatTest : public FieldTest,
                               public ::testing::WithParamInterface<DisplayFormatCase> {};

TEST_P(FieldDisplayFormatTest, NumbersShowThroughTheMask) {
  const DisplayFormatCase& c = GetParam();
  Field(c.field).SetValue(c.value);
  Field(c.field).SetDisplayFormat(c.mask);
  EXPECT_EQ(Field(c.field).DisplayText(), c.shown);
}

// A # shows a digit only where there is one, so 1500 gives "1,500.00" under a mask with room for
// millions, while 0 always shows a digit. Semicolons separate sections and the third is used for
// zero, giving "0" rather than "0.00". Null shows nothing under a mask, and text fields ignore
// masks even when the text looks like a number.
INSTANTIATE_TEST_SUITE_P(
    Masks, FieldDisplayFormatTest,
    ::testing::Values(
        DisplayFormatCase{"MoneyGrouped", "F", Variant(1234567.891), "###,###,##0.00",
                          "1,234,567.89"},
        DisplayFormatCase{"IntegerAsMoney", "I", Variant(1500), "##,###,##0.00", "1,500.00"},
        DisplayFormatCase{"ZeroSection", "F", Variant(0.0), "###,##0.00;;0", "0"},
        DisplayFormatCase{"Negative", "F", Variant(-2.5), "###,##0.00", "-2.50"},
        DisplayFormatCase{"NullShowsNothing", "F", Variant(), "###,##0.00", ""},
        DisplayFormatCase{"NoMaskShowsThePlainText", "F", Variant(1234.5), "", "1234.5"},
        DisplayFormatCase{"TextIgnoresTheMask", "S", Variant("12"), "###,##0.00", "12"}),
    [](const ::testing::TestParamInfo<DisplayFormatCase>& info) { return info.param.name; });

// Grids read their rows as display texts; the value itself keeps its plain form.
TEST(FieldDisplayFormatRowsTest, GridRowsShowTheMaskAndValuesStayPlain) {
  TRowsetDataSet products;
  FillProducts(products, SampleProducts());
  products.Open();
  TField& price = *products.FieldByName("PRICE");
  price.SetDisplayFormat("###,##0.00");
  // Record indexes count from 0 here, unlike RecNo, so 3 is the fourth row. Reading it leaves the
  // current record alone: the field still holds 12.5 from the first row.
  EXPECT_EQ(products.RecordDisplayTexts(3, {&price}), std::vector<std::string>{"1,500.00"});
  EXPECT_EQ(price.AsString(), "12.5");
  EXPECT_EQ(price.DisplayText(), "12.50");
}

// The set is already in edit state, so the refusal comes from the field itself.
TEST_F(FieldTest, AReadOnlyFieldRefusesWrites) {
  Field("S").SetReadOnly(true);
  EXPECT_THROW(Field("S").SetAsString("x"), EDatabaseError);
}

// Fields the program declares: a fixed list, bound to the columns by name.
class DeclaredFieldTest : public ::testing::Test {
 protected:
  TRowsetDataSet products;
};

// The declared "name" binds to the column NAME regardless of case. QTY is in the rows but was not
// declared, so it cannot be found.
TEST_F(DeclaredFieldTest, OnlyTheDeclaredFieldsExistInTheirOrder) {
  products.CreateField("name", ftString, 40);
  products.CreateField("CODE", ftString, 10);
  FillProducts(products, SampleProducts());
  products.Open();
  ASSERT_EQ(products.FieldCount(), 2);
  EXPECT_EQ(products.Fields()[0]->AsString(), "Apple");
  EXPECT_EQ(products.Fields()[1]->AsString(), "A01");
  EXPECT_EQ(products.FindField("QTY"), nullptr);
  products.Close();
  EXPECT_EQ(products.FieldCount(), 2);  // declared fields stay
}

// The third letter of "Apple" and the third character of the Thai name are where the text is cut.
// In UTF-8 each of those Thai characters takes three bytes, so cutting at three bytes would leave
// just one.
TEST_F(DeclaredFieldTest, ADeclaredSizeShowsTheBeginningOfALongerValue) {
  products.CreateField("NAME", ftString, 3);
  FillProducts(products, SampleProducts());
  products.Open();
  EXPECT_EQ(products.FieldByName("NAME")->AsString(), "App");
  products.Last();
  EXPECT_EQ(products.FieldByName("NAME")->AsString(), "ชุด");  // characters, not bytes
}

// Binding happens in Open(), so the mistake surfaces there, and the failed open must leave the set
// closed.
TEST_F(DeclaredFieldTest, AMissingColumnStopsTheOpen) {
  products.CreateField("PROV_NAME", ftString, 400);
  FillProducts(products, SampleProducts());
  try {
    products.Open();
    FAIL() << "expected the open to fail";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "Field 'PROV_NAME' not found");
  }
  EXPECT_FALSE(products.Active());
}

// Names are compared without regard to case, so "code" clashes with "CODE". NAME is not declared
// yet, so its refusal is due to the open set alone.
TEST_F(DeclaredFieldTest, FieldsCannotBeDeclaredTwiceOrWhileOpen) {
  products.CreateField("CODE", ftString, 10);
  EXPECT_THROW(products.CreateField("code", ftString, 10), EDatabaseError);
  FillProducts(products, SampleProducts());
  products.Open();
  EXPECT_THROW(products.CreateField("NAME", ftString, 10), EDatabaseError);
}

// The declared type need not equal the column's: a smallint field may bind to an integer column.
TEST_F(DeclaredFieldTest, AnIntegerColumnReadsThroughASmallIntegerField) {
  products.CreateField("QTY", ftSmallint);
  FillProducts(products, SampleProducts());
  products.Open();
  EXPECT_EQ(products.FieldByName("QTY")->AsInteger(), 10);
}

// The first name stays as it is, and later ones get _1 and _2 while keeping their own letter case.
// Clashes are found regardless of case. FieldNo counts from 1 and IndexOf from 0, so the third
// definition has FieldNo 3 at index 2.
TEST(FieldDefsTest, DuplicateNamesFromAJoinGetANumber) {
  TFieldDefs defs;
  defs.AddUnique("SALE_NO", ftString, 10);
  defs.AddUnique("sale_no", ftString, 10);
  defs.AddUnique("SALE_NO", ftString, 10);
  EXPECT_EQ(defs[1].Name(), "sale_no_1");
  EXPECT_EQ(defs[2].Name(), "SALE_NO_2");
  EXPECT_EQ(defs[2].FieldNo(), 3);
  EXPECT_EQ(defs.IndexOf("Sale_No_1"), 1);
}

}  // namespace
}  // namespace data
