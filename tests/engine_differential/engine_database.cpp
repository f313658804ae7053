/*
 * Builds the engine's copy of the test tables and turns its answers into rows of plain text that
 * can be compared with another database's. The constructor connects the session, then creates and
 * fills each table. Run and Query share one SQL processor, so each call replaces the statement
 * text of the call before. Reopen and CopyFileTo disconnect the session while they work on the
 * file and connect it again afterwards.
 */
#include "engine_database.h"

#include "dbengine/sql/operators/ldb_ao.h"
#include "dbengine/sql/tables/engine_table.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/integrity/file_integrity_walk.h"
#include "dbengine/storage/memory/memory_database_data.h"
#include "dbengine/storage/temporary/temporary_database_data.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/engine_code_page.h"

namespace ldb::differential {
namespace {

// Integers are narrowed to 32 bits, so test data must stay in that range. A value holding none of
// the four types leaves the variant as constructed, which stands for null.
TLDBVariant EngineValue(const Value& value) {
  TLDBVariant engine;
  if (const auto* number = std::get_if<std::int64_t>(&value))
    engine.SetAsInteger(static_cast<std::int32_t>(*number));
  else if (const auto* real = std::get_if<double>(&value))
    engine.SetAsDouble(*real);
  else if (const auto* text = std::get_if<std::string>(&value))
    engine.SetAsString(*text);
  else if (const auto* date = std::get_if<Date>(&value))
    engine.SetAsDateInt(EngineDayOf(*date));
  return engine;
}

std::string ResultText(const TLDBVariant& value) {
  if (value.IsNull()) return "null";
  // Every numeric type goes through double, so an integer 5 and a money 5 give the same text.
  if (value.IsNumeric()) return NumberText(value.AsDouble());
  if (value.DataType() == bdtDate) return IsoText(DateOfEngineDay(value.AsDateInt()));
  return EngineNarrowToUtf8(value.AsString());
}

}  // namespace

EngineDatabase::EngineDatabase(Storage storage, const std::vector<Table>& tables, const std::filesystem::path& copyOf,
                               std::int32_t pageSize)
    : directory_(std::filesystem::temp_directory_path() / GenerateUniqueName("differential")) {
  MemoryDatabaseData();
  TemporaryDatabaseData();
  if (storage == Storage::File) {
    std::filesystem::create_directories(directory_);
    session_.DatabaseName = GenerateUniqueName("sales");
    session_.DatabaseFileName = (directory_ / "sales.ldb").string();
    session_.PageSize = pageSize;
    if (copyOf.empty())
      session_.CreateDatabase();
    else
      std::filesystem::copy_file(copyOf, session_.DatabaseFileName);
  } else {
    session_.DatabaseName = "MEMORY";
  }
  session_.SetConnected(true);
  for (const Table& table : tables) {
    Run("create table " + table.Name + " (" + table.EngineColumns + ")");
    // Only tables listed here are dropped by the destructor. One created later through Run must be
    // dropped by its creator, or it stays in the in-memory store.
    tableNames_.push_back(table.Name);
    Load(table);
  }
}

EngineDatabase::~EngineDatabase() {
  // The drops need the connected session, and the file is removed only after disconnecting.
  for (const std::string& name : tableNames_) Run("drop table " + name);
  session_.SetConnected(false);
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::int64_t EngineDatabase::Run(const std::string& sql) {
  processor_.SetSQLText(Utf8ToEngineNarrow(sql));
  processor_.ExecSQL();
  return processor_.RowsAffected;
}

std::vector<std::string> EngineDatabase::Reopen() {
  session_.SetConnected(false);
  std::vector<std::string> findings;
  // The in-memory store has no file name, so its findings stay empty.
  if (!session_.DatabaseFileName.empty())
    findings = WalkFileIntegrity(session_.DatabaseFileName, TLDBPassword{}).Sentences();
  session_.SetConnected(true);
  return findings;
}

// Needs a file store, as the copy starts from the session's file name. An existing target is
// replaced.
void EngineDatabase::CopyFileTo(const std::filesystem::path& target) {
  session_.SetConnected(false);
  std::filesystem::copy_file(session_.DatabaseFileName, target, std::filesystem::copy_options::overwrite_existing);
  session_.SetConnected(true);
}

void EngineDatabase::Load(const Table& table) {
  TLDBEngineTable target(session_, table.Name, false);
  target.Open();
  std::vector<TLDBVariant> values;
  for (const std::vector<Value>& row : table.Rows) {
    values.clear();
    // Cells are passed by position, so a row must follow the order of EngineColumns.
    for (const Value& value : row) values.push_back(EngineValue(value));
    target.Append(values);
  }
}

Rows EngineDatabase::Query(const std::string& sql) {
  processor_.SetSQLText(Utf8ToEngineNarrow(sql));
  TLDBAO* result = processor_.Execute();
  Rows rows;
  TLDBVariant value;
  for (result->First(); !result->Eof(); result->Next()) {
    Row& row = rows.emplace_back();
    for (std::int32_t linkNo : result->VisibleLinks) {
      result->GetFieldValue(value, linkNo, false);
      // The variant is reused for each cell, so its text is taken before the next read.
      row.push_back(ResultText(value));
    }
  }
  return rows;
}

}  // namespace ldb::differential
