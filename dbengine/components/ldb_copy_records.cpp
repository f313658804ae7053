#include "dbengine/components/ldb_copy_records.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>

#include "dbengine/components/ldb_commit_batches.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_table.h"
#include "dbengine/components/log_line_break.h"
#include "dbengine/sql/session/local_session.h"
#include "platform/data/field.h"

namespace ldb {

namespace {

constexpr std::size_t kBlobHeaderSize = 8;

bool IsBlobFieldType(data::TFieldType type) {
  switch (type) {
    case data::ftBlob:
    case data::ftMemo:
    case data::ftGraphic:
    case data::ftFmtMemo:
      return true;
    default:
      return false;
  }
}

// The BLOB's bytes without the header some writers put before them.
data::TBytes WithoutBlobHeader(data::TBytes bytes) {
  if (bytes.size() < kBlobHeaderSize) return bytes;
  std::uint16_t first = 0;
  std::uint16_t second = 0;
  std::uint32_t length = 0;
  std::memcpy(&first, bytes.data(), 2);
  std::memcpy(&second, bytes.data() + 2, 2);
  std::memcpy(&length, bytes.data() + 4, 4);
  if (first == 1 && second == 256 && length == bytes.size() - kBlobHeaderSize)
    bytes.erase(bytes.begin(), bytes.begin() + kBlobHeaderSize);
  return bytes;
}

void CopyValue(const data::TField& from, data::TField& to) {
  if (IsBlobFieldType(from.DataType())) {
    to.SetAsBlob(WithoutBlobHeader(from.AsBlob()));
  } else if (from.DataType() == data::ftLargeint) {
    if (from.IsNull())
      to.Clear();
    else
      to.SetAsInteger(from.AsInteger());
  } else {
    to.SetValue(from.Value());
  }
}

// The destination field of a source field, or nullptr.
data::TField* DestinationField(data::TDataSet& source, data::TDataSet& destination, const data::TField& field,
                               int fieldIndex, bool matchById) {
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

std::string Formatted(const char* head, std::int64_t recordNo, const std::string& rest) {
  return std::string(head) + std::to_string(recordNo) + rest;
}

}  // namespace

bool CopyRecords(data::TDataSet& source, data::TDataSet& destination, int upperBound, int lowerBound,
                 const TLDBProgressEvent& progress, bool matchById, bool ignoreErrors, bool& continueCopy,
                 std::string& log) {
  bool result = true;
  source.CheckBrowseMode();
  std::int64_t recordNo = 1;
  source.Refresh();
  const std::int64_t recordCount = source.RecordCount();
  const std::int64_t step = upperBound == lowerBound ? 1 : recordCount / (upperBound - lowerBound) + 1;
  data::TBookmark kept = source.GetBookmark();
  auto* destinationDataSet = dynamic_cast<TLDBDataSet*>(&destination);
  TLDBDatabase* destinationDatabase = destinationDataSet != nullptr ? destinationDataSet->Database() : nullptr;
  TLDBCommitBatches batches(destinationDatabase != nullptr ? destinationDatabase->Handle() : nullptr);
  try {
    source.First();
    while (!source.Eof()) {
      batches.BeforePost();
      destination.Insert();
      for (int i = 0; i < source.Fields().Count(); ++i) {
        const data::TField& field = *source.Fields()[i];
        data::TField* target = DestinationField(source, destination, field, i, matchById);
        if (target == nullptr) continue;
        try {
          CopyValue(field, *target);
        } catch (const std::exception& error) {
          if (!ignoreErrors) throw;
          log += Formatted("Error copying table. Record #", recordNo,
                           ", field '" + field.FieldName() +
                               "' was copied with Null value due to error: " + error.what() + kLineBreak);
          target->Clear();
          result = false;
        }
      }
      try {
        destination.Post();
        batches.AfterPost();
      } catch (const std::exception& error) {
        if (!ignoreErrors) throw;
        log += Formatted("Error copying table. Record #", recordNo,
                         std::string(" was not imported due to error: ") + error.what() + kLineBreak);
        destination.Cancel();
        result = false;
      }
      ++recordNo;
      source.Next();
      if ((recordNo - 2) % step == 0 && progress) {
        const int percent = lowerBound + static_cast<int>(std::lround(static_cast<double>(recordNo - 1) *
                                                                      (upperBound - lowerBound) /
                                                                      static_cast<double>(recordCount)));
        progress(source, percent, continueCopy);
        if (!continueCopy) {
          log += std::string("Terminated by User.") + kLineBreak;
          result = false;
          break;
        }
      }
    }
    batches.Finish();
  } catch (...) {
    if (destination.State() == data::dsInsert) destination.Cancel();
    if (source.BookmarkValid(kept)) source.GotoBookmark(kept);
    throw;
  }
  if (source.BookmarkValid(kept)) source.GotoBookmark(kept);
  return result;
}

}  // namespace ldb
