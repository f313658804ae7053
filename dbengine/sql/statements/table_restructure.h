#pragma once
// TLDBTableRestructure: rebuilds a stored table (of a database file or of the MEMORY store)
// with edited definitions and keeps every row. The definitions start as the table's own;
// each field keeps the object id of the stored field it stands for, so that a row's values
// follow their field whatever type it is given, and a new field (object id -1) takes its
// default. Applying creates the new table beside the old one with every index, fills it in
// one change, then drops the old one and gives its name to the new one in one change of the
// table list: a failure or a kill at any moment leaves the table under its name either
// exactly as it was or rebuilt with every row, every row another program committed included.

#include <string>
#include <vector>

#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"

namespace ldb {

class TLDBLocalSession;

class TLDBTableRestructure {
public:
  // Loads the table's definitions; the store's refusal (10028 for a missing table) passes out.
  TLDBTableRestructure(TLDBLocalSession& session, std::string tableName);

  const TLDBFieldDefs& Fields() const { return fields_; }
  TLDBFieldDef* FindField(const std::string& name) const { return fields_.FindFieldDef(name); }
  // A new field of that name, appended; it has no stored field to take values from.
  TLDBFieldDef& AddField(const std::string& name);
  // Removes the field with its NOT NULL and range rules and every index over it; 30349
  // "Field '%s' not found" for a name the table lacks.
  void DropField(const std::string& name);
  // Whether the field refuses null values.
  void SetRequired(const std::string& name, bool required);
  // The NOT NULL and range rules the new table gets.
  TLDBConstraintDefs& Constraints() { return constraints_; }
  // 20022 "Cannot create index '%s'. Index already exists" for a name in use.
  void AddIndex(const TLDBIndexDef& index);

  // Rebuilds the table, on a file other programs share holding it alone from before it reads
  // the rows (TLDBTableRebuildHold: 20208 while another program keeps it open longer than an
  // open waits). 20180 "Cannot perform '%s' operation on a database in transaction"
  // while the session's transaction runs, as the rebuild cannot be part of one; 30347
  // "Restructure table error: '%s'" when the old table could not make way for the rebuilt
  // one. Any failure passes out with the table as it was.
  void Apply();

private:
  void DropTable(const std::string& name);
  // Creates the rebuilt table under `newName` and copies every row of the old one into it.
  void CreateAndFill(const std::string& newName);

  TLDBLocalSession& session_;
  std::string tableName_;
  TLDBFieldDefs storedFields_;  // as the table has them now
  TLDBFieldDefs fields_;
  TLDBIndexDefs indexes_;
  TLDBConstraintDefs constraints_;  // NOT NULL and range rules; key rules follow the indexes
};

}  // namespace ldb
