/*
 * Copies the records of one dataset into another, field by field. The fields are paired once up
 * front, a mover chosen for the two datasets does the reading and inserting, and a batch object
 * groups the posts into transactions. With ignoreErrors a failure is logged and the copy goes on;
 * otherwise it is thrown on after the source is put back where it stood.
 */
#include "dbengine/components/ldb_copy_records.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "dbengine/components/ldb_commit_batches.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_record_movers.h"
#include "dbengine/components/ldb_table.h"
#include "dbengine/components/log_line_break.h"
#include "dbengine/sql/session/local_session.h"
#include "platform/data/field.h"

namespace ldb {

namespace {

// The destination field of a source field, or nullptr.
data::TField* DestinationField(data::TDataSet& source, data::TDataSet& destination, const data::TField& field,
                               int fieldIndex, bool matchById) {
  // Matching by id lets a renamed field keep its values: the source field's id is looked up in
  // TargetAdvFieldDefs, and its position there is taken as the position in the destination, so
  // both must have the same order. An id that is not found falls through to the name.
  auto* sourceTable = dynamic_cast<TLDBTable*>(&source);
  if (matchById && sourceTable != nullptr && dynamic_cast<TLDBTable*>(&destination) != nullptr &&
      fieldIndex < sourceTable->AdvFieldDefs.Count()) {
    const std::int32_t position =
        sourceTable->TargetAdvFieldDefs.IndexOfObjectID(sourceTable->AdvFieldDefs[fieldIndex].ObjectID);
    if (position >= 0 && position < destination.Fields().Count()) return destination.Fields()[position];
  }
  const int position = destination.FieldDefs().IndexOf(field.FieldName());
  return position >= 0 && position < destination.Fields().Count() ? destination.Fields()[position] : nullptr;
}

// Each source field with the destination field that takes its values; fields without one are
// left out.
std::vector<TLDBFieldPair> FieldPairs(data::TDataSet& source, data::TDataSet& destination, bool matchById) {
  std::vector<TLDBFieldPair> pairs;
  for (int i = 0; i < source.Fields().Count(); ++i) {
    const data::TField& field = *source.Fields()[i];
    data::TField* target = DestinationField(source, destination, field, i, matchById);
    if (target != nullptr) pairs.push_back({&field, target});
  }
  return pairs;
}

std::string Formatted(const char* head, std::int64_t recordNo, const std::string& rest) {
  return std::string(head) + std::to_string(recordNo) + rest;
}

}  // namespace

// False means that some value or record was left out or the user stopped the copy; log then says
// which. An error that is not ignored leaves as an exception instead.
bool CopyRecords(data::TDataSet& source, data::TDataSet& destination, int upperBound, int lowerBound,
                 const TLDBProgressEvent& progress, bool matchById, bool ignoreErrors, bool& continueCopy,
                 std::string& log) {
  bool result = true;
  source.CheckBrowseMode();
  std::int64_t recordNo = 1;
  source.Refresh();
  const std::int64_t recordCount = source.RecordCount();
  // Equal bounds would divide by zero. The + 1 keeps the step at 1 or more when there are fewer
  // records than percentage points, as the modulo below needs.
  const std::int64_t step = upperBound == lowerBound ? 1 : recordCount / (upperBound - lowerBound) + 1;
  data::TBookmark kept = source.GetBookmark();
  auto* destinationDataSet = dynamic_cast<TLDBDataSet*>(&destination);
  TLDBDatabase* destinationDatabase = destinationDataSet != nullptr ? destinationDataSet->Database() : nullptr;
  // A destination outside the engine has no session, so its posts are not batched. Declared
  // outside the try, so its rollback on an exception comes after the catch block has cancelled the
  // open record.
  TLDBCommitBatches batches(destinationDatabase != nullptr ? destinationDatabase->Handle() : nullptr);
  const std::vector<TLDBFieldPair> pairs = FieldPairs(source, destination, matchById);
  const std::unique_ptr<TLDBRecordMover> mover = RecordMoverFor(source, destination, pairs);
  try {
    bool more = mover->First();
    while (more) {
      // Before Insert, so that the transaction is already open when the record is begun.
      batches.BeforePost();
      mover->Insert();
      for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
        try {
          mover->Copy(pair);
        } catch (const std::exception& error) {
          if (!ignoreErrors) throw;
          log += Formatted("Error copying table. Record #", recordNo,
                           ", field '" + pairs[pair].source->FieldName() +
                               "' was copied with Null value due to error: " + error.what() + kLineBreak);
          // The record is still posted, with this one field null.
          mover->Clear(pair);
          result = false;
        }
      }
      try {
        mover->Post();
        // Reached only when Post succeeded, so a rejected record does not count toward the batch.
        batches.AfterPost();
      } catch (const std::exception& error) {
        if (!ignoreErrors) throw;
        log += Formatted("Error copying table. Record #", recordNo,
                         std::string(" was not imported due to error: ") + error.what() + kLineBreak);
        mover->Cancel();
        result = false;
      }
      // Counts rejected records too, so the number in the log is the record's place in the source.
      ++recordNo;
      more = mover->Next();
      // recordNo is already one ahead here, so the first record always reports. With 1000 records
      // and bounds 50 and 100 the step is 1000 / 50 + 1 = 21, and records 1, 22, 43 and so on
      // report; record 505 gives 50 + 25 = 75 percent.
      if ((recordNo - 2) % step == 0 && progress) {
        const int percent = lowerBound + static_cast<int>(std::lround(static_cast<double>(recordNo - 1) *
                                                                      (upperBound - lowerBound) /
                                                                      static_cast<double>(recordCount)));
        progress(source, percent, continueCopy);
        if (!continueCopy) {
          log += std::string("Terminated by User.") + kLineBreak;
          result = false;
          // Leaves the loop normally, so Finish still commits the records copied before the stop.
          break;
        }
      }
    }
    batches.Finish();
  } catch (...) {
    // Drops the half-filled record and restores the source position before the error passes on.
    // Batches committed earlier stay in the destination.
    mover->Cancel();
    mover->Return(kept);
    throw;
  }
  mover->Return(kept);
  return result;
}

}  // namespace ldb
