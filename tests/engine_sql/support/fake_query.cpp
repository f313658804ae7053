/*
 * Answers subqueries from fixed lists of values and gives expression tests an operator made of
 * named fields and one current row. The runner reads only the word after SELECT: it picks the
 * rows, which RunSubquery hands over as a FixedRows cursor, while SkipSubquery moves the lexer
 * past the rest of the text. The cursor counts its reads in the runner's RowReads through a
 * reference, so the runner must outlive the cursors it gives out.
 */
#include "support/fake_query.h"

#include "dbengine/sql/expressions/record_source.h"
#include "dbengine/sql/lexer/lexer.h"
#include "platform/text/ascii_case.h"

namespace ldb::testing_support {
namespace {

class FixedRows : public TLDBSubqueryRows {
public:
  FixedRows(std::vector<TLDBVariant> rows, std::int32_t fieldCount, std::int32_t& reads)
      : rows_(std::move(rows)), fieldCount_(fieldCount), reads_(reads) {}
  std::int32_t FieldCount() const override { return fieldCount_; }
  bool First() override {
    at_ = 0;
    return at_ < rows_.size();
  }
  bool Next() override { return ++at_ < rows_.size(); }
  void ReadFirstField(TLDBVariant& value) override {
    ++reads_;
    value = rows_.at(at_);
  }

private:
  std::vector<TLDBVariant> rows_;
  std::int32_t fieldCount_;
  std::int32_t& reads_;
  std::size_t at_ = 0;
};

}  // namespace

// Moves the lexer on by one token, so the lexer must stand on SELECT when this is called and
// stands on the name afterwards.
std::string FakeQueryRunner::NameAt(TLDBLexer& lexer) {
  TToken token;
  lexer.GetNextToken(token);  // the word after SELECT
  return token.Text;
}

void FakeQueryRunner::SkipSubquery(TLDBLexer& lexer) {
  // To the parenthesis that closes the subquery, or the end of the command.
  TToken token;
  std::int32_t depth = 0;
  while (lexer.GetCurrentToken(token)) {
    if (token.TokenType == tktLeftParenthesis) ++depth;
    // The parenthesis that opened the subquery is already behind the lexer, so its partner takes
    // depth from 0 to -1. For "SELECT (a))" depth runs 1, 0, -1, and the lexer is left on the last
    // parenthesis, not after it.
    if (token.TokenType == tktRightParenthesis && --depth < 0) return;
    lexer.GetNextToken(token);
  }
}

bool FakeQueryRunner::CanResolveSubquery(TLDBLexer& lexer, TLDBExprOperator* outer) {
  return NameAt(lexer) != "outer_a" || outer != nullptr;
}

std::unique_ptr<TLDBSubqueryRows> FakeQueryRunner::RunSubquery(TLDBLexer& lexer, TLDBRecordSource* outerCursor,
                                                               TLDBExprOperator* outerOperator) {
  ++Runs;
  const std::string name = NameAt(lexer);
  std::vector<TLDBVariant> rows;
  if (name == "outer_a") {
    TLDBVariant value;
    // The cursor wins when both are given; without a cursor the operator must be there.
    if (outerCursor != nullptr) {
      const std::int32_t fieldNo = outerCursor->FindField("a");
      const TLDBFieldDef& def = outerCursor->FieldDef(fieldNo);
      value.SetData(outerCursor->CurrentRecordBuffer() + def.MemoryOffset, def.MemoryDataSize, def.BaseType, true);
    } else {
      outerOperator->GetFieldValue(outerOperator->FindField("", "a"), value);
    }
    rows.push_back(value);
  } else {
    rows = Rows.at(name);
  }
  // The field count is only reported: a row still holds one value, whatever FieldCounts says.
  const auto count = FieldCounts.find(name);
  return std::make_unique<FixedRows>(std::move(rows), count == FieldCounts.end() ? 1 : count->second, RowReads);
}

std::int32_t FakeOperator::CountFields(std::string_view tableName, std::string_view fieldName) const {
  std::int32_t count = 0;
  for (const Field& field : Fields)
    if (text::SameText(field.Name, fieldName) && (tableName.empty() || text::SameText(field.Table, tableName)))
      ++count;
  return count;
}

std::int32_t FakeOperator::FindField(std::string_view tableName, std::string_view fieldName) const {
  // An ambiguous name gives -1 just as a missing one does. With fields t.a and u.a, "a" alone
  // counts 2 and gives -1, while "u" and "a" count 1 and give 1.
  if (CountFields(tableName, fieldName) != 1) return -1;
  for (std::size_t i = 0; i < Fields.size(); ++i)
    if (text::SameText(Fields[i].Name, fieldName) && (tableName.empty() || text::SameText(Fields[i].Table, tableName)))
      return static_cast<std::int32_t>(i);
  return -1;
}

TLDBOperatorField FakeOperator::FieldInfo(std::int32_t fieldNo) const {
  return {Fields.at(static_cast<std::size_t>(fieldNo)).Type, 0, 0};
}

void FakeOperator::GetFieldValue(std::int32_t fieldNo, TLDBVariant& value) const {
  value = Row.at(static_cast<std::size_t>(fieldNo));
}

}  // namespace ldb::testing_support
