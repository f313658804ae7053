#pragma once
// The values a workload statement binds to its named parameters, and the digest of the rows a
// query gives back, the same for both databases so that their answers can be compared.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bench {

using BenchValue = std::variant<std::int64_t, double, std::string>;
// Parameter names without the colon, with their values.
using BenchParams = std::vector<std::pair<std::string, BenchValue>>;

struct RowsDigest {
  std::int64_t Rows = 0;
  std::int64_t FirstColumnSum = 0;  // the first column read as an integer, nulls as 0
  friend bool operator==(const RowsDigest&, const RowsDigest&) = default;
};

}  // namespace bench
