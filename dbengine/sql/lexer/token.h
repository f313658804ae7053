#pragma once
// The tokens of one SQL request: the lexer produces them, the statement and expression
// parsers read them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/lexer/reserved_words.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

enum TTokenType : std::uint8_t {
  tktNone = 0,  // no token: the end of the command was passed
  tktString = 1,  // a word: a name, an operator or any other run of characters
  tktQuotedString = 2,
  tktBracketedString = 3,  // a name in square brackets
  tktInt = 4,
  tktFloat = 5,
  tktReservedWord = 6,
  tktParameter = 7,
  tktLeftParenthesis = 8,
  tktRightParenthesis = 9,
  tktComma = 10,
  tktDot = 11,
};

// The value a parameter marker stands for. A request run again with new values of the same
// types gets them here, each time with a new generation, so that the expressions built from
// the marker take them up.
struct TLDBParamValue {
  TLDBVariant Value;
  std::uint32_t Generation = 0;
};

struct TToken {
  TTokenType TokenType = tktNone;
  std::uint16_t ReservedWord = kNoReservedWord;
  // The characters as written; quoted and bracketed tokens without their quotes; a
  // parameter's name for parameters.
  std::string Text;
  // A parameter token's value (a copy of the parameter's); null for other tokens. Shared so
  // that copies of a token stay cheap; the lexer's commands keep it alive.
  std::shared_ptr<const TLDBParamValue> ParamValue;
  std::int32_t Line = 0;  // of the first character, from 1
  std::int32_t Column = 0;
};

// Added to an error met at a reserved word, where a column of that name may have been
// meant: such a name is written in brackets. Empty for any other token.
inline std::string ReservedWordNote(const TToken& token) {
  if (token.TokenType != tktReservedWord) return {};
  return " ('" + token.Text + "' is a reserved word: a column of that name is written [" + token.Text + "])";
}

struct TSQLCommand {
  std::vector<TToken> Tokens;
  std::int32_t TokenCount() const { return static_cast<std::int32_t>(Tokens.size()); }
  std::int32_t CurrentToken = 0;
};

// True when the token is a reserved word at `word`, or any reserved word when `word` is
// kNoReservedWord.
inline bool IsReservedWord(const TToken& token, std::uint16_t word) {
  return token.TokenType == tktReservedWord &&
         (token.ReservedWord == word || word == kNoReservedWord);
}

}  // namespace ldb
