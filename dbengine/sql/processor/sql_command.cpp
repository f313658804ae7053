/*
 * Gives statement parsers one current token, which is advanced from the lexer, tested and quoted
 * in errors. The checks leave the token in place, so a parser advances after them itself. An error
 * takes its text, line and column from the token held at that moment, so it must be raised before
 * reading on.
 */
#include "dbengine/sql/processor/sql_command.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBSQLCommand::TLDBSQLCommand(TLDBLexer& lexer, TLDBSQLContext& context)
    : Lexer(lexer), Context(context) {}

bool TLDBSQLCommand::GetCurrentToken() { return Lexer.GetCurrentToken(Token); }

bool TLDBSQLCommand::GetNextToken() { return Lexer.GetNextToken(Token); }

void TLDBSQLCommand::NextTokenRequired(EngineError endCode) {
  if (!GetNextToken()) RaiseEnd(endCode);
}

bool TLDBSQLCommand::IsWord(std::string_view word) const {
  // The bound is tested before the token's number indexes the table of words.
  return Token.TokenType == tktReservedWord && Token.ReservedWord < kReservedWordCount &&
         SQLReservedWords[Token.ReservedWord] == word;
}

void TLDBSQLCommand::RequireKind(TTokenKinds kinds, EngineError code, std::string_view format) const {
  if (!IsKind(kinds)) RaiseAtToken(code, format);
}

void TLDBSQLCommand::RequireWord(std::string_view word, EngineError code) const {
  if (!IsWord(word))
    throw ELDBException::CreateFmt(code, std::string(kTokenExpected) + "%s", std::string(word), Token.Text,
                                   Token.Line, Token.Column, ReservedWordNote(Token));
}

// `format` must take the text, line and column in that order, as the added "%s" takes the reserved
// word note after them.
void TLDBSQLCommand::RaiseAtToken(EngineError code, std::string_view format) const {
  throw ELDBException::CreateFmt(code, std::string(format) + "%s", Token.Text, Token.Line, Token.Column,
                                 ReservedWordNote(Token));
}

void TLDBSQLCommand::RaiseEnd(EngineError code) const {
  throw ELDBException::CreateFmt(code, kUnexpectedEnd, Token.Line, Token.Column);
}

}  // namespace ldb
