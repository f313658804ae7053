#pragma once
// TLDBDatabaseCopy: the copy of every table of an open database into another open one: each
// table with its fields, indexes and constraints, then its records in transactions of many. A table or a
// record that cannot be copied is noted in the log and, when errors are ignored, the copy
// goes on; the progress report may stop it. A BLOB value that cannot be read is copied empty;
// what the integrity walk named as damaged is kept out the same way, and a record an index
// keys other than it holds is left out, each noted with its table and record.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "dbengine/storage/integrity/file_integrity_walk.h"

namespace ldb {

class TLDBLocalSession;

class TLDBDatabaseCopy {
 public:
  // Receives the percentage done; answers false to stop the copy.
  using Progress = std::function<bool(int percentDone)>;

  // `keptOut`, by table name, may be null.
  TLDBDatabaseCopy(TLDBLocalSession& source, TLDBLocalSession& destination, bool ignoreErrors, Progress progress,
                   const std::map<std::string, DamagedTableValues>* keptOut = nullptr)
      : source_(source),
        destination_(destination),
        ignoreErrors_(ignoreErrors),
        progress_(std::move(progress)),
        keptOut_(keptOut) {}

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
  const std::map<std::string, DamagedTableValues>* keptOut_;
  std::string log_;
};

}  // namespace ldb
