#pragma once
// ELDBEngineError: a record operation that the engine refused (adding, updating or deleting
// a record, a lock it could not get). It keeps the engine's result code and its text; the
// message is "Duzevaza Engine Error # " followed by the code, a blank and the text.

#include <cstdint>
#include <string>

#include "platform/data/errors.h"

namespace ldb {

class ELDBEngineError : public data::EDatabaseError {
 public:
  ELDBEngineError(std::int32_t errorCode, std::string errorText);

  std::int32_t ErrorCode() const { return errorCode_; }
  const std::string& ErrorText() const { return errorText_; }

  // The text of a result code of the cursor's record operations; -8 carries the message of
  // the failure the cursor caught, which it passes as `caughtMessage`.
  static std::string TextOf(std::int32_t errorCode, const std::string& caughtMessage);

 private:
  std::int32_t errorCode_;
  std::string errorText_;
};

}  // namespace ldb
