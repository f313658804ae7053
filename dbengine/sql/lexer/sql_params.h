#pragma once
// The parameter values that a query passes to the lexer before each run.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBSQLParam : public TLDBVariant {
public:
  std::string Name;
};

class TLDBSQLParams {
public:
  std::int32_t Count() const { return static_cast<std::int32_t>(count_); }
  // std::out_of_range for a position outside the list.
  TLDBSQLParam& Items(std::int32_t index) const;
  // Appends an empty (null) parameter; the caller names it and sets its value.
  TLDBSQLParam& AddParam();
  // The first parameter of that name, ignoring letter case, or null.
  TLDBSQLParam* FindParam(std::string_view name) const;
  void Clear() { count_ = 0; }
  // Whether the parameters carry these names, byte for byte and in this order. Asked at every
  // run of a query run again, so inline.
  bool HasNames(const std::vector<std::string>& names) const {
    if (names.size() != count_) return false;
    for (std::size_t i = 0; i < count_; ++i)
      if (items_[i]->Name != names[i]) return false;
    return true;
  }

private:
  // The first count_ are the list; those after it stay allocated for the next AddParam, since
  // a query running again clears and fills its parameters for every run.
  std::vector<std::unique_ptr<TLDBSQLParam>> items_;
  std::size_t count_ = 0;
};

}  // namespace ldb
