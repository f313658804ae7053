#pragma once
// Another program on a shared database file, within this process: a session on the file named
// another way (`dir/./file`), which this process opens apart from the first, with a handle and
// a cache of its own, as another program would. Its byte-range locks stand in the first one's
// way as another program's do.

#include <filesystem>
#include <string>

#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/sql/processor/sql_processor.h"
#include "dbengine/sql/session/local_session.h"

namespace ldb::statements_test {

class OtherProgram {
public:
  explicit OtherProgram(const std::string& fileName) {
    const std::filesystem::path path(fileName);
    session.DatabaseName = GenerateUniqueName("other_program");
    session.DatabaseFileName = (path.parent_path() / "." / path.filename()).string();
    session.MultiUser = true;
    session.SetConnected(true);
  }
  ~OtherProgram() { session.SetConnected(false); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  void Run(const std::string& sql) {
    processor.SetSQLText(sql);
    processor.ExecSQL();
  }

  TLDBLocalSession session;
  TLDBSQLContext context{session};
  TLDBSQLProcessor processor{context};
};

}  // namespace ldb::statements_test
