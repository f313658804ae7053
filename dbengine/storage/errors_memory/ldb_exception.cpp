#include "dbengine/storage/errors_memory/ldb_exception.h"

#include <cstdio>

namespace ldb {
namespace {

constexpr std::string_view kNativeErrorLead = " - Native error: ";

std::string WithCode(std::string text, const char* codeFormat, std::int32_t code) {
  char digits[16];
  std::snprintf(digits, sizeof digits, codeFormat, code);
  text += kNativeErrorLead;
  text += digits;
  return text;
}

}  // namespace

ELDBException::ELDBException(std::int32_t nativeError, std::string_view message)
    : ELDBException(FormattedTag{}, nativeError,
                    WithCode(std::string(message), "%.5d", nativeError)) {}

ELDBException::ELDBException(FormattedTag, std::int32_t nativeError, std::string message)
    : std::runtime_error(std::move(message)), nativeError_(nativeError) {}

ELDBException ELDBException::WithNote(std::string_view note) const {
  std::string text = what();
  const std::size_t lead = text.rfind(kNativeErrorLead);
  text.insert(lead == std::string::npos ? text.size() : lead, " - " + std::string(note));
  return ELDBException(FormattedTag{}, nativeError_, std::move(text));
}

ELDBException ELDBException::FromFormat(std::int32_t nativeError, std::string_view format,
                                        std::span<const LDBFormatArg> args) {
  std::optional<std::string> text = FormatEngineText(format, args);
  if (!text) text = std::string(format) + " Arguments are invalid!";
  return ELDBException(FormattedTag{}, nativeError, WithCode(std::move(*text), "%5d", nativeError));
}

}  // namespace ldb
