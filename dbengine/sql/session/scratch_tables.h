#pragma once
// The scratch tables a restructure fills beside the table it rebuilds, and their removal when
// the restructure died before it put its copy in the table's place.

#include <string>
#include <string_view>

namespace ldb {

class TLDBBaseSession;

// A name for a new scratch copy of `tableName`, free in the session's database.
std::string NewScratchTableName(TLDBBaseSession& session, std::string_view tableName);

// Drops the tables marked as scratch copies: of `tableName` only, or of every table when it
// is empty. A copy another session or program still has open is left to it (its drop is
// refused), and a failed drop leaves the copy for a later try: neither stops the caller.
void DropLeftScratchTables(TLDBBaseSession& session, std::string_view tableName);

}  // namespace ldb
