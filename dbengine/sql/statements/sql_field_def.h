#pragma once
// TSQLFieldDef: one column of CREATE TABLE as written. Only the settings the text gave reach
// the table; the others keep the table's defaults.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

struct TSQLFieldDef {
  std::string Name;
  bool IfNotExists = false;
  std::optional<std::uint8_t> DataType;
  std::optional<std::int32_t> Size;
  std::optional<bool> Required;
  std::optional<std::int64_t> AutoincIncrement;
  std::optional<std::int64_t> AutoincInitialValue;
  std::optional<std::int64_t> AutoincMinValue;
  std::optional<std::int64_t> AutoincMaxValue;
  std::optional<bool> AutoincCycled;
  std::optional<std::int32_t> BlobBlockSize;
  std::optional<std::uint8_t> BlobCompressionAlgorithm;
  std::optional<std::int64_t> BlobCompressionMode;  // as written; a compressed BLOB needs 1..9
  bool DefaultSpecified = false;
  TLDBVariant DefaultValue;
  // MINVALUE / MAXVALUE outside AUTOINC: the column's check rule; NOMINVALUE / NOMAXVALUE
  // give a null bound (none).
  bool RangeSpecified = false;
  TLDBVariant MinValue;
  TLDBVariant MaxValue;
};

using TSQLFieldDefs = std::vector<TSQLFieldDef>;

}  // namespace ldb
