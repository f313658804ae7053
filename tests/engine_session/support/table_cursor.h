#pragma once
// A local cursor on one table with its own record buffer, used as the dataset uses one:
// append and post, edit and post with the record as read kept for the change check,
// delete, and reading fields by name.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/ldb_variant.h"
#include "tests/support/engine_error.h"

namespace ldb::session_test {

using test_support::CodeOf;

struct FieldShape {
  const char* Name;
  AdvancedFieldType Type;
  std::int32_t Size = 0;
};

std::unique_ptr<TLDBFieldDefs> MakeFields(std::initializer_list<FieldShape> shapes);
std::unique_ptr<TLDBIndexDefs> MakeIndex(const std::string& name, const std::string& column);

TLDBVariant Int(std::int32_t value);
TLDBVariant Text(const std::string& value);

using FieldValues = std::vector<std::pair<std::string, TLDBVariant>>;

// Creates the table through a closed cursor of the session.
void CreateTable(TLDBBaseSession& session, const std::string& table, const TLDBFieldDefs& fields,
                 const TLDBIndexDefs& indexes = TLDBIndexDefs(),
                 const TLDBConstraintDefs& constraints = TLDBConstraintDefs());

class TableCursor {
public:
  TableCursor(TLDBBaseSession& session, const std::string& table, bool temporary = false);
  ~TableCursor();

  TLDBLocalCursor& operator*() { return cursor_; }
  TLDBLocalCursor* operator->() { return &cursor_; }
  std::uint8_t* Buffer() const { return buffer_; }

  // Each returns LastResult.
  std::int32_t Insert(const FieldValues& values);
  // Edit of the current record, the values set, post.
  std::int32_t Update(const FieldValues& values);
  std::int32_t Delete();

  // Moves to the first record whose integer field has the value; false when none.
  bool MoveTo(const std::string& field, std::int32_t value);
  void Set(const std::string& field, const TLDBVariant& value);
  std::optional<std::int32_t> Integer(const std::string& field);
  std::string String(const std::string& field);
  // The field's values of every visible record from the first.
  std::vector<std::int32_t> Integers(const std::string& field);

private:
  std::int32_t FieldNo(const std::string& field) const;

  TLDBLocalCursor cursor_;
  std::uint8_t* buffer_ = nullptr;
  std::uint8_t* asRead_ = nullptr;
};

}  // namespace ldb::session_test
