#pragma once
// One ODBC statement: prepare, bind neutral values to its '?' markers, run it,
// and read a result into memory. Internal to the ADO layer.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ado/odbc_handle.h"
#include "platform/data/field_type.h"
#include "platform/data/variant.h"

namespace ado {

struct ResultColumn {
  std::string name;
  data::TFieldType type = data::ftString;
  int size = 0;  // characters of a text column as the driver declares it (0: unknown)
};

struct ResultSet {
  std::vector<ResultColumn> columns;
  std::vector<std::vector<data::Variant>> rows;
};

// A value sent for a '?' marker. A null goes as a null of `type`.
struct BoundParameter {
  data::Variant value;
  data::TFieldType type = data::ftUnknown;
};

class OdbcStatement {
 public:
  explicit OdbcStatement(const OdbcHandle& connection);
  ~OdbcStatement();
  OdbcStatement(const OdbcStatement&) = delete;
  OdbcStatement& operator=(const OdbcStatement&) = delete;

  void Prepare(std::string_view sql);
  // Runs the prepared statement with one value per '?' marker, in order.
  void Execute(const std::vector<BoundParameter>& parameters);
  // Runs a statement that has no markers.
  void ExecuteDirect(std::string_view sql);

  // Rows the last run changed; -1 when the driver cannot tell.
  std::int64_t RowsAffected() const { return rowsAffected_; }
  bool ReturnsRows() const;
  // Reads every row of the current result and closes its cursor.
  ResultSet ReadAll();
  // Drops the rest of the current result, if any.
  void CloseCursor();

 private:
  struct BoundValue;
  void Bind(const std::vector<BoundParameter>& parameters);
  void Finish(SQLRETURN rc, std::string_view action);
  // Calls the wide or the narrow form of an ODBC call that takes statement text.
  SQLRETURN RunTextCall(std::string_view sql, SQLRETURN (*wide)(SQLHSTMT, SQLWCHAR*, SQLINTEGER),
                        SQLRETURN (*narrow)(SQLHSTMT, SQLCHAR*, SQLINTEGER));
  ResultColumn DescribeColumn(SQLUSMALLINT column);
  data::Variant ReadCell(SQLUSMALLINT column, data::TFieldType type);

  OdbcHandle handle_;
  std::vector<BoundValue> bound_;
  std::int64_t rowsAffected_ = -1;
};

}  // namespace ado
