/*
 * Runs every statement of the query through one path, RunStatement, which looks up the database by
 * its alias and connects it. Edits to the SQL text arrive through the OnChange callback and
 * rebuild the parameter list. The cursor methods answer as for a dataset without rows.
 */
#include "dbengine/sql/ldb_query.h"

#include "dbengine/sql/ldb_database.h"
#include "platform/data/errors.h"

namespace ldb {

namespace {

constexpr const char* kDefaultSession = "Default";

}  // namespace

TLDBQuery::TLDBQuery() {
  sql_.OnChange = [this] { SqlChanged(); };
}

TLDBQuery::~TLDBQuery() { Destroying(); }

void TLDBQuery::SetDatabaseName(std::string name) {
  // Setting the same alias again returns before Close, so it leaves an open query open.
  if (name == databaseName_) return;
  Close();
  databaseName_ = std::move(name);
}

void TLDBQuery::Prepare() { RunStatement(); }

void TLDBQuery::ExecSQL() {
  CheckInactive();
  RunStatement();
}

bool TLDBQuery::BookmarkValid(const data::TBookmark& /*bookmark*/) { return false; }

int TLDBQuery::CompareBookmarks(const data::TBookmark& /*first*/, const data::TBookmark& /*second*/) {
  return 0;
}

void TLDBQuery::InternalOpen() { RunStatement(); }

data::TGetResult TLDBQuery::GetRecord(data::TRecordBuffer& /*buffer*/, data::TGetMode mode) {
  // Only a step backwards reports the beginning; each other mode reports the end.
  return mode == data::gmPrior ? data::grBOF : data::grEOF;
}

void TLDBQuery::InternalGotoBookmark(const data::TBookmark& /*bookmark*/) {
  throw data::EDatabaseError("Record not found");
}

void TLDBQuery::InternalPost() { RunStatement(); }

void TLDBQuery::InternalDelete() { RunStatement(); }

TLDBDatabase& TLDBQuery::Database() const {
  if (databaseName_.empty()) throw data::EDatabaseError("Database name missing");
  TLDBDatabase* database = TLDBDatabase::Find(kDefaultSession, databaseName_);
  if (database == nullptr) throw data::EDatabaseError("Database '" + databaseName_ + "' not found");
  return *database;
}

void TLDBQuery::RunStatement() { Database().Connect(); }

void TLDBQuery::SqlChanged() {
  Close();
  data::TParams params;
  for (const std::string& name : ParameterNames(sql_.Text())) {
    params.CreateParam(data::ftUnknown, name);
  }
  // The old list must live until its values are taken over, so the new one replaces it last.
  params.AssignValues(params_);
  params_ = std::move(params);
}

}  // namespace ldb
