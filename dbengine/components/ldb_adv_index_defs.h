#pragma once
// The advanced index definitions: an index's columns with their per-column
// order, case and indexed size, as ";"-separated texts, and its options.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/components/ldb_index_options.h"

namespace ldb {

class TLDBAdvIndexDef {
 public:
  std::string Name;
  std::string Fields;         // field names, ";"-separated
  std::string DescFields;     // the descending columns
  std::string CaseInsFields;  // the case-insensitive columns
  TLDBIndexOptions Options;
  std::string MaxIndexedSizes;  // each column's indexed size, ";"-separated
  bool IsTemporary = false;
};

class TLDBAdvIndexDefs {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  TLDBAdvIndexDef& operator[](std::int32_t index) const {
    return *items_.at(static_cast<std::size_t>(index));
  }
  TLDBAdvIndexDef& Add();
  TLDBAdvIndexDef& Add(std::string name, std::string fields, std::string descFields,
                       std::string caseInsFields, std::string maxIndexedSizes, bool isTemporary,
                       TLDBIndexOptions options);
  void Clear() { items_.clear(); }
  // A copy of every item; with `skipTemporary`, of those that are neither
  // temporary nor named with "TEMPORARY" in any letter case.
  void Assign(const TLDBAdvIndexDefs& source, bool skipTemporary = false);

 private:
  std::vector<std::unique_ptr<TLDBAdvIndexDef>> items_;
};

}  // namespace ldb
