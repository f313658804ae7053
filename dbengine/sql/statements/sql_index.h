#pragma once
// TLDBIndex: a key or index clause of a table statement, as written.

#include <string>
#include <vector>

namespace ldb {

struct TLDBIndexField {
  std::string Name;
  bool Descending = false;
  bool CaseInsensitive = false;
};

struct TLDBIndex {
  std::string Name;  // empty when the text gave none
  bool Unique = false;
  bool Primary = false;
  std::vector<TLDBIndexField> Fields;
};

}  // namespace ldb
