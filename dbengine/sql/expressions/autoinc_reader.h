#pragma once

#include <cstdint>
#include <string>

namespace ldb {

// What LASTAUTOINC needs of the table component: the last autoincrement value handed out
// for a field of a table (of the process-wide in-memory store when `inMemory` is set).
class TLDBAutoincReader {
public:
  // Declared type of the field; 30337 "Field '%s' not found" when the table lacks it. Errors
  // of opening the table pass out.
  virtual std::uint8_t AutoincFieldType(const std::string& databaseName, const std::string& tableName,
                                        bool inMemory, const std::string& fieldName) = 0;
  virtual std::int64_t LastAutoincValue(const std::string& databaseName, const std::string& tableName,
                                        bool inMemory, const std::string& fieldName) = 0;

protected:
  ~TLDBAutoincReader() = default;
};

}  // namespace ldb
