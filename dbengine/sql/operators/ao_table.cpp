#include "dbengine/sql/operators/ao_table.h"

#include <algorithm>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/tables/database_data.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

bool RefusedByALock(const ELDBException& e) {
  switch (e.Error()) {
    case EngineError::TableOpenByOtherUser:
    case EngineError::CannotOpenTable:
    case EngineError::TableOpenByOtherCursors:
    case EngineError::DatabaseTablesLocked:
      return true;
    default:
      return false;
  }
}

ELDBException CannotOpen(const std::string& tableName) {
  return ELDBException::CreateFmt(EngineError::CannotOpenEngineTable, "Cannot open table %s, InMemory = %d", tableName,
                                  0);
}

}  // namespace

TLDBAOTable::TLDBAOTable(TLDBBaseSession& session, const std::string& tableName,
                         const std::string& alias)
    : TLDBAO(nullptr, nullptr, alias, tableName),
      session_(session),
      builtOn_(session.DatabaseData) {
  IsTableOperator = true;
  resultTable_ = std::make_unique<TLDBEngineTable>(session, tableName, false);
  try {
    resultTable_->Open();
  } catch (const ELDBException& e) {
    // Another program holding the table (or the table list) is told as such, so that the
    // statement can be run again once it has let go; any other failure is the table's.
    if (RefusedByALock(e)) throw;
    throw CannotOpen(tableName);
  } catch (const std::exception&) {
    throw CannotOpen(tableName);
  }
  // Opening may have read definitions another process changed: the links are made on those.
  builtOnGeneration_ = builtOn_ ? builtOn_->DefinitionsGeneration() : 0;
  for (std::int32_t i = 0; i < resultTable_->FieldCount(); ++i) {
    const TLDBFieldDef& field = resultTable_->FieldDef(i);
    TLDBFieldLink link;
    link.FieldName = field.Name;
    link.DataType = field.AdvancedType;
    link.Size = field.Size;
    link.SourceDataset = resultTable_.get();
    link.SourceFieldNo = i;
    Links.push_back(std::move(link));
  }
}

[[gnu::hot]] bool TLDBAOTable::DefinitionsUnchanged() const {
  return builtOn_ != nullptr && session_.DatabaseData == builtOn_ &&
         builtOn_->DefinitionsGeneration() == builtOnGeneration_;
}

void TLDBAOTable::SkipRejected() {
  if (cursorFilter_) return;
  while (Filter && !resultTable_->Eof() && !Filter->GetBooleanValue()) resultTable_->Next();
}

[[gnu::hot]] void TLDBAOTable::BindFilter(TLDBExprOperator* outerOperator, TLDBRecordSource* outerCursor) {
  TLDBLocalCursor& cursor = resultTable_->Cursor();
  // A tree opens again only on the definitions it was built on, so where its first opening
  // put the filter stays right for every later one.
  if (!filterPlaced_) {
    if (TLDBTableFilterPredicate::CanTestOnRecords(*Filter, cursor.RecordSource()))
      cursorFilter_ = std::make_unique<TLDBTableFilterPredicate>(*Filter);
    filterPlaced_ = true;
  }
  if (cursorFilter_) {
    // Bound to the cursor's fields at the first opening, which a cursor let go and taken up
    // again keeps: a later opening only has the filter's marks found anew.
    if (cursor.QueryFilterExpression == cursorFilter_.get())
      cursor.ResetFilterBitmap();
    else
      cursor.SetFilterExpression(cursorFilter_.get(), false, false);
    return;
  }
  Filter->BindToOperators(this, outerOperator, outerCursor);
}

[[gnu::hot]] void TLDBAOTable::First() {
  resultTable_->First();
  SkipRejected();
}

[[gnu::hot]] void TLDBAOTable::Next() {
  resultTable_->Next();
  SkipRejected();
}

[[gnu::hot]] bool TLDBAOTable::Eof() { return resultTable_->Eof(); }

std::int64_t TLDBAOTable::RecordCount() { return resultTable_->RecordCount(); }

[[gnu::hot]] void TLDBAOTable::Open(bool requestLive, TLDBExprOperator* outerOperator,
                       TLDBRecordSource* outerCursor) {
  if (!DistinctFields.empty()) {
    // The cursor passes over records whose ORDER BY and DISTINCT fields repeat the record
    // before; the order fields lead.
    std::vector<std::string> fields = OrderResultFields();
    std::vector<std::string> orders = OrderDirections;
    std::vector<std::string> cases = OrderCases;
    for (std::int32_t linkNo : DistinctLinks) {
      const std::string name = ResultFieldName(linkNo);
      if (std::any_of(fields.begin(), fields.end(),
                      [&](const std::string& f) { return text::SameText(f, name); }))
        continue;
      fields.push_back(name);
      orders.push_back("ASC");
      cases.push_back("CASE");
    }
    resultTable_->SetOrder(fields, orders, cases, true);
    OrderFields.clear();
    OrderDirections.clear();
    OrderCases.clear();
  }
  if (Filter) BindFilter(outerOperator, outerCursor);
  TLDBAO::Open(requestLive, outerOperator, outerCursor);
}

void TLDBAOTable::ApplySelectList(TLDBFields& items, bool distinct) {
  for (const TLDBSelectListItem& item : items) {
    if (!item.TableName.empty() && !text::SameText(item.TableName, TableName) &&
        !text::SameText(item.TableName, TableAlias))
      throw ELDBException::CreateFmt(EngineError::InvalidReferenceTableName,
                                     "Invalid table name in reference. Table name = %s, table alias = %s, tname = %s",
                                     text::AsciiUpperCase(TableName), text::AsciiUpperCase(TableAlias),
                                     text::AsciiUpperCase(item.TableName));
    // A star is applied again on the wrapper the planner puts above this table.
    if (item.AllFields) return;
  }
  TLDBAO::ApplySelectList(items, distinct);
}

std::int32_t TLDBAOTable::FindFields(std::string_view fieldName, std::string_view tableName,
                                     bool searchOnly, std::vector<std::int32_t>* found,
                                     bool makeVisible) {
  if (!tableName.empty() && !text::SameText(tableName, TableName) &&
      !text::SameText(tableName, TableAlias))
    return 0;
  return TLDBAO::FindFields(fieldName, tableName, searchOnly, found, makeVisible);
}

}  // namespace ldb
