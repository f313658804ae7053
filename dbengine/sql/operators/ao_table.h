#pragma once
// TLDBAOTable: a table of the FROM clause as a live view of the stored table, never
// materialised; this is what keeps a single-table query updatable. One hidden link per table
// field. Its filter is checked on each record as the table is walked; ORDER BY and DISTINCT
// become a temporary index of the table's cursor.

#include <string>

#include "dbengine/sql/operators/ldb_ao.h"

namespace ldb {

class TLDBBaseSession;

class TLDBAOTable : public TLDBAO {
public:
  // Opens the table of the session's database. 10303 "Cannot open table %s, InMemory = %d"
  // when it cannot be opened.
  TLDBAOTable(TLDBBaseSession& session, const std::string& tableName, const std::string& alias);

  void First() override;
  void Next() override;
  bool Eof() override;
  std::int64_t RecordCount() override;
  void Open(bool requestLive, TLDBExprOperator* outerOperator,
            TLDBRecordSource* outerCursor) override;
  // Every qualifier must name this table: 30327 "Invalid table name in reference. Table name
  // = %s, table alias = %s, tname = %s".
  void ApplySelectList(TLDBFields& items, bool distinct) override;
  std::int32_t FindFields(std::string_view fieldName, std::string_view tableName,
                          bool searchOnly, std::vector<std::int32_t>* found,
                          bool makeVisible) override;

private:
  // Moves on from the current record to the first the filter accepts.
  void SkipRejected();
};

}  // namespace ldb
