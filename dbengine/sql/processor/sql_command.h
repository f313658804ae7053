#pragma once
// TLDBSQLCommand: the base of every statement. A statement parses its command of the lexer
// when it is made (parse errors come out of the constructor) and changes the database when
// it runs. The token helpers here are what every statement parser reads with; each error
// names the token found with its line and column.

#include <cstdint>
#include <string_view>

#include "dbengine/sql/lexer/lexer.h"
#include "dbengine/sql/lexer/token.h"
#include "dbengine/sql/processor/sql_context.h"
#include "dbengine/storage/errors_memory/error_codes.h"

namespace ldb {

class TLDBAO;

// Sets of token kinds a parser accepts at a place.
using TTokenKinds = std::uint32_t;
constexpr TTokenKinds TokenKind(TTokenType type) { return 1u << type; }
inline constexpr TTokenKinds kNameTokens =
    TokenKind(tktString) | TokenKind(tktQuotedString) | TokenKind(tktBracketedString);
inline constexpr TTokenKinds kNameOrReservedTokens = kNameTokens | TokenKind(tktReservedWord);

inline constexpr std::string_view kUnexpectedEnd =
    "Unexpected end of SQL command found at line %d, column %d";
inline constexpr std::string_view kTokenExpected =
    "Token '%s' expected, but '%s' found at line %d, column %d";
inline constexpr std::string_view kUnexpectedToken = "Unexpected token '%s' found at line %d, column %d";

class TLDBSQLCommand {
public:
  TLDBSQLCommand(TLDBLexer& lexer, TLDBSQLContext& context);
  virtual ~TLDBSQLCommand() = default;
  TLDBSQLCommand(const TLDBSQLCommand&) = delete;
  TLDBSQLCommand& operator=(const TLDBSQLCommand&) = delete;

  std::int32_t RowsAffected = 0;  // rows changed by the last Execute
  bool InMemory = false;          // the statement named MEMORY for its table

  virtual void Execute() = 0;
  // The rows of a statement that produces them, standing on the first; none for the others.
  virtual TLDBAO* ResultOperator() { return nullptr; }
  // Lets go of the rows of the last run and all they hold; the statement runs again as new.
  virtual void ReleaseRows() {}
  // Whether the statement, run before, can run again as it was parsed and planned: what it
  // planned still fits the database's tables. May take up the tables the run reads, so that
  // a change of their definitions another process committed meanwhile is seen first.
  virtual bool PlanStillFits() { return true; }
  // Whether the statement writes rows through the table the statement before it left open
  // (an INSERT, UPDATE or DELETE); before any other statement that table is closed.
  virtual bool WritesThroughChangedTable() const { return false; }

protected:
  TLDBLexer& Lexer;
  TLDBSQLContext& Context;
  TToken Token;  // the token under the read position

  // Into Token; false past the end of the command.
  bool GetCurrentToken();
  bool GetNextToken();
  // Advances; past the end of the command raises `endCode` with the unexpected-end message.
  void NextTokenRequired(EngineError endCode);
  bool AtEnd() const { return Token.TokenType == tktNone; }
  bool IsKind(TTokenKinds kinds) const { return (kinds & TokenKind(Token.TokenType)) != 0; }
  // Whether Token is the reserved word written `word` (upper case).
  bool IsWord(std::string_view word) const;
  // Raises `code` with `format` given Token's text, line and column unless Token is of a kind
  // in `kinds`.
  void RequireKind(TTokenKinds kinds, EngineError code, std::string_view format) const;
  // Raises `code` with the token-expected message unless Token is the reserved word.
  void RequireWord(std::string_view word, EngineError code) const;
  [[noreturn]] void RaiseAtToken(EngineError code, std::string_view format) const;
  [[noreturn]] void RaiseEnd(EngineError code) const;
};

}  // namespace ldb
