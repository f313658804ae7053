#pragma once
// The date functions: the clock (SYSDATE, NOW, CURRENT_TIMESTAMP, CURRENT_DATE,
// CURRENT_TIME), TODATE(text, format) and TOSTRING(value, format).

#include <memory>
#include <string_view>

#include "dbengine/sql/expressions/expr_node.h"
#include "dbengine/sql/formats/date_formater.h"

namespace ldb {

class TLDBExprNodeDateFunction : public TLDBExprNode {
public:
  // The format is given for TODATE and TOSTRING only.
  TLDBExprNodeDateFunction(std::uint8_t op, std::unique_ptr<TLDBExprNode> argument, std::string_view format);

  TLDBVariant& GetValue() override;
  std::uint8_t GetDataType() override;
  std::int32_t GetDataSize() override;

private:
  std::unique_ptr<TDateFormater> formatter_;
};

}  // namespace ldb
