#pragma once
// Hexadecimal text in upper and lower case, and MIME Base 64, which shares the hexadecimal
// formats' validity test: a valid text holds only characters of the format's alphabet.

#include "dbengine/storage/crypto/string_format.h"

namespace ldb {

class TStringFormat_HEX : public TStringFormat {
public:
  std::string FromText(std::string_view value) const override;
  std::string ToText(std::string_view value) const override;
  std::string_view DisplayName() const override { return "Hexadecimal"; }
  std::int32_t FormatId() const override { return 16; }
  bool IsValidText(std::string_view value, bool forText) const override;
  // The code characters first, then the characters the validity test accepts and the decoder
  // skips.
  virtual std::string_view Alphabet() const;

  static const TStringFormat_HEX& Class();
};

class TStringFormat_HEXL : public TStringFormat_HEX {
public:
  std::string_view DisplayName() const override { return "Hexadecimal lowercase"; }
  std::int32_t FormatId() const override { return 1016; }
  std::string_view Alphabet() const override;

  static const TStringFormat_HEXL& Class();
};

class TStringFormat_MIME64 : public TStringFormat_HEX {
public:
  // Drops every character that is not one of the 64 code characters or "=", completes the
  // rest with "=" to a multiple of four and decodes it.
  std::string FromText(std::string_view value) const override;
  // Standard Base 64 in one line, padded with "=".
  std::string ToText(std::string_view value) const override;
  std::string_view DisplayName() const override { return "MIME Base 64"; }
  std::int32_t FormatId() const override { return 4196; }
  std::string_view Alphabet() const override;

  static const TStringFormat_MIME64& Class();
};

}  // namespace ldb
