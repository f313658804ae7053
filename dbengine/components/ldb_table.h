#pragma once
// TLDBTable: one table of a database, opened directly. It follows an index chosen by name
// or by field names, keeps to a key range of that index or to the key of a master
// dataset's current record, and offers the table operations: create, delete, empty,
// rename, rename a field, add and delete indexes, autoincrement values.
//
// Each table operation works through a cursor of its own on the database (held open for
// the operation) and refuses to change a table's structure inside a transaction
// (ELDBException 20175 to 20183 "Cannot perform '%s' operation on a database in
// transaction").

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/components/ldb_adv_field_defs.h"
#include "dbengine/components/ldb_adv_index_defs.h"
#include "dbengine/components/ldb_copy_records.h"
#include "dbengine/components/ldb_dataset.h"
#include "dbengine/components/ldb_index_options.h"
#include "dbengine/components/ldb_operation_progress.h"
#include "dbengine/storage/errors_memory/error_codes.h"
#include "platform/data/data_source.h"

namespace ldb {

class TLDBTable : public TLDBDataSet {
 public:
  TLDBTable();
  ~TLDBTable() override;

  // Only while inactive.
  const std::string& TableName() const { return tableName_; }
  void SetTableName(const std::string& name);
  bool Exclusive() const { return exclusive_; }
  void SetExclusive(bool exclusive);
  // A table of the engine's temporary store; true also sets DatabaseName to "TEMP".
  bool Temporary() const { return temporary_; }
  void SetTemporary(bool temporary);

  // The index the records follow, by name or by its leading fields (";"-separated); each
  // clears the other. On an open table the dataset moves to the first record of the new
  // order. An unknown name raises ELDBException 10325 "Cannot find index %s"; fields
  // without an index raise "No index for fields '%s'".
  std::string IndexName() const { return indexByFields_ ? std::string() : index_; }
  void SetIndexName(const std::string& name);
  std::string IndexFieldNames() const { return indexByFields_ ? index_ : std::string(); }
  void SetIndexFieldNames(const std::string& fieldNames);

  // Master-detail: the table keeps to the records whose leading index fields equal the
  // master's MasterFields (";"-separated) of its current record, and a new record takes
  // them. "Circular datalinks are not allowed" for a source that leads back to the table.
  data::TDataSource* MasterSource() const { return masterLink_.DataSource(); }
  void SetMasterSource(data::TDataSource* source);
  const std::string& MasterFields() const { return masterFields_; }
  void SetMasterFields(const std::string& fields);

  // Keeps to the records whose leading index fields lie between the two keys (values in
  // index field order; fewer values than index fields compare those only) and goes to the
  // first of them. The same range again leaves the dataset where it is.
  void SetRange(const std::vector<data::Variant>& startValues, const std::vector<data::Variant>& endValues,
                bool startExclusive = false, bool endExclusive = false);
  void CancelRange();

  // Whether the table exists; false also when the database cannot be opened.
  bool Exists();

  // Creates the table from FieldDefs() (replacing one of the same name). A string or bytes
  // field of size 0 raises ELDBException 30453 "Cannot create table '%s' with field: %s
  // %s(%d)" and creates nothing.
  void CreateTable();
  // Closes the table first.
  void DeleteTable();
  // Needs an inactive table; runs inside a transaction too.
  void EmptyTable();
  void RenameTable(const std::string& newName);
  void RenameField(const std::string& oldName, const std::string& newName);
  // Fields, descending fields and case-insensitive fields are ";"-separated. ELDBException
  // 20046 "Invalid index name '%s'" and 20047 "Cannot find index field '%s'" for an empty
  // name or field list; 20208 when another program keeps the table of a shared file open
  // longer than an open waits.
  void AddIndex(const std::string& name, const std::string& fields, TLDBIndexOptions options = {},
                const std::string& descFields = "", const std::string& caseInsensitiveFields = "");
  void DeleteIndex(const std::string& name);
  // The names of the table's indexes.
  std::vector<std::string> IndexNames();
  std::int64_t GetAutoincValue(const std::string& fieldName);
  // A temporary index of the open table over the fields (";"-separated), in the given order
  // ("DESC" per field) and letter case ("NO_CASE" per field); its name comes back.
  // SetTemporaryIndex also makes it the index the records follow.
  std::string AddTemporaryIndex(const std::string& fields, const std::vector<std::string>& orders = {},
                                const std::vector<std::string>& cases = {});
  void SetTemporaryIndex(const std::string& fields, const std::vector<std::string>& orders = {},
                         const std::vector<std::string>& cases = {});

  // ---- copy, import and restructure (table_copy.cpp, table_import.cpp,
  // table_restructure.cpp) ----
  // The table's definitions as stored (current), and as a copy or a
  // restructure makes the table (target): copies of the current ones each time
  // they are loaded, for the caller to edit before a restructure.
  TLDBAdvFieldDefs AdvFieldDefs;
  TLDBAdvIndexDefs AdvIndexDefs;
  TLDBAdvFieldDefs TargetAdvFieldDefs;
  TLDBAdvIndexDefs TargetAdvIndexDefs;
  // Reads the stored definitions into the current and the target ones.
  void LoadAdvancedDefs();
  // Creates the table from the current advanced definitions, with their
  // indexes and constraints (replacing one of the same name).
  void CreateTableFromAdvancedDefs();

  // Without handlers, and unless the database is silent, the engine's wait
  // dialog shows the progress.
  TLDBTableEvent BeforeCopy, AfterCopy, BeforeImport, AfterImport, BeforeRestructure, AfterRestructure;
  TLDBProgressEvent OnCopyProgress, OnImportProgress, OnRestructureProgress;

  // Copies the table's target definitions (indexes with `copyIndexes`) and its
  // records into a new table `newName` of the file `destinationFileName` (with
  // `password`), of the in-memory store for "MEMORY", or of this table's own
  // database when empty. A table there of that name is replaced with
  // `overwrite`; a copy onto the table itself is refused (ELDBException 30447),
  // as are an existing table without `overwrite` (30448) and one that cannot
  // be made (30450); with `ignoreErrors` those are noted in the log instead and
  // answer false. True when every record was copied (see CopyRecords).
  bool CopyTable(const std::string& newName, std::string& log, int upperBound, int lowerBound, bool copyIndexes,
                 bool overwrite, bool ignoreErrors, const std::string& password,
                 const std::string& destinationFileName, bool& continueCopy);
  // Makes this (inactive) table anew from the source's definitions and fills it
  // with its records, errors noted in the log; true when the log did not grow.
  bool ImportTable(data::TDataSet& source, std::string& log);
  // Rebuilds this (inactive) table with its target definitions and keeps its
  // records: a field keeps its values under a new name (the same field id) and
  // loses them when left out. Refused in a transaction (20180). Whatever
  // fails, the table is left as it was under its name; true when the records
  // were moved and the old table dropped.
  bool RestructureTable(std::string& log);

 protected:
  TLDBLocalCursor* CreateHandle() override;
  void DestroyHandle() override;
  void ApplyMasterLink() override;
  void CursorOpened() override;
  void InternalInitRecord(data::TRecordBuffer& buffer) override;

 private:
  // Follows the master's current record.
  class MasterLink : public data::TDataLink {
   public:
    explicit MasterLink(TLDBTable& table) : table_(table) {}

   protected:
    void ActiveChanged() override;
    void RecordChanged(data::TField* field) override;

   private:
    TLDBTable& table_;
  };

  // A closed cursor on the table for a table operation, and the database held meanwhile.
  class OperationCursor;

  void CheckTableName() const;
  // The table named `replacementName` takes this table's name, this table going: one change.
  void ReplaceBy(const std::string& replacementName);
  // CreateTableFromAdvancedDefs, its constraints named after `tableName`, the name the table
  // will take; a scratch table is listed as one.
  void CreateTableNamingConstraintsAfter(const std::string& tableName, bool scratch);
  void CheckNotInTransaction(EngineError code, const char* operation) const;
  std::unique_ptr<TLDBLocalCursor> NewCursor() const;
  // Makes the chosen index the cursor's and notes the index fields.
  void UseIndex();
  void IndexChanged();
  // The cursor's field numbers of the current index's columns.
  std::vector<std::int32_t> IndexFieldNos() const;
  // A key buffer holding the values in the leading index fields.
  std::vector<std::uint8_t> MakeKey(const std::vector<data::Variant>& values) const;
  void ApplyKeyRange(const std::vector<data::Variant>& low, const std::vector<data::Variant>& high,
                     bool lowExclusive, bool highExclusive);
  void ClearKeyRange();
  std::vector<data::Variant> MasterValues() const;
  void MasterChanged();
  void MasterDisabled();

  std::string tableName_;
  bool exclusive_ = false;
  bool temporary_ = false;
  std::string index_;
  bool indexByFields_ = false;
  std::string masterFields_;
  MasterLink masterLink_{*this};
  std::unique_ptr<TLDBLocalCursor> ownCursor_;
  std::vector<std::uint8_t> rangeLow_, rangeHigh_;  // the keys of the cursor's range
  bool rangeSet_ = false;
  std::vector<data::Variant> rangeStart_, rangeEnd_;
  bool rangeStartExclusive_ = false, rangeEndExclusive_ = false;
};

}  // namespace ldb
