#pragma once
// UU and XX coding: lines of up to 45 bytes, each a length character followed by four code
// characters for every started group of three bytes, with no line breaks between lines.

#include "dbengine/storage/crypto/string_format.h"

namespace ldb {

class TStringFormat_UU : public TStringFormat {
public:
  // EStringFormat when a line does not start with a length character of value 0 to 45.
  std::string FromText(std::string_view value) const override;
  std::string ToText(std::string_view value) const override;
  std::string_view DisplayName() const override { return "UU Coding"; }
  std::int32_t FormatId() const override { return 21845; }
  // Every character belongs to the alphabet, every line starts with a length of at most 45,
  // and the last line is complete (whitespace inside a line does not count).
  bool IsValidText(std::string_view value, bool forText) const override;
  // The 64 code characters (by value), then the whitespace the decoder skips.
  virtual std::string_view Alphabet() const;

  static const TStringFormat_UU& Class();
};

class TStringFormat_XX : public TStringFormat_UU {
public:
  std::string_view DisplayName() const override { return "XX Coding"; }
  std::int32_t FormatId() const override { return 22616; }
  std::string_view Alphabet() const override;

  static const TStringFormat_XX& Class();
};

}  // namespace ldb
