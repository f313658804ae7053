/*
 * Forms the exception for a refused record operation and words the result codes. The constructor
 * does not call TextOf, so the code that raises the error has to supply the text.
 */
#include "dbengine/components/ldb_engine_error.h"

#include "dbengine/storage/access/cursor.h"

namespace ldb {

// The base class is initialised before the members, so the message has copied errorText by the
// time it is moved into errorText_.
ELDBEngineError::ELDBEngineError(std::int32_t errorCode, std::string errorText)
    : data::EDatabaseError("Duzevaza Engine Error # " + std::to_string(errorCode) + " " + errorText),
      errorCode_(errorCode),
      errorText_(std::move(errorText)) {}

std::string ELDBEngineError::TextOf(std::int32_t errorCode, const std::string& caughtMessage) {
  switch (errorCode) {
    case crInsertFailed: return "Error adding record";
    case crUpdateFailed: return "Error updating record";
    case crDeleteFailed: return "Error deleting record";
    case crChangedByOtherUser: return "Error updating record - record was modified by other process";
    case crDeletedChangedByOtherUser: return "Error deleting record - record was modified by other process";
    case crNotFound: return "Error updating record - record was deleted by other process";
    case crDeleteNotFound: return "Error deleting record - record was deleted by other process";
    // The one code whose wording comes from outside; the others ignore caughtMessage.
    case crPostException: return caughtMessage;
    case crEditRefusedTemporary: return "Cannot update record in temporary mode";
    case crDeleteRefusedTemporary: return "Cannot delete record in temporary mode";
    case -11: return "Cannot cancel operation in temporary mode";
    case crRecordLockFailed: return "Record is locked";
    case crTableLockFailed: return "Table is locked";
    // An unlisted code yields no text, and a message built from it ends with the number and a
    // blank.
    default: return "";
  }
}

}  // namespace ldb
