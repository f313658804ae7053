#pragma once
// TLDBAOSQLTopRowCount: carries a statement's row limit (SetRowLimit). The limit cuts while
// the result table is filled; with ORDER BY the child first delivers its rows in that order,
// so the rows kept are the first ones in it.

#include <memory>

#include "dbengine/sql/operators/ao_pass_through.h"

namespace ldb {

class TLDBAOSQLTopRowCount : public TLDBAOPassThrough {
public:
  // One hidden link per link of the child, by the child's name.
  explicit TLDBAOSQLTopRowCount(std::unique_ptr<TLDBAO> child);
};

}  // namespace ldb
