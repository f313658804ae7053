/*
 * Carries a driver's SQLSTATE and native code with its message, and sorts errors into lock waits
 * and connection losses by those codes alone.
 */
#include "platform/ado/ado_error.h"

#include <utility>

namespace ado {

EADOError::EADOError(const std::string& message, std::string sqlState, long nativeError)
    : data::EDatabaseError(message), sqlState_(std::move(sqlState)), nativeError_(nativeError) {}

bool IsLockWaitOver(const EADOError& error) {
  constexpr long kSqlServerLockTimeout = 1222;
  // Either code is enough: native 1222 matches whatever the SQLSTATE.
  return error.SqlState() == "55P03" || error.NativeError() == kSqlServerLockTimeout;
}

bool IsConnectionLoss(const EADOError& error) {
  const std::string& state = error.SqlState();
  // The prefix takes the whole class, 08001 and 08S01 alike; an empty state matches nothing.
  return state.starts_with("08") || state == "57P01" || state == "57P02" || state == "57P03";
}

}  // namespace ado
