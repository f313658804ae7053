/*
 * Cuts the whole SQL text into commands and tokens while the lexer is constructed, then serves
 * them by index. The Tokenizer makes one pass, filling commands_ and paramBindings_; an error in
 * the text leaves the constructor as an exception, so no half-read lexer exists. Reading starts
 * before the first command: NextCommand or SetCurrentCommand must select one first, since
 * Current() raises std::out_of_range at index -1. Each command keeps its own read position, so
 * switching between commands loses no place.
 */
#include "dbengine/sql/lexer/lexer.h"

#include <stdexcept>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == '\t' || c == '\r' || c == '\n' || c == ' '; }

// Characters that end an open token and start one of their own.
bool StartsOwnToken(char c) {
  switch (c) {
    case '>': case '<': case '=': case '(': case ')': case ',': case '/': case '*': case ':':
    case '?': case '|': return true;
    default: return false;
  }
}

bool IsOneCharacterOperator(char c) {
  return c == '-' || c == '+' || c == '*' || c == '/' || c == '=';
}

}  // namespace

// One pass over the text, character by character.
class TLDBLexer::Tokenizer {
public:
  struct SourcePoint {
    std::int32_t Line = 1;
    std::int32_t Column = 1;
  };

  Tokenizer(const std::string& text, const TLDBSQLParams* params, std::vector<TSQLCommand>& commands,
            std::vector<TLDBParamBinding>& bindings)
      : text_(text), params_(params), commands_(commands), bindings_(bindings) {}

  // Comment openings are tested before operators, or "--" would become two minus tokens. Quoted
  // text never reaches these tests, because ReadQuoted consumes it whole; a ';' or "--" inside
  // quotes therefore stays text.
  void Run() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == ';') {
        EndCommand();
        Advance();
      } else if (c == '-' && Peek(1) == '-') {
        SkipLineComment();
      } else if (c == '/' && Peek(1) == '*') {
        SkipBlockComment();
      } else if (IsBlank(c)) {
        FinishToken();
        Advance();
      } else if (!tokenOpen_) {
        StartToken();
      } else if (EndsOpenToken(c)) {
        FinishToken();
        StartToken();
      } else {
        AppendToOpenToken(c);
        Advance();
      }
    }
    // The last command needs no ';'. Where no token was started, as between the two signs of ";;",
    // EndCommand adds nothing.
    EndCommand();
  }

private:
  // Answers '\0' past the end, so callers can look ahead without a bounds check.
  char Peek(std::size_t ahead) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }

  // Moves past the character under the position, keeping line and column.
  void Advance() {
    const char c = text_[pos_++];
    previous_ = c;
    if (c == '\n') {
      ++point_.Line;
      // A '\r' moves no column, so a line ending in "\r\n" counts like one ending in "\n".
      point_.Column = 1;
    } else if (c != '\r') {
      ++point_.Column;
    }
  }

  void SkipLineComment() {
    while (pos_ < text_.size() && text_[pos_] != '\n') Advance();
    if (pos_ < text_.size()) Advance();
  }

  void SkipBlockComment() {
    Advance();
    Advance();
    while (pos_ < text_.size() && !(text_[pos_] == '*' && Peek(1) == '/')) Advance();
    if (pos_ < text_.size()) {
      Advance();
      Advance();
    }
  }

  // The reference is good only until the next token or command is added, since the vectors may
  // move their elements.
  TToken& Open() { return commands_.back().Tokens.back(); }

  // Decides by the type of the open token whether c begins a new one. In "1e-5" the '-' follows an
  // 'e' and stays in the number, while "1-5" gives three tokens. A '.' continues a number but
  // splits "t.name" into a word, a dot and a word.
  bool EndsOpenToken(char c) {
    const TTokenType type = Open().TokenType;
    if (StartsOwnToken(c)) return true;
    if (c == '.' && type != tktInt) return true;
    if (type == tktString && (c == '+' || c == '-')) return true;
    if (type == tktInt && (c == '+' || c == '-') && previous_ != 'e' && previous_ != 'E') return true;
    if (type == tktDot && !IsDigit(c)) return true;
    return false;
  }

  void AppendToOpenToken(char c) {
    TToken& token = Open();
    // A sign gets this far in a number only after 'e' or 'E', because EndsOpenToken has split the
    // others off. A letter such as the 'a' of "12a" raises the error.
    if (token.TokenType == tktInt && !IsDigit(c) && c != '.' && c != 'e' && c != 'E' && c != '+' &&
        c != '-')
      throw ELDBException::CreateFmt(EngineError::InvalidNumericSymbol,
                                     "Invalid numeric symbol '%s' at line %d, column %d", std::string(1, c),
                                     point_.Line, point_.Column);
    // For ".5" the dot token turns into a number at the digit; FinishToken then finds the '.' in
    // the text and makes it tktFloat.
    if (token.TokenType == tktDot && IsDigit(c)) token.TokenType = tktInt;
    token.Text += c;
  }

  void StartToken() {
    // A command comes into being with its first token, and the parenthesis depth and quote state
    // start afresh with it.
    if (!commandOpen_) {
      commands_.emplace_back();
      commandOpen_ = true;
      depth_ = 0;
      unterminated_ = false;
    }
    const char c = text_[pos_];
    TToken token;
    token.Line = point_.Line;
    token.Column = point_.Column;
    token.Text = std::string(1, c);
    commands_.back().Tokens.push_back(std::move(token));
    tokenOpen_ = true;
    // Taken after the push_back, which may have moved the tokens.
    TToken& open = Open();
    switch (c) {
      case '\'': case '"': ReadQuoted(tktQuotedString, c); return;
      case '[': ReadQuoted(tktBracketedString, ']'); return;
      case '`': ReadQuoted(tktString, '`'); return;
      case '(':
        open.TokenType = tktLeftParenthesis;
        ++depth_;
        lastLeft_ = point_;
        Advance();
        tokenOpen_ = false;
        return;
      case ')':
        open.TokenType = tktRightParenthesis;
        --depth_;
        lastRight_ = point_;
        Advance();
        tokenOpen_ = false;
        return;
      case ',':
        open.TokenType = tktComma;
        Advance();
        tokenOpen_ = false;
        return;
      case '.': open.TokenType = tktDot; break;
      default: open.TokenType = IsDigit(c) ? tktInt : tktString; break;
    }
    Advance();
    // Looks one character ahead so that "||", "<=", "<>" and ">=" become single tokens. A ':'
    // stays open here, so the parameter name after it is collected into the same token.
    const char next = pos_ < text_.size() ? text_[pos_] : '\0';
    if (IsOneCharacterOperator(c)) {
      FinishToken();
    } else if ((c == '|' && next == '|') || (c == '<' && (next == '=' || next == '>')) ||
               (c == '>' && next == '=')) {
      open.Text += next;
      Advance();
      FinishToken();
    }
  }

  // Reads a whole quoted token; the quotes belong to no token.
  void ReadQuoted(TTokenType type, char closing) {
    TToken& token = Open();
    token.TokenType = type;
    // StartToken has already stored the opening quote as the text, so it is removed here. Because
    // the token is closed at once, FinishToken skips it, and a quoted ":x" is not taken for a
    // parameter either.
    token.Text.clear();
    // A name in brackets or backquotes is never a reserved word, so it is finished as is.
    tokenOpen_ = false;
    quoteStart_ = point_;
    Advance();
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (closing == '`' && c == '\\' && pos_ + 1 < text_.size()) {
        // The backslash is dropped and the next character taken, but a backquote still
        // closes the name unless it is doubled.
        Advance();
        if (text_[pos_] != closing) {
          token.Text += text_[pos_];
          Advance();
        }
      } else if (c == closing) {
        // A doubled closing character stands for one of itself: 'it''s' reads as it's, and [a]]b]
        // as a]b.
        if (Peek(1) == closing) {
          token.Text += closing;
          Advance();
          Advance();
        } else {
          Advance();
          return;
        }
      } else {
        token.Text += c;
        Advance();
      }
    }
    // The end of the text came before the closing quote. EndCommand raises the error, using the
    // place kept in quoteStart_.
    unterminated_ = true;
  }

  // Settles the final type once the whole text is known, since "1" becomes a float only through a
  // later '.' or 'e'. Calling it with no open token does nothing, so Run and EndCommand need not
  // check.
  void FinishToken() {
    if (!tokenOpen_) return;
    tokenOpen_ = false;
    TToken& token = Open();
    if (token.TokenType == tktInt) {
      if (token.Text.find_first_of(".eE") != std::string::npos) token.TokenType = tktFloat;
      return;
    }
    if (token.TokenType != tktString) return;
    if (token.Text[0] == ':' || token.Text[0] == '?') {
      BindParameter(token);
      return;
    }
    // Only the lookup uses upper case; the token keeps its spelling for names and messages.
    // Position 0 is left out by the lower bound.
    const std::uint16_t word = FindReservedWord(text::AsciiUpperCase(token.Text));
    if (word >= 1 && word < kNoReservedWord) {
      token.TokenType = tktReservedWord;
      token.ReservedWord = word;
    }
  }

  void BindParameter(TToken& token) {
    const TLDBSQLParam* param = nullptr;
    std::int32_t position = -1;
    if (token.Text[0] == '?') {
      // The count runs through the whole text and not per command: in "select ?; select ?" the
      // second marker is Param2 and takes the parameter at position 1. A missing list or a marker
      // beyond its end raises ParameterValueNotFound before Items is called.
      ++positionalCount_;
      token.Text = "Param" + std::to_string(positionalCount_);
      if (params_ == nullptr || positionalCount_ > params_->Count()) ThrowParameterNotFound(token.Text);
      position = positionalCount_ - 1;
      param = &params_->Items(position);
    } else {
      token.Text.erase(0, 1);
      if (params_ != nullptr) param = params_->FindParam(token.Text);
      if (param == nullptr) ThrowParameterNotFound(token.Text);
    }
    token.TokenType = tktParameter;
    // Token and binding share this one object, so a value later written through the binding is
    // seen by the token and its copies. A name used twice gets a separate value and binding for
    // each marker.
    auto value = std::make_shared<TLDBParamValue>();
    value->Value = static_cast<const TLDBVariant&>(*param);
    token.ParamValue = value;
    bindings_.push_back(TLDBParamBinding{token.Text, position, std::move(value)});
  }

  [[noreturn]] static void ThrowParameterNotFound(const std::string& name) {
    throw ELDBException::CreateFmt(EngineError::ParameterValueNotFound, "Value for parameter '%s' not found", name);
  }

  void EndCommand() {
    FinishToken();
    if (!commandOpen_) return;
    commandOpen_ = false;
    // Parentheses are checked before quotes, so a text such as ('a) is reported as a missing ')'.
    // Only the balance at the end counts, and the message gives the place of the last parenthesis
    // of that kind.
    if (depth_ > 0)
      throw ELDBException::CreateFmt(EngineError::MissingClosingParenthesis, "Missing symbol ')' at line %d, column %d",
                                     lastLeft_.Line, lastLeft_.Column);
    if (depth_ < 0)
      throw ELDBException::CreateFmt(EngineError::UnexpectedClosingParenthesis,
                                     "Unexpected symbol ')' found at line %d, column %d", lastRight_.Line,
                                     lastRight_.Column);
    if (unterminated_)
      throw ELDBException::CreateFmt(EngineError::UnterminatedString, "Unterminated string at line %d, column %d",
                                     quoteStart_.Line, quoteStart_.Column);
  }

  const std::string& text_;
  const TLDBSQLParams* params_;
  std::vector<TSQLCommand>& commands_;
  std::vector<TLDBParamBinding>& bindings_;
  std::size_t pos_ = 0;
  SourcePoint point_;
  bool tokenOpen_ = false;
  bool commandOpen_ = false;
  bool unterminated_ = false;
  std::int32_t depth_ = 0;
  std::int32_t positionalCount_ = 0;
  char previous_ = '\0';
  SourcePoint lastLeft_, lastRight_, quoteStart_;
};

TLDBLexer::TLDBLexer(std::string sqlText, const TLDBSQLParams* params) : sqlText_(std::move(sqlText)) {
  // The Tokenizer keeps references to the members, so it reads sqlText_ and not the argument,
  // which has been moved from.
  Tokenizer(sqlText_, params, commands_, paramBindings_).Run();
}

bool TLDBLexer::NextCommand() {
  // Moves on even past the last command; reading a token then raises std::out_of_range through
  // Current().
  ++currentCommand_;
  return currentCommand_ < CommandCount();
}

TSQLCommand& TLDBLexer::Current() { return commands_.at(static_cast<std::size_t>(currentCommand_)); }
const TSQLCommand& TLDBLexer::Current() const {
  return commands_.at(static_cast<std::size_t>(currentCommand_));
}

bool TLDBLexer::TokenAt(std::int32_t index, TToken& token) const {
  const TSQLCommand& command = Current();
  if (index < 0 || index >= command.TokenCount()) {
    token.TokenType = tktNone;
    return false;
  }
  token = command.Tokens[static_cast<std::size_t>(index)];
  return true;
}

bool TLDBLexer::GetCurrentToken(TToken& token) const { return TokenAt(Current().CurrentToken, token); }

bool TLDBLexer::LookNextToken(TToken& token) const { return TokenAt(Current().CurrentToken + 1, token); }

bool TLDBLexer::GetNextToken(TToken& token) {
  const bool found = LookNextToken(token);
  // Advancing also at the end keeps the step uniform: a caller can go back by one whether or not a
  // token was found.
  ++Current().CurrentToken;
  return found;
}

std::int32_t TLDBLexer::GetPosition() const { return Current().CurrentToken; }

bool TLDBLexer::SetPosition(std::int32_t index) {
  // Stores the index unchecked; TokenAt does the range check when a token is read.
  Current().CurrentToken = index;
  return index < Current().TokenCount();
}

bool TLDBLexer::SetPositionAndGetToken(std::int32_t index, TToken& token) {
  SetPosition(index);
  return GetCurrentToken(token);
}

void TLDBLexer::AddCommand() {
  commands_.emplace_back();
  // The new command has no tokens and its read position is 0, so GetCurrentToken answers false
  // until AddToken is called.
  currentCommand_ = CommandCount() - 1;
}

void TLDBLexer::AddToken(const TToken& token) {
  TSQLCommand& command = Current();
  command.Tokens.push_back(token);
  command.CurrentToken = command.TokenCount() - 1;
}

}  // namespace ldb
