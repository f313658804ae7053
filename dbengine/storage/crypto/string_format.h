#pragma once
// Text encodings of byte strings (hexadecimal, MIME Base 64, UU and XX coding) and the
// registry that finds them by their numeric format identifier.
//
// A format class is represented by its one immutable instance; every operation is a class
// operation, so the instances carry no state. Bytes and texts are both held in std::string.

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ldb {

class EStringFormat : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The plain format: copies bytes to text and back unchanged.
class TStringFormat {
public:
  virtual ~TStringFormat() = default;

  // Decodes a text into bytes.
  virtual std::string FromText(std::string_view value) const;
  // Encodes bytes into a text.
  virtual std::string ToText(std::string_view value) const;
  virtual std::string_view DisplayName() const { return "copy Input to Output"; }
  virtual std::int32_t FormatId() const { return 1; }
  // With `forText` false (bytes before encoding) always true; with true, whether the text may
  // be decoded.
  virtual bool IsValidText(std::string_view value, bool forText) const;

  static const TStringFormat& Class();
};

using TStringFormatClass = const TStringFormat*;

// The format that identifier -1 stands for: MIME Base 64.
inline constexpr std::int32_t DefaultFormatId = 4196;

// Adds format classes to the registry: a class whose identifier is already registered takes
// the place of the registered one, others are appended; null classes and classes with
// identifier -1 are skipped. The registry starts with the library's six formats.
void RegisterFormats(std::initializer_list<TStringFormatClass> formats);
// The first registered class with the identifier (-1 means DefaultFormatId), or null.
TStringFormatClass FindStringFormat(std::int32_t formatId);

// Encodes bytes in the format; empty for empty bytes or format 0. EStringFormat for an
// unregistered format.
std::string BytesToText(std::string_view value, std::int32_t formatId);
// Decodes a text of the format after checking that it is valid; empty for an empty text or
// format 0. EStringFormat for an unregistered format or an invalid text.
std::string TextToBytes(std::string_view value, std::int32_t formatId);

}  // namespace ldb
