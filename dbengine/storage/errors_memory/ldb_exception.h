#pragma once
// The one exception class of the embedded engine: a message that already ends with its
// native error code, and the code itself, by name and as its number, for the callers that
// test it.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/errors_memory/ldb_format.h"

namespace ldb {

class ELDBException : public std::runtime_error {
public:
  // The message is `message` followed by " - Native error: " and the code with at least
  // five digits, zero-filled (02011).
  ELDBException(EngineError error, std::string_view message);

  // The message is `format` applied to `args`, or, when they do not fit, the format followed
  // by " Arguments are invalid!"; then " - Native error: " and the code right-aligned in five
  // characters, blank-filled ("  2011"). Building it never fails because of its arguments.
  template <class... Args>
  static ELDBException CreateFmt(EngineError error, std::string_view format, const Args&... args) {
    const std::array<LDBFormatArg, sizeof...(Args)> list{LDBFormatArg(args)...};
    return FromFormat(error, format, list);
  }

  EngineError Error() const noexcept { return error_; }
  std::int32_t NativeError() const noexcept { return static_cast<std::int32_t>(error_); }
  // The same error with " - " and `note` after its text, before its code.
  ELDBException WithNote(std::string_view note) const;
  std::string Message() const { return what(); }

private:
  struct FormattedTag {};
  ELDBException(FormattedTag, EngineError error, std::string message);
  static ELDBException FromFormat(EngineError error, std::string_view format, std::span<const LDBFormatArg> args);

  EngineError error_;
};

// The engine's convention for a routine that guards a platform step: an ELDBException passes
// on unchanged, any other failure becomes an ELDBException with the routine's own code and
// a format whose one "%s" receives the failure's message ("GetMem error: %s").
template <class Step>
decltype(auto) GuardPlatformStep(EngineError error, std::string_view format, Step&& step) {
  try {
    return step();
  } catch (const ELDBException&) {
    throw;
  } catch (const std::exception& e) {
    throw ELDBException::CreateFmt(error, format, e.what());
  }
}

}  // namespace ldb
