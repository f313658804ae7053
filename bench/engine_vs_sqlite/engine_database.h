#pragma once
// EngineDatabase: a database file of the engine in a folder of its own, run through the SQL
// processor of a local session as the program runs its queries: each request is parsed when
// it runs, its parameters bound by name, its rows read from the result operator.

#include <filesystem>
#include <memory>
#include <string>

#include "bench_value.h"
#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"

namespace bench {

class EngineDatabase {
public:
  static constexpr const char* kName = "engine";

  // Creates the file and connects to it.
  explicit EngineDatabase(const std::filesystem::path& folder);

  void Execute(const std::string& sql, const BenchParams& params = {});
  // Reads every column of every row.
  RowsDigest Query(const std::string& sql, const BenchParams& params = {});
  void Begin() { Execute("start transaction"); }
  void Commit() { Execute("commit"); }

private:
  void Bind(const BenchParams& params);

  ldb::TLDBLocalSession session_;
  std::unique_ptr<ldb::TLDBSQLContext> context_;
  std::unique_ptr<ldb::TLDBSQLProcessor> processor_;
};

}  // namespace bench
