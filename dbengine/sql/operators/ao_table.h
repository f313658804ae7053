#pragma once
// TLDBAOTable: a table of the FROM clause as a live view of the stored table, never
// materialised; this is what keeps a single-table query updatable. One hidden link per table
// field. Its filter goes to the table's cursor, which picks the records through an index
// where the filter compares an indexed column with a constant; a filter the cursor cannot
// test is checked on each record as the table is walked. ORDER BY and DISTINCT become a
// temporary index of the table's cursor.

#include <cstdint>
#include <memory>
#include <string>

#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/operators/table_filter_predicate.h"

namespace ldb {

class TLDBBaseSession;
class TLDBDatabaseData;

class TLDBAOTable : public TLDBAO {
public:
  // Opens the table of the session's database. 10303 "Cannot open table %s, InMemory = %d"
  // when it cannot be opened; the refusal of another program's lock on the table or the table
  // list (20208, 20209, 20210, 20242) passes out as it is.
  TLDBAOTable(TLDBBaseSession& session, const std::string& tableName, const std::string& alias);

  void First() override;
  void Next() override;
  bool Eof() override;
  std::int64_t RecordCount() override;
  // Leaves the cursor where it is: every reader starts its walk with First, so that the
  // record search is set up once per walk rather than again at opening.
  void Open(bool requestLive, TLDBExprOperator* outerOperator,
            TLDBRecordSource* outerCursor) override;
  // Every qualifier must name this table: 30327 "Invalid table name in reference. Table name
  // = %s, table alias = %s, tname = %s".
  void ApplySelectList(TLDBFields& items, bool distinct) override;
  std::int32_t FindFields(std::string_view fieldName, std::string_view tableName,
                          bool searchOnly, std::vector<std::int32_t>* found,
                          bool makeVisible) override;
  bool DefinitionsUnchanged() const override;

private:
  // Moves on from the current record to the first the filter accepts, when the cursor does
  // not test the filter itself.
  void SkipRejected();
  // Binds the filter: to the cursor when the cursor can test it, else to the operators.
  void BindFilter(TLDBExprOperator* outerOperator, TLDBRecordSource* outerCursor);

  std::unique_ptr<TLDBTableFilterPredicate> cursorFilter_;  // the filter as the cursor tests it
  bool filterPlaced_ = false;  // BindFilter chose between the cursor and the operators
  // The session's database and its definitions when the links were made from the table's fields.
  TLDBBaseSession& session_;
  const TLDBDatabaseData* builtOn_;
  std::uint64_t builtOnGeneration_ = 0;
};

}  // namespace ldb
