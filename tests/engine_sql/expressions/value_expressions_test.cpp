// Literals, arithmetic, concatenation and the scalar functions, as value expressions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/sql/expressions/autoinc_reader.h"
#include "dbengine/sql/expressions/expression.h"
#include "dbengine/sql/expressions/query_runner.h"
#include "dbengine/sql/lexer/lexer.h"
#include "support/expression_eval.h"
#include "support/test_table.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using namespace testing_support;

// An expression and the text Show gives for its result; a null result shows as "NULL".
struct ValueCase {
  std::string Sql;
  std::string Shown;
};

// Evaluates each case on its own against the given row, counted from 0. The table may be left out
// when the expressions name no fields.
void ExpectValues(const std::vector<ValueCase>& cases, TestTable* table = nullptr, std::int32_t row = 0) {
  for (const ValueCase& c : cases) {
    // An exception is reported as a failure of its own case, so the remaining cases still run.
    try {
      EXPECT_EQ(Show(EvalValue(c.Sql, table, row)), c.Shown) << c.Sql;
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.Sql << ": " << e.what();
    }
  }
}

TEST(ValueExpressions, LiteralsAndArithmetic) {
  // One operand with a fraction is enough to leave integer division: 7 / 2 is 3, but 7.0 / 2 is
  // 3.5. In the wrapping case 2147483646 + 2 passes the INTEGER maximum of 2147483647 by one and
  // lands on the minimum.
  ExpectValues({
      {"1 + 2 * 3", "7"},
      {"2 * 3 / 4", "1"},  // (2 * 3) / 4 in integers
      {"7 / 2", "3"},
      {"7.0 / 2", "3.5"},
      {"10 - 3 - 2", "5"},  // one addition of 10, -3 and -2
      {"-(2 + 3)", "-5"},
      {"1e-5 * 100000", "1"},
      {"5 + '7'", "57"},      // a text operand makes it a concatenation
      {"'ab' || 'cd'", "abcd"},
      {"2147483646 + 2", "-2147483648"},  // INTEGER arithmetic wraps
      {"2147483647 + 1", "2147483648"},   // from 2147483647 on a literal is LARGEINT
  });
  // The largest INTEGER value is itself already read as LARGEINT. That is why 2147483646 + 2 wraps
  // above while 2147483647 + 1 does not.
  EXPECT_EQ(EvalValue("2147483646").DataType(), bdtInteger);
  EXPECT_EQ(EvalValue("2147483647").DataType(), bdtLargeInt);
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("1 / 0"); }), EngineError::DivisionFailed);
}

TEST(ValueExpressions, MathFunctions) {
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. ZOR returns the absolute
  // value.
  ExpectValues({
      {"ROUND(2.5)", "2"},  {"ROUND(3.5)", "4"},  {"ROUND(-2.5)", "-2"}, {"CEIL(1.2)", "2"},
      {"FLOOR(-1.2)", "-2"}, {"SIGN(-7.5)", "-1"}, {"SIGN(0)", "0"},     {"POWER(2, 10)", "1024"},
      {"SQRT(16)", "4"},    {"SQR(7)", "49"},     {"ZOR(-3)", "3"},      {"ZOR(2.5)", "2.5"},
      {"EXP(0)", "1"},      {"LOG(1)", "0"},      {"COS(0)", "1"},       {"RAND(1)", "0"},
  });
  // These functions return INTEGER even for an argument with a fraction, which puts 5000000000.0
  // out of reach for ROUND below.
  for (const char* integer : {"CEIL(1.5)", "FLOOR(1.5)", "ROUND(1.5)", "SIGN(2)"})
    EXPECT_EQ(EvalValue(integer).DataType(), bdtInteger) << integer;
  // ZOR has no fixed result type: an integer stays an integer, while 2.5 above keeps its fraction.
  EXPECT_EQ(EvalValue("ZOR(-3)").DataType(), bdtInteger);
  // A result beyond the INTEGER range is refused rather than wrapped.
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("ROUND(5000000000.0)"); }), EngineError::CannotCastValue);
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("POWER(2 10)"); }), EngineError::CommaExpectedInPower);
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("SQRT(4"); }),
            EngineError::MissingClosingParenthesis);  // the lexer finds it first
}

TEST(ValueExpressions, StringFunctions) {
  // Positions count from 1, and POS returns 0 when nothing is found. A start of 0 is read as 1, so
  // FROM 0 FOR 2 still yields two characters. A length past the end is cut: from position 5 of
  // 'abcdef' only "ef" remains. UPPER(12) shows that a number is accepted and turned into text.
  ExpectValues({
      {"SUBSTRING('abcdef' FROM 3)", "cdef"},
      {"SUBSTRING('abcdef', 3, 2)", "cd"},
      {"SUBSTRING('abcdef' FROM 0 FOR 2)", "ab"},
      {"SUBSTRING('abcdef', 9)", "NULL"},  // empty text is null
      {"SUBSTRING('abcdef', 5, 10)", "ef"},
      {"UPPER('abc')", "ABC"},
      {"LOWER('ABC')", "abc"},
      {"TRIM('  a b  ')", "a b"},
      {"LTRIM('  ab ')", "ab "},
      {"RTRIM('  ab ')", "  ab"},
      {"TRIM('   ')", "NULL"},
      {"LENGTH('hello')", "5"},
      {"POS('c', 'abcabc')", "3"},
      {"POSITION('x' IN 'abc')", "0"},
      {"POS('C', 'abc')", "0"},  // exact case
      {"UPPER(12)", "12"},
  });
  // NULL is no string argument: the functions meet nulls as values of fields.
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("LENGTH(NULL)"); }), EngineError::ArgumentExpectedInLengthFunction);
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("UPPER()"); }), EngineError::StringArgumentExpectedInCaseOrTrimFunction);
  // After the text either a comma or FROM must follow. Once the start is read, the call has to
  // close or go on properly to the length, hence the separate code in the next check.
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("SUBSTRING('abc' 1)"); }), EngineError::CommaOrFromExpected);
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("SUBSTRING('abc', 1 2)"); }), EngineError::SubstringEndExpected);
}

TEST(ValueExpressions, FieldsReadTheCurrentRow) {
  TestTable table({{"qty", aftSmallInt}, {"name", aftString, 10}, {"note", aftMemo}, {"price", aftFloat}});
  table.AddRow({Int(100), Text("shirt"), Text("a long note"), Real(12.5)});
  // The second row is null except for qty, and the null rules below are tested on it.
  table.AddRow({Int(-3), Null(), Null(), Null()});
  ExpectValues({{"qty + qty", "200"}, {"name || '!'", "shirt!"}, {"LENGTH(note)", "11"}, {"price * 2", "25"}},
               &table);
  EXPECT_EQ(Show(EvalValue("qty * 2", &table, 1)), "-6");
  // Each function has its own answer to a null: LENGTH gives 0, while SUBSTRING, ZOR and UPPER
  // pass the null on. A concatenation is null only when no part has text.
  ExpectValues({{"name || note", "NULL"},
                {"'ab' + name", "ab"},  // a null part leaves the text
                {"name + 5", "5"},  // the value type adds into a null as into nothing
                {"LENGTH(name)", "0"},
                {"SUBSTRING(name, 1)", "NULL"},
                {"ZOR(price)", "NULL"},
                {"UPPER(note)", "NULL"}},
               &table, 1);
  // POS and SQRT raise an error on a null field instead of returning a null, so they cannot join
  // the list above.
  EXPECT_EQ(ErrorCodeOf([&] { EvalValue("POS(name, 'abc')", &table, 1); }), EngineError::ValueIsNull);
  EXPECT_EQ(ErrorCodeOf([&] { EvalValue("SQRT(price)", &table, 1); }), EngineError::ValueIsNull);
  EXPECT_EQ(Show(EvalValue("TOSTRING(NULL, 'YYYY')", &table, 1)), "NULL");
  // SMALLINT arithmetic keeps its width: 100 + 100 wraps like the value type does.
  TestTable small({{"s", aftShortInt}});
  small.AddRow({Int(100)});
  // The column is an aftShortInt of 8 bits: 100 + 100 = 200 is beyond 127 and becomes 200 - 256 =
  // -56.
  EXPECT_EQ(Show(EvalValue("s + s", &small)), "-56");
  EXPECT_EQ(ErrorCodeOf([&] { EvalValue("missing + 1", &table); }), EngineError::FieldToBindNotFound);
}

TEST(ValueExpressions, WideTextFields) {
  TestTable table({{"w", aftWideString, 10}});
  TLDBVariant wide(bdtWideString);
  // Three Latin and three Thai letters. A LENGTH of 6 proves that characters are counted, since
  // the same text takes 12 bytes in UTF-8.
  wide.SetAsWideString(u"abc\u0E44\u0E17\u0E22");
  table.AddRow({wide});
  // Thai letters have no case, so UPPER changes the first three characters only, and SUBSTRING
  // from 4 starts exactly at the first Thai one.
  ExpectValues({{"UPPER(w)", "ABC\u0E44\u0E17\u0E22"},
                {"LENGTH(w)", "6"},
                {"SUBSTRING(w, 4)", "\u0E44\u0E17\u0E22"},
                {"POS('c', w)", "3"},
                {"TRIM('  ' || w)", "abc\u0E44\u0E17\u0E22"}},
               &table);
  // The result must stay wide, or the Thai letters could be lost on the way through the function.
  EXPECT_EQ(EvalValue("UPPER(w)", &table).DataType(), bdtWideString);
  EXPECT_EQ(EvalCondition("w LIKE 'ab%'", &table), true);
  // LIKE respects case on wide text too. The equality below is false for another reason: it
  // compares the whole text, and 'abc' is just its beginning.
  EXPECT_EQ(EvalCondition("w LIKE 'AB%'", &table), false);
  EXPECT_EQ(EvalCondition("w = 'abc'", &table), false);
}

TEST(ValueExpressions, CastConvertsAndCutsText) {
  // A cast to INTEGER drops the fraction, so 5.7 becomes 5 where rounding would give 6. Text
  // longer than the declared size is cut without an error, and a comma may stand in place of AS.
  ExpectValues({
      {"CAST('42' AS INTEGER) + 1", "43"},
      {"CAST(5.7 AS INTEGER)", "5"},
      {"CAST(12 AS VARCHAR(10)) || 'x'", "12x"},
      {"CAST('abcdef' AS CHAR(3))", "abc"},
      {"CAST(NULL AS INTEGER)", "NULL"},
      {"CAST(1.5, FLOAT)", "1.5"},
  });
  const std::string longText(5000, 'x');
  // VARCHAR without a size means 4096 characters, so a text of 5000 loses its last 904.
  EXPECT_EQ(EvalValue("CAST('" + longText + "' AS VARCHAR)").GetStringLength(), 4096);
  EXPECT_EQ(EvalValue("CAST('" + longText + "' AS VARCHAR(10))").GetStringLength(), 10);
  // INT and BLOB are refused as target types, whatever the value. The two checks after them use
  // accepted types and fail on the value: 70000 is above the SMALLINT maximum of 32767, and
  // CARDINAL has no negative numbers.
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("CAST(1 AS INT)"); }), EngineError::CannotConvertExpression);
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("CAST(1 AS BLOB)"); }), EngineError::CannotConvertExpression);
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("CAST(70000 AS SMALLINT)"); }), EngineError::CannotCastValue);
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("CAST(-1 AS CARDINAL)"); }), EngineError::CannotCastValue);
}

// The declared size of a CAST to text, by the operand's type.
TEST(ValueExpressions, CastSizeFollowsTheOperandType) {
  TestTable table({{"si", aftShortInt}, {"sm", aftSmallInt}, {"i", aftInteger}, {"l", aftLargeInt},
                   {"b", aftByte},     {"w", aftWord},      {"c", aftCardinal}, {"f", aftFloat},
                   {"lg", aftLogical}, {"cu", aftCurrency}, {"d", aftDate},     {"m", aftMemo},
                   {"s", aftString, 7}, {"g", aftGuid}});
  // A row without values will do, because the declared size comes from the field's type and not
  // from its content.
  table.AddRow({});
  // The integer sizes are the longest text of each type, with its sign: -128 takes 4 characters,
  // -32768 takes 6, -2147483648 takes 11, and the unsigned 65535 takes 5. A GUID takes 36
  // characters plus two braces. Text keeps its declared 7, and a memo gets the 4096 of an unsized
  // VARCHAR.
  const std::vector<std::pair<std::string, std::int32_t>> cases{
      {"si", 4}, {"sm", 6}, {"i", 11}, {"l", 20}, {"b", 3},     {"w", 5},  {"c", 10},
      {"f", 26}, {"lg", 5}, {"cu", 21}, {"d", 26}, {"m", 4096}, {"s", 7}, {"g", 38}};
  for (const auto& [field, size] : cases) {
    TLDBLexer lexer("CAST(" + field + " AS VARCHAR)", nullptr);
    lexer.NextCommand();
    TLDBExpression expression;
    // The cursor is set before parsing so that the operand's type can be found through the table.
    expression.Cursor = &table;
    expression.ParseValueExpression(nullptr, lexer);
    EXPECT_EQ(expression.GetDataSize(), size) << field;
    EXPECT_EQ(expression.GetDataType(), aftString) << field;
  }
}

// Declared sizes of text results, which become the widths of result columns.
TEST(ValueExpressions, TextResultSizes) {
  TestTable table({{"name", aftString, 10}, {"i", aftInteger}, {"d", aftDate}, {"m", aftMemo}});
  table.AddRow({Text("abc"), Int(12), Null(), Text("memo")});
  // A concatenation adds up its parts: 10 + 3 = 13. SUBSTRING of a string keeps the field's full
  // width, but for a memo the given length counts, and 4096 applies without one. CASE takes its
  // widest branch, so a number of 11 beats a text of 2. The date format needs 2 + 1 + 9 + 1 + 4 =
  // 17, with September as the longest month name. A result that is not text has size 0.
  const std::vector<std::pair<std::string, std::int32_t>> cases{
      {"name || 'abc'", 13},
      {"i || 'x'", 12},  // the number is cast to text first: 11 characters
      {"name + name", 20},
      {"SUBSTRING(name, 1, 3)", 10},
      {"SUBSTRING(m, 1, 3)", 3},
      {"SUBSTRING(m, 2)", 4096},
      {"UPPER(name)", 10},
      {"TOSTRING(d, 'DD MONTH YYYY')", 17},
      {"CASE WHEN i = 1 THEN name ELSE 'ab' END", 10},
      {"CASE WHEN i = 1 THEN i ELSE 'ab' END", 11},
      {"LENGTH(name)", 0},
  };
  for (const auto& [sql, size] : cases) {
    TLDBLexer lexer(sql, nullptr);
    lexer.NextCommand();
    TLDBExpression expression;
    expression.Cursor = &table;
    expression.ParseValueExpression(nullptr, lexer);
    EXPECT_EQ(expression.GetDataSize(), size) << sql;
  }
  EXPECT_EQ(Show(EvalValue("i || 'x'", &table)), "12x");
}

TEST(ValueExpressions, CaseChoosesTheFirstMatch) {
  TestTable table({{"kind", aftString, 5}, {"n", aftInteger}});
  table.AddRow({Text("b"), Null()});
  // In a simple CASE a null operand matches WHEN NULL, which a comparison with "=" would not do.
  // When no branch matches and there is no ELSE, the result is null.
  ExpectValues({
      {"CASE kind WHEN 'a' THEN 1 WHEN 'B' THEN 2 ELSE 3 END", "2"},  // simple CASE ignores case
      {"CASE kind WHEN 'x' THEN 1 END", "NULL"},
      {"CASE n WHEN NULL THEN 'null matched' ELSE 'no' END", "null matched"},
      {"CASE WHEN 1 = 2 THEN 'a' WHEN kind = 'b' THEN 'b' ELSE 'c' END", "b"},
      {"CASE WHEN 1 = 1 THEN NULL ELSE 'else' END", "else"},  // a null result takes ELSE
  },
               &table);
  // IN raises an error for a null operand, and CASE lets it through rather than taking the branch
  // as not matched.
  EXPECT_EQ(ErrorCodeOf([&] { EvalValue("CASE WHEN n IN (1) THEN 1 END", &table); }), EngineError::ValueIsNull);
  EXPECT_EQ(ErrorCodeOf([&] { EvalValue("CASE kind 'a' THEN 1 END", &table); }), EngineError::WhenExpected);
  EXPECT_EQ(ErrorCodeOf([&] { EvalValue("CASE kind WHEN 'a' 1 END", &table); }), EngineError::ThenExpectedInSimpleCase);
  EXPECT_EQ(ErrorCodeOf([&] { EvalValue("CASE kind WHEN 'a' THEN 1", &table); }), EngineError::EndExpectedInSimpleCase);
}

TEST(ValueExpressions, DatesThroughTheirFormats) {
  // MM is the month and NN the minute. HH24 reads 14 as it stands, while HH with AMPM writes the
  // same hour as 02 PM.
  ExpectValues({
      {"TOSTRING(TODATE('2024-03-05', 'YYYY-MM-DD'), 'DD/MM/YYYY')", "05/03/2024"},
      {"TOSTRING(TODATE('05.03.2024 14:30', 'DD.MM.YYYY HH24:NN') FROM 'HH:NN AMPM')", "02:30 PM"},
  });
  // The parts named in the format decide the result type: date parts alone give a date, time parts
  // alone a time, and both together a date with time.
  EXPECT_EQ(EvalValue("TODATE('2024-03-05', 'YYYY-MM-DD')").DataType(), bdtDate);
  EXPECT_EQ(EvalValue("TODATE('14:30', 'HH24:NN')").DataType(), bdtTime);
  EXPECT_EQ(EvalValue("TODATE('2024-03-05 14:30', 'YYYY-MM-DD HH24:NN')").DataType(), bdtDateTime);
  EXPECT_EQ(EvalValue("CURRENT_DATE").DataType(), bdtDate);
  EXPECT_EQ(EvalValue("NOW").DataType(), bdtDateTime);
  // The format must be a quoted text; the bare word YYYY is not accepted.
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("TODATE('2024', YYYY)"); }), EngineError::FormatExpectedInToDate);
}

TEST(ValueExpressions, RownumCountsEvaluationsAndMimeToBinDecodes) {
  TLDBLexer lexer("ROWNUM", nullptr);
  lexer.NextCommand();
  TLDBExpression expression;
  expression.ParseValueExpression(nullptr, lexer);
  // One parsed expression is evaluated twice, because the count shows only across evaluations of
  // the same expression.
  EXPECT_EQ(expression.GetValue(true)->AsInteger(), 1);
  EXPECT_EQ(expression.GetValue(true)->AsInteger(), 2);
  EXPECT_EQ(Show(EvalValue("MIMETOBIN('aGVsbG8=')")), "hello");
  // Without the blank seven characters remain, one short of a multiple of four, so a single "="
  // has to be added before decoding.
  EXPECT_EQ(Show(EvalValue("MIMETOBIN('aGVs bG8')")), "hello");  // stray characters dropped, padding supplied
  EXPECT_EQ(ErrorCodeOf([] { EvalValue("MIMETOBIN(5)"); }), EngineError::StringArgumentExpectedInMimeToBin);
}

// Stands in for the engine's tables: it records which table was asked about and hands out values
// from a counter.
class AutoincTables : public TLDBAutoincReader {
public:
  std::uint8_t AutoincFieldType(const std::string&, const std::string& table, bool inMemory,
                                const std::string& field) override {
    LastTable = table;
    LastInMemory = inMemory;
    // Only id is known. Any other field raises the error that the LASTAUTOINC(stock, code) check
    // expects.
    if (field != "id") throw ELDBException::CreateFmt(EngineError::FieldNotFound, "Field '%s' not found", field);
    return aftAutoinc;
  }
  std::int64_t LastAutoincValue(const std::string&, const std::string&, bool, const std::string&) override {
    // The counter is raised before it is returned, so a start of 41 gives 42 and then 43.
    return ++Counter;
  }
  std::string LastTable;
  bool LastInMemory = false;
  std::int64_t Counter = 41;
};

TEST(ValueExpressions, LastAutoincReadsTheTable) {
  AutoincTables tables;
  // The reader is set before parsing, because the parser already asks it for the field's type. The
  // expression keeps using it at evaluation, so tables must outlive every expression returned
  // here.
  const auto parse = [&](const std::string& sql) {
    TLDBLexer lexer(sql, nullptr);
    lexer.NextCommand();
    auto expression = std::make_unique<TLDBExpression>();
    expression->AutoincReader = &tables;
    expression->ParseValueExpression(nullptr, lexer);
    return expression;
  };
  auto expression = parse("LASTAUTOINC(stock MEMORY, id)");
  // Nothing has been evaluated yet, so these values can only come from the type lookup during
  // parsing. MEMORY after the table name sets the flag and does not become part of the name.
  EXPECT_EQ(tables.LastTable, "stock");
  EXPECT_TRUE(tables.LastInMemory);
  EXPECT_EQ(expression->GetDataType(), aftAutoinc);
  EXPECT_EQ(expression->GetValue(true)->AsLargeInt(), 42);
  // The second evaluation asks the reader again instead of repeating the first answer.
  EXPECT_EQ(expression->GetValue(true)->AsLargeInt(), 43);
  EXPECT_EQ(ErrorCodeOf([&] { parse("LASTAUTOINC(stock, code)"); }), EngineError::FieldNotFound);
  EXPECT_EQ(ErrorCodeOf([&] { parse("LASTAUTOINC(stock id)"); }), EngineError::CommaExpectedInLastAutoincFunction);
}

}  // namespace
}  // namespace ldb
