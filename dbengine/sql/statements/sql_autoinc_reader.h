#pragma once
// TLDBSQLAutoincReader: LASTAUTOINC as a request of the SQL processor reads it: the table is
// opened on the request's session, or on its in-memory store for MEMORY, for each reading.

#include "dbengine/sql/expressions/autoinc_reader.h"

namespace ldb {

class TLDBSQLContext;

class TLDBSQLAutoincReader : public TLDBAutoincReader {
public:
  explicit TLDBSQLAutoincReader(TLDBSQLContext& context) : context_(context) {}

  std::uint8_t AutoincFieldType(const std::string& databaseName, const std::string& tableName, bool inMemory,
                                const std::string& fieldName) override;
  std::int64_t LastAutoincValue(const std::string& databaseName, const std::string& tableName, bool inMemory,
                                const std::string& fieldName) override;

private:
  TLDBSQLContext& context_;
};

}  // namespace ldb
