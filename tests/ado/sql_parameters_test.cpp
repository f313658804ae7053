/*
 * Checks how named markers such as ":p1" in SQL turn into the question marks ODBC takes.
 * MarkParameters yields the rewritten text and a list of names in marker order, so the nth name
 * belongs to the nth question mark. DistinctParameterNames takes the same kind of statement but
 * answers with one entry per name.
 */
#include "platform/ado/sql_parameters.h"

#include <gtest/gtest.h>

namespace ado {
namespace {

struct MarkerCase {
  const char* label;
  const char* sql;
  const char* odbcText;
  std::vector<std::string> names;
};

class ParameterMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(ParameterMarkers, BecomeQuestionMarksInOrder) {
  const MarkedStatement marked = MarkParameters(GetParam().sql);
  EXPECT_EQ(marked.text, GetParam().odbcText);
  EXPECT_EQ(marked.names, GetParam().names);
}

// A repeated name is listed once for each marker, since each question mark needs its own entry: "a
// = :k or b = :k" gives two marks and {"k", "k"}. The labels become test names, so they must be
// unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterMarkers,
    ::testing::Values(
        MarkerCase{"NoMarkers", "select * from product", "select * from product", {}},
        MarkerCase{"SpacedAndGlued",
                   " where (f_end = \"1\") and (m_code = :mEdit) and x=:p1 and n like:p_2 ",
                   " where (f_end = \"1\") and (m_code = ?) and x=? and n like? ",
                   {"mEdit", "p1", "p_2"}},
        MarkerCase{"RepeatedName", "select * from t where a = :k or b = :k",
                   "select * from t where a = ? or b = ?", {"k", "k"}},
        MarkerCase{"ColonInSingleQuotes", "select * from t where v_time = '10:30:00' and a = :a",
                   "select * from t where v_time = '10:30:00' and a = ?", {"a"}},
        MarkerCase{"ColonInDoubleQuotes", "select \":x\" from t where a=:a",
                   "select \":x\" from t where a=?", {"a"}},
        MarkerCase{"DoubledQuoteStaysInsideLiteral", "select 'it''s :no' , :yes",
                   "select 'it''s :no' , ?", {"yes"}},
        MarkerCase{"CastIsNotAMarker", "select :a::integer, b::text from t",
                   "select ?::integer, b::text from t", {"a"}},
        MarkerCase{"ColonBeforeDigitOrBlankIsNotAMarker", "select a[1:2], ': ' , x : y",
                   "select a[1:2], ': ' , x : y", {}},
        MarkerCase{"MarkerAcrossLines", "insert into t values\n(:a,\n:b)",
                   "insert into t values\n(?,\n?)", {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Five markers shrink to two entries: :CODE and :code match Code, the second :b matches the first,
// and the order is that of first appearance.
TEST(DistinctParameterNames, KeepsFirstSpellingOfEachNameIgnoringCase) {
  EXPECT_EQ(DistinctParameterNames("select :Code, :b, :CODE, :code, :b"),
            (std::vector<std::string>{"Code", "b"}));
}

}  // namespace
}  // namespace ado
