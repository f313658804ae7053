/*
 * Throws the caller's error code, with the operation's name in the message, when the session is
 * both multi-user and in a transaction. Either condition alone lets the change go on.
 */
#include "dbengine/sql/statements/shared_index_change.h"

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

void RefuseSharedIndexChangeInTransaction(const TLDBBaseSession& session, EngineError code, const char* operation) {
  if (session.MultiUser && session.InTransaction)
    throw ELDBException::CreateFmt(code, "Cannot perform '%s' operation on a database in transaction", operation);
}

}  // namespace ldb
