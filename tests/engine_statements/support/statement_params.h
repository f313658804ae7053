#pragma once
// Parameter values for a request run again: each pair names a parameter and gives its value.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "dbengine/sql/lexer/sql_params.h"

namespace ldb::statements_test {

using ParamValue = std::variant<std::monostate, std::int32_t, std::int64_t, std::string>;  // monostate: null
using NamedParams = std::vector<std::pair<std::string, ParamValue>>;

// Puts exactly `values` into `params`, a null for each monostate.
inline void SetParams(TLDBSQLParams& params, const NamedParams& values) {
  params.Clear();
  for (const auto& [name, value] : values) {
    TLDBSQLParam& param = params.AddParam();
    param.Name = name;
    if (const auto* number = std::get_if<std::int32_t>(&value))
      param.SetAsInteger(*number);
    else if (const auto* large = std::get_if<std::int64_t>(&value))
      param.SetAsLargeInt(*large);
    else if (const auto* text = std::get_if<std::string>(&value))
      param.SetAsString(*text);
  }
}

}  // namespace ldb::statements_test
