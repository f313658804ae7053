#pragma once
// The two ways CopyRecords moves records from a source dataset into a destination. Through
// the datasets, field by field, as any pair of datasets allows; or, between two tables
// whose records no event handler, calculated field or declared field watches, through
// their cursors, which spares each record the datasets' record buffers, notifications and
// repositioning (a restructure of many thousand rows spent most of its time there). Both
// store in each destination field what the field's own SetValue would; the cursors hand a
// value over as the engine holds it when the trip through the datasets' form would give it
// back unchanged.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/data/field.h"

namespace ldb {

// A source field and the destination field that takes its values.
struct TLDBFieldPair {
  const data::TField* source;
  data::TField* destination;
};

class TLDBRecordMover {
 public:
  virtual ~TLDBRecordMover() = default;
  // The source moves to its first or next record; false past the last.
  virtual bool First() = 0;
  virtual bool Next() = 0;
  // Starts a destination record with its fields' defaults.
  virtual void Insert() = 0;
  // The new record's destination field of the pair (an index into the pairs the mover was
  // made with) takes the source field's value of the current record, or null.
  virtual void Copy(std::size_t pair) = 0;
  virtual void Clear(std::size_t pair) = 0;
  virtual void Post() = 0;
  // Drops the new record, if one is pending.
  virtual void Cancel() = 0;
  // Puts the source back on the kept record.
  virtual void Return(const data::TBookmark& kept) = 0;
};

std::unique_ptr<TLDBRecordMover> RecordMoverFor(data::TDataSet& source, data::TDataSet& destination,
                                                std::vector<TLDBFieldPair> pairs);

}  // namespace ldb
