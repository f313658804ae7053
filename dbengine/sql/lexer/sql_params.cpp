/*
 * Keeps parameters in a list whose entries are reused: only the first count_ are valid, and
 * lookups stop there.
 */
#include "dbengine/sql/lexer/sql_params.h"

#include <stdexcept>

#include "platform/text/ascii_case.h"

namespace ldb {

TLDBSQLParam& TLDBSQLParams::Items(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= count_) throw std::out_of_range("parameter position");
  return *items_[static_cast<std::size_t>(index)];
}

[[gnu::hot]] TLDBSQLParam& TLDBSQLParams::AddParam() {
  if (count_ == items_.size()) items_.push_back(std::make_unique<TLDBSQLParam>());
  TLDBSQLParam& param = *items_[count_++];
  // A reused entry still holds its former value and name, so both are wiped. Growing the list
  // moves only pointers, so references handed out earlier stay good.
  param.Clear(bdtNone);
  param.Name.clear();
  return param;
}

TLDBSQLParam* TLDBSQLParams::FindParam(std::string_view name) const {
  for (std::size_t i = 0; i < count_; ++i)
    if (text::SameText(items_[i]->Name, name)) return items_[i].get();
  return nullptr;
}

}  // namespace ldb
