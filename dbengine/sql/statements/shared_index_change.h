#pragma once
// The rule CREATE INDEX and DROP INDEX share on a file other programs share: the change holds
// the table alone only while it runs, so inside a transaction, whose later commit would meet
// what other programs committed to the table since (rows the new index lacks, an index they
// kept up since it was dropped), it is refused before anything changes.

#include "dbengine/storage/errors_memory/error_codes.h"

namespace ldb {

class TLDBBaseSession;

// `code` "Cannot perform '<operation>' operation on a database in transaction" when the
// session is inside a transaction on a shared file; nothing otherwise.
void RefuseSharedIndexChangeInTransaction(const TLDBBaseSession& session, EngineError code, const char* operation);

}  // namespace ldb
