/*
 * Turns a filter text into a tree of conditions and evaluates that tree against the current
 * record. The parser works by recursive descent with one token of lookahead: each parsing method
 * starts at the current token and leaves the first token after its part. Comparisons form the
 * leaves, and the logical nodes own and combine them. The tree keeps field names instead of field
 * pointers, so it does not depend on the fields of one opening, and an unknown name shows up when
 * a record is tested, not during parsing.
 */
#include "platform/data/filter_expression.h"

#include <cctype>
#include <vector>

#include "platform/data/errors.h"
#include "platform/text/ascii_case.h"

namespace data {
namespace {

enum class CompareOp { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };

// Here order is a three-way comparison result of which the sign alone counts.
bool Holds(CompareOp op, int order) {
  switch (op) {
    case CompareOp::Equal: return order == 0;
    case CompareOp::NotEqual: return order != 0;
    case CompareOp::Less: return order < 0;
    case CompareOp::LessEqual: return order <= 0;
    case CompareOp::Greater: return order > 0;
    case CompareOp::GreaterEqual: return order >= 0;
  }
  return false;
}

template <typename T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// One test of a field against a constant. The result is plain true or false, without SQL's third
// state: for a null field both A = 5 and A <> 5 are false, and therefore NOT A = 5 is true.
class Comparison : public TFilterExpression {
 public:
  Comparison(std::string fieldName, CompareOp op, Variant constant)
      : fieldName_(std::move(fieldName)), op_(op), constant_(std::move(constant)) {}

  bool Evaluate(const TDataSet& dataSet, TFilterOptions options) const override {
    const TField& field = *dataSet.FieldByName(fieldName_);
    // NULL can be tested with = and <>; an ordering such as A < NULL holds for no record.
    if (constant_.IsNull()) {
      if (op_ == CompareOp::Equal) return field.IsNull();
      if (op_ == CompareOp::NotEqual) return !field.IsNull();
      return false;
    }
    if (field.IsNull()) return false;
    TFieldType type = field.DataType();
    // Numbers and dates compare by value where the constant can be read that way: 10 > '9' holds,
    // although as texts '10' sorts before '9'. A constant that cannot be read so falls through to
    // the text comparison.
    if (IsIntegerFieldType(type) || IsFloatFieldType(type) || IsDateTimeFieldType(type)) {
      double wanted = 0;
      if (ConstantAsNumber(type, wanted)) return Holds(op_, Order(field.AsFloat(), wanted));
    }
    return CompareTexts(field.AsString(), options);
  }

 private:
  bool ConstantAsNumber(TFieldType type, double& result) const {
    // A number against a date or time field is taken as a day count, so 0.5 matches noon in a time
    // field.
    if (constant_.IsNumeric()) {
      result = constant_.AsFloat();
      return true;
    }
    std::string text = constant_.AsString();
    if (IsDateTimeFieldType(type)) return TryTextToDateTime(text, result);
    return TryTextToFloat(text, result);
  }

  bool CompareTexts(const std::string& value, TFilterOptions options) const {
    bool ignoreCase = options.Contains(foCaseInsensitive);
    std::string wanted = constant_.AsString();
    // A trailing star asks for a prefix match: = 'AB*' accepts ABC, and <> 'AB*' rejects it. With
    // the ordering operators, or under foNoPartialCompare, the star is an ordinary character.
    bool prefix = constant_.Type() == TVarType::varString && !wanted.empty() &&
                  wanted.back() == '*' && !options.Contains(foNoPartialCompare) &&
                  (op_ == CompareOp::Equal || op_ == CompareOp::NotEqual);
    if (prefix) {
      wanted.pop_back();
      bool starts = text::StartsWithText(value, wanted, ignoreCase);
      return op_ == CompareOp::Equal ? starts : !starts;
    }
    return Holds(op_, text::CompareText(value, wanted, ignoreCase));
  }

  std::string fieldName_;
  CompareOp op_;
  Variant constant_;
};

class Logical : public TFilterExpression {
 public:
  Logical(bool isAnd, std::unique_ptr<TFilterExpression> left,
          std::unique_ptr<TFilterExpression> right)
      : isAnd_(isAnd), left_(std::move(left)), right_(std::move(right)) {}

  bool Evaluate(const TDataSet& dataSet, TFilterOptions options) const override {
    bool left = left_->Evaluate(dataSet, options);
    // A false left side settles AND and a true one settles OR. The right side is then not
    // evaluated, so an unknown field name there raises nothing for this record.
    if (isAnd_ ? !left : left) return left;
    return right_->Evaluate(dataSet, options);
  }

 private:
  bool isAnd_;
  std::unique_ptr<TFilterExpression> left_;
  std::unique_ptr<TFilterExpression> right_;
};

class Negation : public TFilterExpression {
 public:
  explicit Negation(std::unique_ptr<TFilterExpression> operand) : operand_(std::move(operand)) {}
  bool Evaluate(const TDataSet& dataSet, TFilterOptions options) const override {
    return !operand_->Evaluate(dataSet, options);
  }

 private:
  std::unique_ptr<TFilterExpression> operand_;
};

// The default kind is End, which Advance relies on when the text runs out. For names and quoted
// texts, the brackets or quotes are already removed.
struct Token {
  enum Kind { Name, Text, Number, Operator, Open, Close, End } kind = End;
  std::string text;
};

// filter   := or
// or       := and { OR and }
// and      := unary { AND unary }
// unary    := NOT unary | '(' or ')' | name op constant
// constant := 'text' | "text" | number | NULL
class Parser {
 public:
  // The first token must be loaded before any parsing method runs, since they all look at token_
  // first.
  explicit Parser(const std::string& text) : text_(text) { Advance(); }

  std::unique_ptr<TFilterExpression> ParseFilter() {
    auto result = ParseOr();
    // Leftover tokens are an error, so A = 1 B is refused instead of being read as A = 1. An empty
    // text fails earlier, in ParseUnary.
    if (token_.kind != Token::End) Fail();
    return result;
  }

 private:
  [[noreturn]] void Fail() const {
    throw EDatabaseError("Invalid filter expression: " + text_);
  }

  bool IsKeyword(const char* word) const {
    return token_.kind == Token::Name && text::SameText(token_.text, word);
  }

  // AND binds tighter because the operands of OR come from ParseAnd: A = 1 OR B = 2 AND C = 3
  // groups as A = 1 OR (B = 2 AND C = 3). Equal operators group from the left.
  std::unique_ptr<TFilterExpression> ParseOr() {
    auto left = ParseAnd();
    while (IsKeyword("OR")) {
      Advance();
      left = std::make_unique<Logical>(false, std::move(left), ParseAnd());
    }
    return left;
  }

  std::unique_ptr<TFilterExpression> ParseAnd() {
    auto left = ParseUnary();
    while (IsKeyword("AND")) {
      Advance();
      left = std::make_unique<Logical>(true, std::move(left), ParseUnary());
    }
    return left;
  }

  std::unique_ptr<TFilterExpression> ParseUnary() {
    if (IsKeyword("NOT")) {
      Advance();
      // NOT takes just the next unary, so NOT A = 1 AND B = 2 means (NOT A = 1) AND B = 2.
      return std::make_unique<Negation>(ParseUnary());
    }
    if (token_.kind == Token::Open) {
      Advance();
      auto inner = ParseOr();
      if (token_.kind != Token::Close) Fail();
      Advance();
      return inner;
    }
    if (token_.kind != Token::Name) Fail();
    // The name is copied before Advance, which overwrites token_. The operator and the constant
    // are likewise read before moving on.
    std::string fieldName = token_.text;
    Advance();
    if (token_.kind != Token::Operator) Fail();
    CompareOp op = ReadOperator(token_.text);
    Advance();
    Variant constant = ReadConstant();
    Advance();
    return std::make_unique<Comparison>(std::move(fieldName), op, std::move(constant));
  }

  CompareOp ReadOperator(const std::string& text) const {
    if (text == "=") return CompareOp::Equal;
    if (text == "<>" || text == "!=") return CompareOp::NotEqual;
    if (text == "<") return CompareOp::Less;
    if (text == "<=") return CompareOp::LessEqual;
    if (text == ">") return CompareOp::Greater;
    if (text == ">=") return CompareOp::GreaterEqual;
    Fail();
  }

  Variant ReadConstant() const {
    switch (token_.kind) {
      case Token::Text: return token_.text;
      // The scanner accepts any run of digits and points, so a form like 1.2.3 is left to
      // TextToFloat to judge. Its EConvertError is translated in Parse.
      case Token::Number: return TextToFloat(token_.text);
      case Token::Name:
        if (IsKeyword("NULL")) return Variant();
        Fail();
      default: Fail();
    }
  }

  void Advance() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    // Resetting first makes the end of the text yield End, however often Advance is called there.
    token_ = Token();
    if (pos_ >= text_.size()) return;
    char c = text_[pos_];
    if (c == '(' || c == ')') {
      token_.kind = c == '(' ? Token::Open : Token::Close;
      ++pos_;
    } else if (c == '\'' || c == '"') {
      ReadQuoted(c);
    } else if (c == '[') {
      // Brackets admit names with blanks or operator characters; the name ends at the first
      // closing bracket.
      std::size_t end = text_.find(']', pos_);
      if (end == std::string::npos) Fail();
      token_ = {Token::Name, text_.substr(pos_ + 1, end - pos_ - 1)};
      pos_ = end + 1;
    } else if (std::string("=<>!").find(c) != std::string::npos) {
      // Two characters are taken greedily, so <= is not split into < and =. Pairs such as == also
      // come out as one token, which ReadOperator refuses.
      std::size_t length = pos_ + 1 < text_.size() &&
                                   (text_[pos_ + 1] == '=' || (c == '<' && text_[pos_ + 1] == '>'))
                               ? 2
                               : 1;
      token_ = {Token::Operator, text_.substr(pos_, length)};
      pos_ += length;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
      // The first character is taken unseen, so a minus sign can only lead: 5-3 gives the tokens 5
      // and -3.
      std::size_t start = pos_++;
      while (pos_ < text_.size() &&
             (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.')) {
        ++pos_;
      }
      token_ = {Token::Number, text_.substr(start, pos_ - start)};
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
               static_cast<unsigned char>(c) >= 0x80) {
      // Bytes from 0x80 up count as letters, which keeps multi-byte UTF-8 characters whole in a
      // name. The casts matter because the character tests are undefined for negative char values.
      std::size_t start = pos_;
      while (pos_ < text_.size() &&
             (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' ||
              static_cast<unsigned char>(text_[pos_]) >= 0x80)) {
        ++pos_;
      }
      token_ = {Token::Name, text_.substr(start, pos_ - start)};
    } else {
      Fail();
    }
  }

  // A quoted text; the quote written twice stands for itself.
  void ReadQuoted(char quote) {
    std::string value;
    for (++pos_;; ++pos_) {
      if (pos_ >= text_.size()) Fail();
      if (text_[pos_] == quote) {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == quote) {
          value += quote;
          // This steps over the first quote of the pair and the loop over the second, so 'It''s'
          // reads as It's.
          ++pos_;
          continue;
        }
        ++pos_;
        break;
      }
      value += text_[pos_];
    }
    token_ = {Token::Text, std::move(value)};
  }

  std::string text_;
  std::size_t pos_ = 0;
  Token token_;
};

}  // namespace

std::unique_ptr<TFilterExpression> TFilterExpression::Parse(const std::string& text) {
  try {
    return Parser(text).ParseFilter();
  } catch (const EConvertError&) {
    // Callers thus meet one error class for a bad condition, whether its grammar or a number in it
    // is wrong.
    throw EDatabaseError("Invalid filter expression: " + text);
  }
}

}  // namespace data
