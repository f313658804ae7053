#pragma once
// The one exception class of the embedded engine: a message that already ends with its
// native error code, and the code itself for the few callers that test it.

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dbengine/storage/errors_memory/ldb_format.h"

namespace ldb {

class ELDBException : public std::runtime_error {
public:
  // The message is `message` followed by " - Native error: " and the code with at least
  // five digits, zero-filled (02011).
  ELDBException(std::int32_t nativeError, std::string_view message);

  // The message is `format` applied to `args`, or, when they do not fit, the format followed
  // by " Arguments are invalid!"; then " - Native error: " and the code right-aligned in five
  // characters, blank-filled ("  2011"). Building it never fails because of its arguments.
  template <class... Args>
  static ELDBException CreateFmt(std::int32_t nativeError, std::string_view format,
                                 const Args&... args) {
    const std::array<LDBFormatArg, sizeof...(Args)> list{LDBFormatArg(args)...};
    return FromFormat(nativeError, format, list);
  }

  std::int32_t NativeError() const noexcept { return nativeError_; }
  // The same error with " - " and `note` after its text, before its code.
  ELDBException WithNote(std::string_view note) const;
  std::string Message() const { return what(); }

private:
  struct FormattedTag {};
  ELDBException(FormattedTag, std::int32_t nativeError, std::string message);
  static ELDBException FromFormat(std::int32_t nativeError, std::string_view format,
                                  std::span<const LDBFormatArg> args);

  std::int32_t nativeError_;
};

// The engine's convention for a routine that guards a platform step: an ELDBException passes
// on unchanged, any other failure becomes an ELDBException with the routine's own code and
// a format whose one "%s" receives the failure's message ("GetMem error: %s").
template <class Step>
decltype(auto) GuardPlatformStep(std::int32_t nativeError, std::string_view format, Step&& step) {
  try {
    return step();
  } catch (const ELDBException&) {
    throw;
  } catch (const std::exception& e) {
    throw ELDBException::CreateFmt(nativeError, format, e.what());
  }
}

}  // namespace ldb
