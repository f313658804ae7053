#pragma once
// The exception every failure of the ADO layer raises. Errors reported by an
// ODBC driver keep the driver's own message, its SQLSTATE and native code, so
// that the standard error box shows what the database said. It is a
// database error of the dataset model, so callers may catch either.

#include <string>

#include "platform/data/errors.h"

namespace ado {

class EADOError : public data::EDatabaseError {
 public:
  explicit EADOError(const std::string& message, std::string sqlState = {},
                     long nativeError = 0);

  // Five-character SQLSTATE of the first diagnostic; empty for errors of this layer.
  const std::string& SqlState() const { return sqlState_; }
  long NativeError() const { return nativeError_; }

 private:
  std::string sqlState_;
  long nativeError_;
};

// The server could not be reached: the connection was dropped by the server
// or the network (and opening it again failed too), or it could not be
// opened, or the server gave no answer within the connection's bound. A
// transaction the connection was in is lost as a whole: the server rolls it
// back. The message is the driver's.
class EConnectionLost : public EADOError {
 public:
  using EADOError::EADOError;
};

// A statement waited for a row or table that another connection's unfinished
// transaction holds (a station cut off in the middle of a save, say) until
// the lock wait ran out (the server answer wait, ado_connection.h): the
// statement changed nothing, and a transaction it ran in was rolled back
// whole on the server at once, so that it holds nothing while the person at
// the station reads why. The message is the driver's.
class EDataHeld : public EADOError {
 public:
  using EADOError::EADOError;
};

// Whether the driver's error says the statement gave up waiting for a lock:
// PostgreSQL's lock_not_available (55P03), SQL Server's lock time-out (1222).
bool IsLockWaitOver(const EADOError& error);

// Whether the driver's error says the connection is gone or never came up:
// SQLSTATE class 08 (connection exception), or the server ending its
// sessions (PostgreSQL's shutdown and start-up codes 57P01-57P03).
bool IsConnectionLoss(const EADOError& error);

}  // namespace ado
