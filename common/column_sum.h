#pragma once
// The sum of one column over the rows a statement returned, added up here
// rather than in SQL so that a NULL value simply counts as 0.

namespace data {
class TDataSet;
}

// The sum of column `column` (by position) over every row of the open
// `rows`, from the first; a NULL value counts as 0. Leaves `rows` open, past
// its last row.
double ColumnSum(data::TDataSet& rows, int column);
