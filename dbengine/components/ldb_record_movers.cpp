#include "dbengine/components/ldb_record_movers.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "dbengine/components/ldb_table.h"
#include "dbengine/sql/session/local_cursor.h"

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

// What a copy hands to the destination field for a value of a source field of the type.
data::Variant CopiedValue(const data::Variant& value, data::TFieldType sourceType) {
  if (IsBlobFieldType(sourceType)) return data::Variant::FromBlob(WithoutBlobHeader(value.AsBlob()));
  if (sourceType == data::ftLargeint)
    return value.IsNull() ? data::Variant() : data::Variant(static_cast<long long>(value.AsInteger()));
  return value;
}

class DataSetRecordMover final : public TLDBRecordMover {
 public:
  DataSetRecordMover(data::TDataSet& source, data::TDataSet& destination)
      : source_(source), destination_(destination) {}

  bool First() override {
    source_.First();
    return !source_.Eof();
  }
  bool Next() override {
    source_.Next();
    return !source_.Eof();
  }
  void Insert() override { destination_.Insert(); }
  void Copy(const TLDBFieldPair& pair) override {
    pair.destination->SetValue(CopiedValue(pair.source->Value(), pair.source->DataType()));
  }
  void Clear(const TLDBFieldPair& pair) override { pair.destination->Clear(); }
  void Post() override { destination_.Post(); }
  void Cancel() override { destination_.Cancel(); }
  void Return(const data::TBookmark& kept) override {
    if (source_.BookmarkValid(kept)) source_.GotoBookmark(kept);
  }

 private:
  data::TDataSet& source_;
  data::TDataSet& destination_;
};

// Whether a handler would see the records pass through the dataset.
bool Watched(const data::TDataSet& dataSet) {
  for (const auto* event : {&dataSet.BeforeScroll, &dataSet.AfterScroll, &dataSet.BeforeInsert, &dataSet.AfterInsert,
                            &dataSet.OnNewRecord, &dataSet.BeforePost, &dataSet.AfterPost, &dataSet.BeforeCancel,
                            &dataSet.AfterCancel, &dataSet.OnCalcFields}) {
    if (*event) return true;
  }
  return false;
}

// Whether every field shows a stored column as it is, and takes any value.
bool OnlyPlainFields(const data::TDataSet& dataSet) {
  for (int i = 0; i < dataSet.Fields().Count(); ++i) {
    const data::TField& field = *dataSet.Fields()[i];
    if (field.Calculated() || field.Declared() || field.ReadOnly() || field.FieldNo() <= 0) return false;
  }
  return true;
}

}  // namespace

// Reads the source's engine records and builds the destination's on the tables' own cursors
// and scratch buffers, through the same conversions the datasets apply to them.
class TLDBCursorRecordMover final : public TLDBRecordMover {
 public:
  TLDBCursorRecordMover(TLDBTable& source, TLDBTable& destination)
      : source_(source), destination_(destination), from_(*source.Cursor()), to_(*destination.Cursor()) {}

  bool First() override {
    from_.CurrentRecordBuffer = source_.RecordBuffer();
    from_.SetToBegin();
    return Next();
  }
  bool Next() override {
    from_.CurrentRecordBuffer = source_.RecordBuffer();
    if (from_.GetRecord(grmNext) != grDone) return false;
    source_.ReadRecord(source_.RecordBuffer(), read_);
    return true;
  }
  void Insert() override {
    to_.CurrentRecordBuffer = destination_.RecordBuffer();
    to_.InitRecord(destination_.RecordBuffer(), true);
    destination_.ReadRecord(destination_.RecordBuffer(), written_);
    pending_ = true;
  }
  void Copy(const TLDBFieldPair& pair) override {
    const auto column = static_cast<std::size_t>(pair.source->FieldNo() - 1);
    const data::Variant value = column < read_.size() ? read_[column] : data::Variant();
    Written(pair) = pair.destination->Coerce(CopiedValue(value, pair.source->DataType()));
  }
  void Clear(const TLDBFieldPair& pair) override { Written(pair) = data::Variant(); }
  void Post() override {
    std::uint8_t* record = destination_.RecordBuffer();
    to_.CurrentRecordBuffer = record;
    to_.InitRecord(record, false);
    destination_.WriteRecord(written_, nullptr, record, true);
    to_.PostRecord(true);
    destination_.CheckEngineResult();
    pending_ = false;
  }
  void Cancel() override {
    if (!pending_) return;
    pending_ = false;
    to_.CurrentRecordBuffer = destination_.RecordBuffer();
    to_.CancelRecord(true);
  }
  // The source dataset's buffers are read again from where its cursor is put.
  void Return(const data::TBookmark& kept) override {
    if (source_.BookmarkValid(kept))
      source_.GotoBookmark(kept);
    else
      source_.First();
  }

 private:
  data::Variant& Written(const TLDBFieldPair& pair) {
    const auto column = static_cast<std::size_t>(pair.destination->FieldNo() - 1);
    if (written_.size() <= column) written_.resize(column + 1);
    return written_[column];
  }

  TLDBTable& source_;
  TLDBTable& destination_;
  TLDBLocalCursor& from_;
  TLDBLocalCursor& to_;
  std::vector<data::Variant> read_;
  std::vector<data::Variant> written_;
  bool pending_ = false;
};

std::unique_ptr<TLDBRecordMover> RecordMoverFor(data::TDataSet& source, data::TDataSet& destination) {
  auto* from = dynamic_cast<TLDBTable*>(&source);
  auto* to = dynamic_cast<TLDBTable*>(&destination);
  if (from != nullptr && to != nullptr && from != to && from->Cursor() != nullptr && to->Cursor() != nullptr &&
      to->CanModify() && !to->ReadOnly() && !Watched(source) && !Watched(destination) && OnlyPlainFields(source) &&
      OnlyPlainFields(destination))
    return std::make_unique<TLDBCursorRecordMover>(*from, *to);
  return std::make_unique<DataSetRecordMover>(source, destination);
}

}  // namespace ldb
