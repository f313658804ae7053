#include "dbengine/sql/session/scratch_tables.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "dbengine/sql/session/local_cursor.h"
#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/tables/database_data.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

std::string ScratchPrefix(std::string_view tableName) { return "NEW_" + std::string(tableName) + "_"; }

// A scratch copy's name is the prefix of its table and a number.
bool IsScratchCopyOf(std::string_view scratchName, std::string_view tableName) {
  const std::string prefix = ScratchPrefix(tableName);
  if (scratchName.size() <= prefix.size() || !text::SameText(scratchName.substr(0, prefix.size()), prefix))
    return false;
  const std::string_view number = scratchName.substr(prefix.size());
  return std::all_of(number.begin(), number.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string NewScratchTableName(TLDBBaseSession& session, std::string_view tableName) {
  std::string name;
  do name = GenerateUniqueName(ScratchPrefix(tableName));
  while (session.TableExists(name));
  return name;
}

void DropLeftScratchTables(TLDBBaseSession& session, std::string_view tableName) {
  if (session.DatabaseData == nullptr) return;
  for (const std::string& name : session.DatabaseData->ScratchTables()) {
    if (!tableName.empty() && !IsScratchCopyOf(name, tableName)) continue;
    try {
      TLDBLocalCursor scratch;
      scratch.Session = &session;
      scratch.TableName = name;
      scratch.DeleteTable();
    } catch (const std::exception&) {
      // Still filled by a live restructure, or not removable now: a later open or restructure
      // tries again, and the user's tables are untouched either way.
    }
  }
}

}  // namespace ldb
