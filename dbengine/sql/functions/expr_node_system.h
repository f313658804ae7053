#pragma once
// LASTAUTOINC(table [MEMORY], field): the last autoincrement value of a table's field; and
// ROWNUM: the count of its own evaluations (the first gives 1).

#include <string>

#include "dbengine/sql/expressions/expr_node.h"

namespace ldb {

class TLDBAutoincReader;

class TLDBExprNodeSystem : public TLDBExprNode {
public:
  // ROWNUM.
  TLDBExprNodeSystem();
  // LASTAUTOINC: looks the field up at once (30337 when the table lacks it).
  TLDBExprNodeSystem(TLDBAutoincReader& reader, std::string databaseName, std::string tableName, bool inMemory,
                     std::string fieldName);

  TLDBVariant& GetValue() override;
  std::uint8_t GetDataType() override;
  std::int32_t GetDataSize() override { return 0; }

private:
  TLDBAutoincReader* reader_ = nullptr;
  std::string databaseName_;
  std::string tableName_;
  bool inMemory_ = false;
  std::string fieldName_;
  std::uint8_t fieldType_ = aftInteger;
  std::int32_t rowCount_ = 0;
};

}  // namespace ldb
