#include "dbengine/storage/definitions/index_defs.h"

namespace ldb {
namespace {

constexpr const char* kDifferentLengths = "Error - different lists length. L1 = %d, L2 = %d";

void CheckSameLength(std::int32_t code, std::size_t first, std::size_t second) {
  if (first != second)
    throw ELDBException::CreateFmt(code, kDifferentLengths, static_cast<std::int64_t>(first),
                                   static_cast<std::int64_t>(second));
}

}  // namespace

void TLDBIndexDef::SetColumns(const std::vector<std::string>& fieldNames,
                              const std::vector<std::string>& orders,
                              const std::vector<std::string>& cases) {
  CheckSameLength(10278, fieldNames.size(), orders.size());
  CheckSameLength(10279, fieldNames.size(), cases.size());
  Columns.clear();
  for (std::size_t i = 0; i < fieldNames.size(); ++i)
    Columns.push_back({fieldNames[i], static_cast<std::uint8_t>(orders[i] == "DESC"),
                       static_cast<std::uint8_t>(cases[i] == "NO_CASE"), kDefaultMaxIndexedSize});
}

void TLDBIndexDef::SaveToStream(TLDBStream& stream) const {
  TLDBMetaObjectDef::SaveToStream(stream);
  WriteValue(stream, IndexKind, 10344);
  WriteValue(stream, Unique, 10345);
  WriteValue(stream, Primary, 10346);
  WriteValue(stream, GetColumnCount(), 10347);
  WriteValue(stream, RootPageNo, 10348);
  for (const TLDBIndexColumn& column : Columns) {
    WriteShortString(stream, column.FieldName, 10354, 10355);
    WriteValue(stream, column.Descending, 10356);
    WriteValue(stream, column.CaseInsensitive, 10357);
    WriteValue(stream, column.MaxIndexedSize, 20169);
  }
}

void TLDBIndexDef::LoadFromStream(TLDBStream& stream) {
  TLDBMetaObjectDef::LoadFromStream(stream);
  IndexKind = ReadValue<std::uint8_t>(stream, 10349);
  Unique = ReadValue<std::uint8_t>(stream, 10350);
  Primary = ReadValue<std::uint8_t>(stream, 10351);
  const auto columnCount = ReadValue<std::int32_t>(stream, 10352);
  RootPageNo = ReadValue<std::int32_t>(stream, 10353);
  if (columnCount < 0)
    throw ELDBException::CreateFmt(10352, "Invalid column count in stream: %d", columnCount);
  Columns.clear();
  for (std::int32_t i = 0; i < columnCount; ++i) {
    TLDBIndexColumn column;
    column.FieldName = ReadShortString(stream, 10358, 10359);
    column.Descending = ReadValue<std::uint8_t>(stream, 10360);
    column.CaseInsensitive = ReadValue<std::uint8_t>(stream, 10361);
    column.MaxIndexedSize = ReadValue<std::int32_t>(stream, 20168);
    Columns.push_back(std::move(column));
  }
  Temporary = 0;
}

TLDBIndexDef& TLDBIndexDefs::AddIndexDef() {
  return GetDef(Add(std::make_unique<TLDBIndexDef>()));
}

std::int32_t TLDBIndexDefs::FindIndexForColumns(const std::vector<std::string>& fieldNames,
                                                const std::vector<std::string>& orders,
                                                const TLDBFieldDefs& fieldDefs,
                                                std::int32_t sessionId,
                                                const std::vector<std::string>& cases) const {
  CheckSameLength(10276, fieldNames.size(), orders.size());
  CheckSameLength(10277, fieldNames.size(), cases.size());
  for (const auto& index : *this) {
    if (index->Columns.size() < fieldNames.size()) continue;
    if (index->Temporary && index->OwnerSessionID != sessionId) continue;
    bool serves = true;
    for (std::size_t i = 0; serves && i < fieldNames.size(); ++i) {
      const TLDBIndexColumn& column = index->Columns[i];
      const TLDBFieldDef* field = fieldDefs.FindFieldDef(fieldNames[i]);
      const bool stringField = field && IsStringBaseType(field->BaseType);
      serves = text::SameText(column.FieldName, fieldNames[i]) &&
               !(orders[i] == "ASC" && column.Descending) &&
               !(orders[i] == "DESC" && !column.Descending) &&
               !(stringField && cases[i] == "CASE" && column.CaseInsensitive) &&
               !(cases[i] == "NO_CASE" && !column.CaseInsensitive);
    }
    if (serves) return index->ObjectID;
  }
  return -1;
}

void TLDBIndexDefs::SaveToStream(TLDBStream& stream) const {
  std::int32_t stored = 0;
  for (const auto& index : *this) stored += index->Temporary ? 0 : 1;
  WriteValue(stream, stored, 10158);
  for (const auto& index : *this)
    if (!index->Temporary) index->SaveToStream(stream);
}

std::unique_ptr<TLDBIndexDef> TLDBIndexDefs::LoadEntry(TLDBStream& stream) {
  auto def = std::make_unique<TLDBIndexDef>();
  def->LoadFromStream(stream);
  return def;
}

std::unique_ptr<TLDBIndexDef> TLDBIndexDefs::CopyEntry(const TLDBIndexDef& def) const {
  return std::make_unique<TLDBIndexDef>(def);
}

}  // namespace ldb
