#pragma once
// The record copy that table copy, import and restructure share: every record
// of a source dataset into a destination dataset, field by field, reporting
// progress and collecting errors in a log.

#include <functional>
#include <string>

#include "platform/data/dataset.h"

namespace ldb {

// Called with the dataset being read and the percentage; setting the flag to
// false stops the copy.
using TLDBProgressEvent = std::function<void(data::TDataSet& sender, int percent, bool& continueWork)>;

// Copies the records of `source` from its first, appending each to
// `destination`; the source keeps its position. A destination field is found,
// with `matchById` and two tables, through the source table's field ids and
// its target field definitions, and otherwise by name; a field without one is
// left out. A BLOB that starts with the 8-byte header (16-bit 1, 16-bit 256,
// 32-bit length of the rest) loses the header. Progress runs from
// `lowerBound` to `upperBound`. With `ignoreErrors` a field that cannot be
// copied is left null and a record that cannot be posted is left out, each
// noted in the log (lines ending in CR LF); otherwise the error passes out.
// The posts are committed in transactions of many records (a destination
// already in a transaction takes them into it): a copy that fails passes out
// with the records of its last batch rolled back; one that is stopped keeps
// what it posted. True when nothing was noted and nobody stopped the copy.
bool CopyRecords(data::TDataSet& source, data::TDataSet& destination, int upperBound, int lowerBound,
                 const TLDBProgressEvent& progress, bool matchById, bool ignoreErrors, bool& continueCopy,
                 std::string& log);

}  // namespace ldb
