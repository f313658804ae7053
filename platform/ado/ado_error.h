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

}  // namespace ado
