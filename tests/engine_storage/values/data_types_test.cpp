/*
 * Checks the data type table and the lookups that translate between base types, advanced types,
 * field types and names. Several rows can share a code, so the cases pin the rule that the first
 * matching row answers, which makes the row order matter. Codes without a row give the name
 * Unknown or 0, except in the field type lookup, which raises an error. A final sweep pins the
 * ranges of the type predicates.
 */
#include "dbengine/storage/values/data_types.h"

#include <gtest/gtest.h>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

TEST(DataTypeTable, HasSixtyRowsInBindingOrder) {
  const auto table = DataTypeTable();
  // A wrong size stops the test here, because the fixed indexes up to 59 below would read past the
  // end of a shorter table.
  ASSERT_EQ(table.size(), 60u);
  EXPECT_EQ(table[0].Name, "CHAR");
  EXPECT_EQ(table[35].Name, "DOUBLE");
  EXPECT_EQ(table[59].Name, "GUID");
  EXPECT_EQ(table[59].BaseType, bdtChar);
}

struct BaseNameCase {
  int baseType;
  const char* name;
  int advancedType;
};

class BaseTypeRows : public testing::TestWithParam<BaseNameCase> {};

// The GUID row also has base type CHAR, yet code 1 must answer CHAR with advanced type 1, because
// that row comes first. The two numberings differ: base type 3 is STRING, whose advanced type is
// 2.
TEST_P(BaseTypeRows, NameAndDeclaredTypeComeFromTheFirstRow) {
  const BaseNameCase& c = GetParam();
  EXPECT_EQ(BaseTypeToName(static_cast<std::uint8_t>(c.baseType)), c.name);
  EXPECT_EQ(BaseTypeToAdvancedType(static_cast<std::uint8_t>(c.baseType)), c.advancedType);
}

// Codes 0 and 25 lie just outside the valid range 1 to 24 and must fall back to Unknown and
// advanced type 0.
INSTANTIATE_TEST_SUITE_P(
    AllCodes, BaseTypeRows,
    testing::Values(BaseNameCase{0, "Unknown", 0}, BaseNameCase{1, "CHAR", 1},
                    BaseNameCase{2, "WIDECHAR", 3}, BaseNameCase{3, "STRING", 2},
                    BaseNameCase{4, "WIDESTRING", 4}, BaseNameCase{5, "SHORTINT", 5},
                    BaseNameCase{6, "SMALLINT", 6}, BaseNameCase{7, "INTEGER", 7},
                    BaseNameCase{8, "LARGEINT", 8}, BaseNameCase{9, "BYTE", 9},
                    BaseNameCase{10, "WORD", 10}, BaseNameCase{11, "CARDINAL", 11},
                    BaseNameCase{12, "SINGLE", 20}, BaseNameCase{13, "FLOAT", 21},
                    BaseNameCase{14, "EXTENDED", 22}, BaseNameCase{15, "DATE", 25},
                    BaseNameCase{16, "TIME", 26}, BaseNameCase{17, "DATETIME", 27},
                    BaseNameCase{18, "BLOB", 31}, BaseNameCase{19, "MEMO", 33},
                    BaseNameCase{20, "WIDEMEMO", 35}, BaseNameCase{21, "LOGICAL", 23},
                    BaseNameCase{22, "CURRENCY", 24}, BaseNameCase{23, "BYTES", 29},
                    BaseNameCase{24, "VARBYTES", 30}, BaseNameCase{25, "Unknown", 0}));

struct AdvancedCase {
  int advancedType;
  const char* name;
  int baseType;
  int fieldType;
};

class AdvancedTypeRows : public testing::TestWithParam<AdvancedCase> {};

TEST_P(AdvancedTypeRows, LookupsTakeTheFirstMatchingRow) {
  const AdvancedCase& c = GetParam();
  const auto code = static_cast<std::uint8_t>(c.advancedType);
  EXPECT_EQ(AdvancedTypeToName(code), c.name);
  EXPECT_EQ(AdvancedTypeToBaseType(code), c.baseType);
  EXPECT_EQ(AdvancedTypeToFieldType(code), c.fieldType);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, AdvancedTypeRows,
    testing::Values(AdvancedCase{1, "CHAR", 1, 23}, AdvancedCase{2, "STRING", 3, 1},
                    AdvancedCase{9, "BYTE", 9, 4}, AdvancedCase{11, "CARDINAL", 11, 25},
                    AdvancedCase{12, "AUTOINC", 7, 14}, AdvancedCase{16, "AUTOINCLARGEINT", 8, 25},
                    AdvancedCase{21, "FLOAT", 13, 6}, AdvancedCase{28, "TIMESTAMP", 17, 36},
                    AdvancedCase{32, "GRAPHIC", 18, 17}, AdvancedCase{35, "WIDEMEMO", 20, 15},
                    AdvancedCase{36, "GUID", 1, 35}, AdvancedCase{0, "Unknown", 0, 0},
                    AdvancedCase{37, "Unknown", 0, 0}));

struct FieldTypeCase {
  int fieldType;
  int advancedType;
};

class FieldTypeRows : public testing::TestWithParam<FieldTypeCase> {};

// This lookup is not the inverse of AdvancedTypeToFieldType. BYTE (9) maps to field type 4, but 4
// maps back to 10, and field types 19, 20 and 21 all give 31.
TEST_P(FieldTypeRows, FieldTypeGivesTheFirstRowsDeclaredType) {
  EXPECT_EQ(FieldTypeToAdvancedType(static_cast<data::TFieldType>(GetParam().fieldType)),
            GetParam().advancedType);
}

INSTANTIATE_TEST_SUITE_P(Ordinals, FieldTypeRows,
                         testing::Values(FieldTypeCase{1, 2}, FieldTypeCase{23, 1},
                                         FieldTypeCase{24, 3}, FieldTypeCase{14, 12},
                                         FieldTypeCase{8, 21}, FieldTypeCase{35, 36},
                                         FieldTypeCase{19, 31}, FieldTypeCase{20, 31},
                                         FieldTypeCase{21, 31}, FieldTypeCase{4, 10}));

TEST(FieldTypeRows, FieldTypeWithoutRowRaises30289) {
  for (int ordinal : {0, 22, 26, 27, 28, 29, 30, 31, 32, 33, 34, 37}) {
    try {
      // The result is ignored because the call must throw; reaching the next line records a
      // failure for this ordinal and the loop goes on.
      FieldTypeToAdvancedType(static_cast<data::TFieldType>(ordinal));
      ADD_FAILURE() << ordinal;
    } catch (const ELDBException& e) {
      EXPECT_EQ(e.NativeError(), EngineError::UnknownFieldDataType);
      EXPECT_NE(std::string(e.what()).find("Unknown DataType: '" + std::to_string(ordinal) + "'"),
                std::string::npos);
    }
  }
}

TEST(TypeTests, RangesOfEveryTest) {
  // The sweep runs past the highest base type (24) and advanced type (36), so unknown codes must
  // fail each predicate. The same number means different things to the two families: 2 is WIDECHAR
  // as a base type but STRING as an advanced type.
  for (int t = 0; t <= 40; ++t) {
    const auto c = static_cast<std::uint8_t>(t);
    EXPECT_EQ(IsStringBaseType(c), t >= 1 && t <= 4) << t;
    EXPECT_EQ(IsWideStringBaseType(c), t == 2 || t == 4) << t;
    // CURRENCY (22) is numeric although it lies outside the run from 5 to 14.
    EXPECT_EQ(IsNumericBaseType(c), (t >= 5 && t <= 14) || t == 22) << t;
    EXPECT_EQ(IsDateTimeBaseType(c), t >= 15 && t <= 17) << t;
    EXPECT_EQ(IsBlobBaseType(c), t >= 18 && t <= 20) << t;
    // GUID (36) counts as a string here, in line with its CHAR base type.
    EXPECT_EQ(IsStringAdvancedType(c), (t >= 1 && t <= 4) || t == 36) << t;
    EXPECT_EQ(IsWideStringAdvancedType(c), t == 3 || t == 4) << t;
    EXPECT_EQ(IsBytesAdvancedType(c), t == 29 || t == 30) << t;
    EXPECT_EQ(IsStringOrBytesAdvancedType(c), (t >= 1 && t <= 4) || t == 36 || t == 29 || t == 30)
        << t;
    EXPECT_EQ(IsAutoincAdvancedType(c), t >= 12 && t <= 19) << t;
    EXPECT_EQ(IsBlobAdvancedType(c), t >= 31 && t <= 35) << t;
    // The gap from 29 to 32 leaves out BYTES, VARBYTES, BLOB and GRAPHIC, while the memo types
    // above it are comparable. GUID (36) is not, even though it is a string type.
    EXPECT_EQ(IsComparableAdvancedType(c), (t >= 1 && t <= 28) || (t >= 33 && t <= 35)) << t;
  }
}

}  // namespace
}  // namespace ldb
