#include "dbengine/sql/lexer/sql_params.h"

#include "platform/text/ascii_case.h"

namespace ldb {

TLDBSQLParam& TLDBSQLParams::AddParam() {
  items_.push_back(std::make_unique<TLDBSQLParam>());
  return *items_.back();
}

TLDBSQLParam* TLDBSQLParams::FindParam(std::string_view name) const {
  for (const auto& param : items_)
    if (text::SameText(param->Name, name)) return param.get();
  return nullptr;
}

}  // namespace ldb
