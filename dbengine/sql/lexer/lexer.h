#pragma once
// TLDBLexer: splits the text of one SQL request into commands (at ";") and each command into
// tokens, once, in the constructor; then serves the tokens to the parsers through a read
// position per command. Comments ("--" to the end of the line, "/*" to "*/") are skipped,
// parameter markers (":name", "?") are replaced by copies of the parameters' values and
// every token keeps its line and column for error messages.
//
// Errors (ELDBException): 30059 "(" not closed, 30060 ")" not opened, 30061 quote not
// closed, 30062 a character that cannot continue a number, 30358 a named parameter the list
// lacks. Text tokenized without a parameter list (filter texts) treats every marker as a
// parameter that is not found (30358); a positional marker past the end of the list raises
// std::out_of_range.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/sql/lexer/sql_params.h"
#include "dbengine/sql/lexer/token.h"

namespace ldb {

// Where a parameter marker of the text takes its value from: the named parameter, or for a
// "?" the parameter at its position (from 0).
struct TLDBParamBinding {
  std::string Name;
  std::int32_t Position = -1;  // -1 for a named marker
  std::shared_ptr<TLDBParamValue> Value;
};

class TLDBLexer {
public:
  TLDBLexer(std::string sqlText, const TLDBSQLParams* params);

  const std::string& SQLText() const { return sqlText_; }
  std::int32_t CommandCount() const { return static_cast<std::int32_t>(commands_.size()); }
  const TSQLCommand& Command(std::int32_t index) const { return commands_.at(static_cast<std::size_t>(index)); }
  std::int32_t CurrentCommand() const { return currentCommand_; }
  // Moves to the next command; false once past the last.
  bool NextCommand();
  // Makes a command current without touching its read position (used to come back to a
  // remembered place).
  void SetCurrentCommand(std::int32_t index) { currentCommand_ = index; }

  // Copies the token under the read position. Past the end only the type becomes tktNone
  // (text, line and column keep what `token` held) and the answer is false.
  bool GetCurrentToken(TToken& token) const;
  // The same for the token after the read position, without moving.
  bool LookNextToken(TToken& token) const;
  // LookNextToken, then advances the read position in any case.
  bool GetNextToken(TToken& token);
  std::int32_t GetPosition() const;
  bool SetPosition(std::int32_t index);
  bool SetPositionAndGetToken(std::int32_t index, TToken& token);

  // A command built by hand: AddCommand makes an empty one current, AddToken appends a copy
  // of a token and moves the read position to it.
  void AddCommand();
  void AddToken(const TToken& token);

  // The text's parameter markers in order, each with the value its tokens share.
  const std::vector<TLDBParamBinding>& ParamBindings() const { return paramBindings_; }

private:
  class Tokenizer;
  TSQLCommand& Current();
  const TSQLCommand& Current() const;
  bool TokenAt(std::int32_t index, TToken& token) const;

  std::string sqlText_;
  std::vector<TSQLCommand> commands_;
  std::vector<TLDBParamBinding> paramBindings_;
  std::int32_t currentCommand_ = -1;
};

}  // namespace ldb
