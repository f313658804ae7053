#pragma once
// The advanced field definitions: every setting a table's field can have
// (autoincrement settings, value limits, default, BLOB settings) in plain
// fields. Datasets keep their table's fields in this form, tables are created
// from it, and copy, import and restructure move fields between tables
// through it.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

class TLDBAdvFieldDef {
 public:
  std::string Name;
  // The engine's field id; -1 for a field the table does not hold yet.
  std::int32_t ObjectID = -1;
  std::uint8_t DataType = aftNone;  // advanced data type code
  bool Required = false;
  std::int32_t Size = 0;  // string and byte types
  TLDBVariant DefaultValue;
  TLDBVariant MinValue;  // null: no lower limit
  TLDBVariant MaxValue;  // null: no upper limit
  std::int64_t AutoincIncrement = 1;
  std::int64_t AutoincInitialValue = 0;
  std::int64_t AutoincMinValue = 0;
  std::int64_t AutoincMaxValue = std::numeric_limits<std::int64_t>::max();
  bool AutoincCycled = false;
  std::uint8_t BlobCompressionAlgorithm = 0;  // 0 none, 1 ZLIB, 2 BZIP, 3 PPM
  std::uint8_t BlobCompressionMode = 0;       // 1 to 9 with an algorithm
  std::int32_t BlobBlockSize = kDefaultBLOBBlockSize;

  // Every field, the values as copies.
  void Assign(const TLDBAdvFieldDef& source) { *this = source; }
};

class TLDBAdvFieldDefs {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  TLDBAdvFieldDef& operator[](std::int32_t index) const {
    return *items_.at(static_cast<std::size_t>(index));
  }
  // Appends a definition with the defaults and answers it.
  TLDBAdvFieldDef& Add();
  // By name without regard to case; ELDBException 30349 "Field '%s' not found"
  // when none has it.
  void Delete(std::string_view name);
  // By name without regard to case, or nullptr.
  TLDBAdvFieldDef* Find(std::string_view name) const;
  // Position of the definition with that field id, or -1.
  std::int32_t IndexOfObjectID(std::int32_t objectId) const;
  void Clear() { items_.clear(); }
  void Assign(const TLDBAdvFieldDefs& source);

 private:
  std::vector<std::unique_ptr<TLDBAdvFieldDef>> items_;
};

}  // namespace ldb
