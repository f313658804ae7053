#pragma once
// Evaluating expression texts in tests: over a row of a test table, or with no row at all,
// with an optional query runner for subqueries.

#include <functional>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "dbengine/sql/expressions/expression.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "support/test_table.h"

namespace ldb::testing_support {

class TestTable;

// A value expression's result; the whole text must be one expression.
TLDBVariant EvalValue(std::string_view sql, TestTable* table = nullptr, std::int32_t row = 0,
                      TLDBQueryRunner* runner = nullptr);
// A search condition's result: nothing for null.
std::optional<bool> EvalCondition(std::string_view sql, TestTable* table = nullptr, std::int32_t row = 0,
                                  TLDBQueryRunner* runner = nullptr);
// The rows (from 0) for which a search condition holds.
std::vector<std::int32_t> MatchingRows(std::string_view sql, TestTable& table, TLDBQueryRunner* runner = nullptr);

// A value as the tests write results: NULL, integers in decimal, other numbers with up to 10
// significant digits, Booleans 1 and 0, narrow text as it stands, wide text in UTF-8.
std::string Show(const TLDBVariant& value);

// The native error code that an action raises (ELDBException), 0 for none.
int ErrorCodeOf(const std::function<void()>& action);

}  // namespace ldb::testing_support
