/*
 * Defines indexes as ordered lists of columns, stores them and finds one that can serve a
 * requested set of columns. Columns are given as parallel lists of names, orders and case flags,
 * whose lengths must agree both when defining and when searching. Temporary indexes live in the
 * same list as the others but are visible in a search only to their owning session, and they are
 * left out when the list is saved.
 */
#include "dbengine/storage/definitions/index_defs.h"

namespace ldb {
namespace {

constexpr const char* kDifferentLengths = "Error - different lists length. L1 = %d, L2 = %d";

// Each caller passes its own code, so the error tells which pair of lists disagreed; the message
// shows only the two lengths.
void CheckSameLength(EngineError code, std::size_t first, std::size_t second) {
  if (first != second)
    throw ELDBException::CreateFmt(code, kDifferentLengths, static_cast<std::int64_t>(first),
                                   static_cast<std::int64_t>(second));
}

}  // namespace

void TLDBIndexDef::SetColumns(const std::vector<std::string>& fieldNames,
                              const std::vector<std::string>& orders,
                              const std::vector<std::string>& cases) {
  // Both checks precede the clearing, so a mismatch leaves the existing columns intact.
  CheckSameLength(EngineError::IndexOrdersCountDiffers, fieldNames.size(), orders.size());
  CheckSameLength(EngineError::IndexCaseFlagsCountDiffers, fieldNames.size(), cases.size());
  Columns.clear();
  // The comparisons are exact: only "DESC" makes a column descending and only "NO_CASE" makes it
  // case-insensitive. Any other text, including "desc", gives an ascending, case-sensitive column.
  for (std::size_t i = 0; i < fieldNames.size(); ++i)
    Columns.push_back({fieldNames[i], static_cast<std::uint8_t>(orders[i] == "DESC"),
                       static_cast<std::uint8_t>(cases[i] == "NO_CASE"), kDefaultMaxIndexedSize});
}

void TLDBIndexDef::SaveToStream(TLDBStream& stream) const {
  TLDBMetaObjectDef::SaveToStream(stream);
  WriteValue(stream, IndexKind, EngineError::CannotWriteIndexKind);
  WriteValue(stream, Unique, EngineError::CannotWriteIndexUnique);
  WriteValue(stream, Primary, EngineError::CannotWriteIndexPrimary);
  // The column count is separated from the columns by the root page number; the loader reads them
  // in this same order.
  WriteValue(stream, GetColumnCount(), EngineError::CannotWriteIndexColumnCount);
  WriteValue(stream, RootPageNo, EngineError::CannotWriteIndexRootPageNo);
  for (const TLDBIndexColumn& column : Columns) {
    WriteShortString(stream, column.FieldName, EngineError::CannotWriteIndexColumnNameLength,
                     EngineError::CannotWriteIndexColumnName);
    WriteValue(stream, column.Descending, EngineError::CannotWriteIndexColumnDescending);
    WriteValue(stream, column.CaseInsensitive, EngineError::CannotWriteIndexColumnCaseInsensitive);
    WriteValue(stream, column.MaxIndexedSize, EngineError::CannotWriteIndexColumnMaxSize);
  }
}

void TLDBIndexDef::LoadFromStream(TLDBStream& stream) {
  TLDBMetaObjectDef::LoadFromStream(stream);
  IndexKind = ReadValue<std::uint8_t>(stream, EngineError::CannotReadIndexKind);
  Unique = ReadValue<std::uint8_t>(stream, EngineError::CannotReadIndexUnique);
  Primary = ReadValue<std::uint8_t>(stream, EngineError::CannotReadIndexPrimary);
  const auto columnCount = ReadValue<std::int32_t>(stream, EngineError::IndexColumnCountUnreadable);
  RootPageNo = ReadValue<std::int32_t>(stream, EngineError::CannotReadIndexRootPageNo);
  // Tested only after the root page number is read, but before the old columns are dropped. A
  // count of zero gives an index without columns.
  if (columnCount < 0)
    throw ELDBException::CreateFmt(EngineError::IndexColumnCountUnreadable, "Invalid column count in stream: %d",
                                   columnCount);
  Columns.clear();
  for (std::int32_t i = 0; i < columnCount; ++i) {
    TLDBIndexColumn column;
    column.FieldName =
        ReadShortString(stream, EngineError::CannotReadIndexColumnNameLength, EngineError::CannotReadIndexColumnName);
    column.Descending = ReadValue<std::uint8_t>(stream, EngineError::CannotReadIndexColumnDescending);
    column.CaseInsensitive = ReadValue<std::uint8_t>(stream, EngineError::CannotReadIndexColumnCaseInsensitive);
    column.MaxIndexedSize = ReadValue<std::int32_t>(stream, EngineError::CannotReadIndexColumnMaxSizeOrDuplicatePage);
    Columns.push_back(std::move(column));
  }
  // The flag is not among the fields read here, so it is reset explicitly; a reused object would
  // otherwise stay temporary and be skipped at the next save.
  Temporary = 0;
}

TLDBIndexDef& TLDBIndexDefs::AddIndexDef() {
  return GetDef(Add(std::make_unique<TLDBIndexDef>()));
}

// Returns the object id of the first index in list order whose leading columns match the request,
// or -1. An index on A, B, C serves a request for A, B but not one for B, C, because positions are
// compared one by one. An empty request matches the first index that is visible to the session.
std::int32_t TLDBIndexDefs::FindIndexForColumns(const std::vector<std::string>& fieldNames,
                                                const std::vector<std::string>& orders,
                                                const TLDBFieldDefs& fieldDefs,
                                                std::int32_t sessionId,
                                                const std::vector<std::string>& cases) const {
  CheckSameLength(EngineError::SearchedIndexOrdersCountDiffers, fieldNames.size(), orders.size());
  CheckSameLength(EngineError::SearchedIndexCaseFlagsCountDiffers, fieldNames.size(), cases.size());
  for (const auto& index : *this) {
    if (index->Columns.size() < fieldNames.size()) continue;
    // A temporary index of another session is passed over even if its columns fit.
    if (index->Temporary && index->OwnerSessionID != sessionId) continue;
    bool serves = true;
    for (std::size_t i = 0; serves && i < fieldNames.size(); ++i) {
      const TLDBIndexColumn& column = index->Columns[i];
      // May find no such field; the column then counts as a non-string one, and the name
      // comparison below still decides.
      const TLDBFieldDef* field = fieldDefs.FindFieldDef(fieldNames[i]);
      const bool stringField = field && IsStringBaseType(field->BaseType);
      // Order and case restrict only when given as the exact words: an empty order accepts either
      // direction. "NO_CASE" demands a case-insensitive column whatever the type, whereas "CASE"
      // refuses such a column only for string fields, so an integer column flagged
      // case-insensitive still serves it.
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
  // Counted in a pass of its own because the number precedes the entries and must equal those
  // actually written: of three indexes with one temporary, 2 is stored.
  std::int32_t stored = 0;
  for (const auto& index : *this) stored += index->Temporary ? 0 : 1;
  WriteValue(stream, stored, EngineError::CannotWriteObjectCount);
  for (const auto& index : *this)
    if (!index->Temporary) index->SaveToStream(stream);
}

std::unique_ptr<TLDBIndexDef> TLDBIndexDefs::LoadEntry(TLDBStream& stream) {
  auto def = std::make_unique<TLDBIndexDef>();
  def->LoadFromStream(stream);
  return def;
}

// Unlike the copy of a field definition, this one resets nothing after copying.
std::unique_ptr<TLDBIndexDef> TLDBIndexDefs::CopyEntry(const TLDBIndexDef& def) const {
  return std::make_unique<TLDBIndexDef>(def);
}

}  // namespace ldb
