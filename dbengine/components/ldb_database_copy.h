#pragma once
// TLDBDatabaseCopy: the copy of every table of an open database into another open one: each
// table with its fields, indexes and constraints, then its records in transactions of many. A table or a
// record that cannot be copied is noted in the log and, when errors are ignored, the copy
// goes on; the progress report may stop it.

#include <cstdint>
#include <functional>
#include <string>

namespace ldb {

class TLDBLocalSession;

class TLDBDatabaseCopy {
 public:
  // Receives the percentage done; answers false to stop the copy.
  using Progress = std::function<bool(int percentDone)>;

  TLDBDatabaseCopy(TLDBLocalSession& source, TLDBLocalSession& destination, bool ignoreErrors, Progress progress)
      : source_(source), destination_(destination), ignoreErrors_(ignoreErrors), progress_(std::move(progress)) {}

  // Copies every table; false when the progress report stopped it. Failures are in Log();
  // without ignoring errors the first one raises ELDBException 20199 "Problem occured while
  // copying table '%s': '%s'".
  bool CopyTables();
  const std::string& Log() const { return log_; }

 private:
  // Copies one table; the progress runs from `firstPercent` to `lastPercent`.
  bool CopyTable(const std::string& tableName, int firstPercent, int lastPercent);
  void Note(const std::string& line);

  TLDBLocalSession& source_;
  TLDBLocalSession& destination_;
  bool ignoreErrors_;
  Progress progress_;
  std::string log_;
};

}  // namespace ldb
