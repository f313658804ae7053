#pragma once
// TLDBBaseConstraintManager: the constraints of one table (primary key and unique, bound to
// an index; not null and check, bound to a field), and the check of a record against them
// before it is written.

#include <cstdint>
#include <string>

#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/record_buffer.h"

namespace ldb {

class TLDBIndexDef;
class TLDBStream;
class TLDBTableData;

class TLDBBaseConstraintManager {
public:
  explicit TLDBBaseConstraintManager(TLDBTableData& tableData) : tableData_(tableData) {}
  TLDBBaseConstraintManager(const TLDBBaseConstraintManager&) = delete;
  TLDBBaseConstraintManager& operator=(const TLDBBaseConstraintManager&) = delete;

  TLDBConstraintDefs ConstraintDefs;

  void LoadFromStream(TLDBStream& stream) { ConstraintDefs.LoadFromStream(stream); }
  void SaveToStream(TLDBStream& stream) const { ConstraintDefs.SaveToStream(stream); }

  // Stores the object ids of the index and fields (primary key, unique) or of the field (not
  // null, check) that the constraint names: 30325 / 30326 "Index '%s' not found", 30331 /
  // 30332 and 30027 "Field '%s' not found", 30037 "Not implemented yet" for another kind.
  void Resolve(TLDBConstraintDef& constraint);
  void ResolveAll();
  // The constraints on a renamed field name it by its new name.
  void RenameField(const std::string& oldName, const std::string& newName);
  // "$C_NotNull$<table>$<field>", "$C_Check$<table>$<field>", with a random number 0..65534
  // appended while the name is taken; 30038 for an unnamed constraint of another kind.
  void NameUnnamed();
  // The same, after the table `tableName`: for a table built under another name that will
  // take that one.
  static void NameUnnamed(TLDBConstraintDefs& constraints, const std::string& tableName);
  // The primary-key or unique constraint of a primary or unique index, with a new object id.
  void AddIndexConstraint(const TLDBIndexDef& indexDef);
  // Removes the primary-key or unique constraint bound to the index.
  void DeleteIndexConstraint(std::int32_t indexID);
  // Checks the record against every constraint, in order, up to the first violation, which
  // raises when asked and otherwise makes the result false.
  bool CheckConstraints(std::int32_t sessionID, const std::uint8_t* recordBuffer,
                        bool raiseOnViolation, const RecordID& recordID, bool inserting,
                        const std::uint8_t* oldRecordBuffer);

private:
  TLDBTableData& tableData_;
};

}  // namespace ldb
