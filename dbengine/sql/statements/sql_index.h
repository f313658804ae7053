#pragma once
// TLDBSQLIndex: a key or index clause of a table statement, as written (the
// storage's TLDBIndex is the index itself).

#include <string>
#include <vector>

namespace ldb {

struct TLDBSQLIndexField {
  std::string Name;
  bool Descending = false;
  bool CaseInsensitive = false;
};

struct TLDBSQLIndex {
  std::string Name;  // empty when the text gave none
  bool Unique = false;
  bool Primary = false;
  std::vector<TLDBSQLIndexField> Fields;
};

}  // namespace ldb
