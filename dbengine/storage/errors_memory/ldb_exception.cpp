/*
 * Builds error messages that end in the native error code. The public constructor and FromFormat
 * both append the code through WithCode and then use the tagged constructor, which stores the
 * finished text as it is, so the code is not added twice.
 */
#include "dbengine/storage/errors_memory/ldb_exception.h"

#include <cstdio>

namespace ldb {
namespace {

constexpr std::string_view kNativeErrorLead = " - Native error: ";

std::string WithCode(std::string text, const char* codeFormat, EngineError error) {
  char digits[16];
  std::snprintf(digits, sizeof digits, codeFormat, static_cast<int>(error));
  text += kNativeErrorLead;
  text += digits;
  return text;
}

}  // namespace

ELDBException::ELDBException(EngineError error, std::string_view message)
    : ELDBException(FormattedTag{}, error, WithCode(std::string(message), "%.5d", error)) {}

ELDBException::ELDBException(FormattedTag, EngineError error, std::string message)
    : std::runtime_error(std::move(message)), error_(error) {}

ELDBException ELDBException::WithNote(std::string_view note) const {
  std::string text = what();
  // The last lead is the error's own, as the message may quote another error's text, code
  // included. "Bad page - Native error: 02011" with the note "t1" becomes "Bad page - t1 - Native
  // error: 02011".
  const std::size_t lead = text.rfind(kNativeErrorLead);
  text.insert(lead == std::string::npos ? text.size() : lead, " - " + std::string(note));
  return ELDBException(FormattedTag{}, error_, std::move(text));
}

ELDBException ELDBException::FromFormat(EngineError error, std::string_view format,
                                        std::span<const LDBFormatArg> args) {
  std::optional<std::string> text = FormatEngineText(format, args);
  if (!text) text = std::string(format) + " Arguments are invalid!";
  return ELDBException(FormattedTag{}, error, WithCode(std::move(*text), "%5d", error));
}

}  // namespace ldb
