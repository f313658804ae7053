#include "dbengine/components/ldb_record_movers.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "dbengine/components/ldb_table.h"
#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/engine_code_page.h"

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
  DataSetRecordMover(data::TDataSet& source, data::TDataSet& destination, std::vector<TLDBFieldPair> pairs)
      : source_(source), destination_(destination), pairs_(std::move(pairs)) {}

  bool First() override {
    source_.First();
    return !source_.Eof();
  }
  bool Next() override {
    source_.Next();
    return !source_.Eof();
  }
  void Insert() override { destination_.Insert(); }
  void Copy(std::size_t pair) override {
    const TLDBFieldPair& fields = pairs_[pair];
    fields.destination->SetValue(CopiedValue(fields.source->Value(), fields.source->DataType()));
  }
  void Clear(std::size_t pair) override { pairs_[pair].destination->Clear(); }
  void Post() override { destination_.Post(); }
  void Cancel() override { destination_.Cancel(); }
  void Return(const data::TBookmark& kept) override {
    if (source_.BookmarkValid(kept)) source_.GotoBookmark(kept);
  }

 private:
  data::TDataSet& source_;
  data::TDataSet& destination_;
  const std::vector<TLDBFieldPair> pairs_;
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
// and scratch buffers, field by field through the conversions the datasets apply, or as the
// engine holds the value where those give it back unchanged.
class TLDBCursorRecordMover final : public TLDBRecordMover {
 public:
  TLDBCursorRecordMover(TLDBTable& source, TLDBTable& destination, std::vector<TLDBFieldPair> pairs)
      : source_(source), destination_(destination), from_(*source.Cursor()), to_(*destination.Cursor()),
        pairs_(std::move(pairs)), values_(pairs_.size()),
        lastPairOf_(static_cast<std::size_t>(to_.FieldDefs.GetCount()), kNoPair),
        defaults_(lastPairOf_.size()) {
    for (std::size_t pair = 0; pair < pairs_.size(); ++pair) {
      const std::int32_t from = pairs_[pair].source->FieldNo() - 1;
      const std::int32_t to = pairs_[pair].destination->FieldNo() - 1;
      lastPairOf_[static_cast<std::size_t>(to)] = pair;
      values_[pair].form = EngineFormOf(from_.FieldDefs.GetFieldDef(from), to_.FieldDefs.GetFieldDef(to));
    }
  }

  bool First() override {
    from_.CurrentRecordBuffer = source_.RecordBuffer();
    from_.SetToBegin();
    return Next();
  }
  bool Next() override {
    std::uint8_t* record = source_.RecordBuffer();
    from_.CurrentRecordBuffer = record;
    if (from_.GetRecord(grmNext) != grDone) return false;
    for (std::size_t pair = 0; pair < pairs_.size(); ++pair) {
      Value& value = values_[pair];
      const std::int32_t field = pairs_[pair].source->FieldNo() - 1;
      if (value.form == EngineForm::kNever)
        value.read = source_.ReadField(record, field);
      else
        from_.GetFieldValue(value.engine, field, false);
    }
    return true;
  }
  void Insert() override {
    std::uint8_t* record = destination_.RecordBuffer();
    to_.CurrentRecordBuffer = record;
    to_.InitRecord(record, true);
    for (std::size_t field = 0; field < lastPairOf_.size(); ++field) {
      if (lastPairOf_[field] == kNoPair) defaults_[field] = destination_.ReadField(record, static_cast<std::int32_t>(field));
    }
    pending_ = true;
  }
  void Copy(std::size_t pair) override {
    Value& value = values_[pair];
    value.asHeld = value.form == EngineForm::kAlways ||
                   (value.form == EngineForm::kUnlessUndefinedBytes &&
                    (value.engine.IsNull() || NarrowSurvivesUtf8(value.engine.AsString())));
    if (value.asHeld) return;
    const data::Variant read = value.form == EngineForm::kNever ? value.read : value.engine.GetAsVariant();
    value.written = pairs_[pair].destination->Coerce(CopiedValue(read, pairs_[pair].source->DataType()));
  }
  void Clear(std::size_t pair) override {
    values_[pair].asHeld = false;
    values_[pair].written = data::Variant();
  }
  void Post() override {
    std::uint8_t* record = destination_.RecordBuffer();
    to_.CurrentRecordBuffer = record;
    to_.InitRecord(record, false);
    for (std::size_t field = 0; field < lastPairOf_.size(); ++field) {
      const auto number = static_cast<std::int32_t>(field);
      const std::size_t pair = lastPairOf_[field];
      if (pair == kNoPair)
        destination_.WriteField(defaults_[field], number, record, true);
      else if (values_[pair].asHeld)
        to_.SetFieldValue(values_[pair].engine, number, record, false);
      else
        destination_.WriteField(values_[pair].written, number, record, true);
    }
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
  // Whether every value of a field goes through the datasets' form (a Variant, coerced to a
  // field of the same type) and back unchanged: integers and floating-point numbers do. Narrow
  // text does unless it holds a byte the code page leaves undefined, which the trip turns
  // into '?'.
  enum class EngineForm { kNever, kAlways, kUnlessUndefinedBytes };

  static EngineForm EngineFormOf(const TLDBFieldDef& from, const TLDBFieldDef& to) {
    if (from.BaseType != to.BaseType || from.AdvancedType != to.AdvancedType || from.Size != to.Size)
      return EngineForm::kNever;
    if (IsIntegerBaseType(from.BaseType) || from.BaseType == bdtSingle || from.BaseType == bdtFloat)
      return EngineForm::kAlways;
    if (from.BaseType == bdtChar || from.BaseType == bdtString) return EngineForm::kUnlessUndefinedBytes;
    return EngineForm::kNever;
  }

  static constexpr std::size_t kNoPair = static_cast<std::size_t>(-1);

  // A pair's value of the current source record: as the engine holds it, or in the
  // datasets' form; and what goes into the destination field.
  struct Value {
    EngineForm form = EngineForm::kNever;
    TLDBVariant engine;
    data::Variant read;
    bool asHeld = false;
    data::Variant written;
  };

  TLDBTable& source_;
  TLDBTable& destination_;
  TLDBLocalCursor& from_;
  TLDBLocalCursor& to_;
  const std::vector<TLDBFieldPair> pairs_;
  std::vector<Value> values_;
  // For each destination field, the last pair that writes it (a later pair's value is the
  // one that stays), or kNoPair for a field that keeps its default.
  std::vector<std::size_t> lastPairOf_;
  std::vector<data::Variant> defaults_;
  bool pending_ = false;
};

std::unique_ptr<TLDBRecordMover> RecordMoverFor(data::TDataSet& source, data::TDataSet& destination,
                                                std::vector<TLDBFieldPair> pairs) {
  auto* from = dynamic_cast<TLDBTable*>(&source);
  auto* to = dynamic_cast<TLDBTable*>(&destination);
  if (from != nullptr && to != nullptr && from != to && from->Cursor() != nullptr && to->Cursor() != nullptr &&
      to->CanModify() && !to->ReadOnly() && !Watched(source) && !Watched(destination) && OnlyPlainFields(source) &&
      OnlyPlainFields(destination))
    return std::make_unique<TLDBCursorRecordMover>(*from, *to, std::move(pairs));
  return std::make_unique<DataSetRecordMover>(source, destination, std::move(pairs));
}

}  // namespace ldb
