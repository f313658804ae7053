#include "dbengine/sql/statements/sql_union.h"

#include "dbengine/sql/operators/ao_union.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

TLDBSQLUnion::TLDBSQLUnion(TLDBLexer& lexer, TLDBSQLContext& context) : TLDBSQLCursorCommand(lexer, context) {
  GetCurrentToken();
  Root = ParseExpression();
  GetCurrentToken();
  ParseOrderBy();
}

std::unique_ptr<TLDBQueryExprNode> TLDBSQLUnion::ParseExpression() {
  std::unique_ptr<TLDBQueryExprNode> node = ParseTerm();
  for (;;) {
    GetCurrentToken();
    if (IsWord("UNION"))
      node = ParseSetOperation(std::move(node), TLDBQueryExprNode::qoUnion, false);
    else if (IsWord("EXCEPT") || IsWord("MINUS"))
      node = ParseSetOperation(std::move(node), TLDBQueryExprNode::qoExcept, false);
    else
      return node;
  }
}

std::unique_ptr<TLDBQueryExprNode> TLDBSQLUnion::ParseTerm() {
  std::unique_ptr<TLDBQueryExprNode> node = ParseOperand();
  for (;;) {
    GetCurrentToken();
    if (!IsWord("INTERSECT")) return node;
    node = ParseSetOperation(std::move(node), TLDBQueryExprNode::qoIntersect, true);
  }
}

std::unique_ptr<TLDBQueryExprNode> TLDBSQLUnion::ParseSetOperation(std::unique_ptr<TLDBQueryExprNode> left,
                                                                   TLDBQueryExprNode::TOperation operation,
                                                                   bool term) {
  auto node = std::make_unique<TLDBQueryExprNode>();
  node->Operation = operation;
  node->Left = std::move(left);
  GetNextToken();
  if (IsWord("ALL")) {
    node->All = true;
    GetNextToken();
  }
  if (IsWord("CORRESPONDING")) {
    node->Corresponding = true;
    GetNextToken();
    if (IsWord("BY")) {
      GetNextToken();
      if (Token.TokenType != tktLeftParenthesis)
        throw ELDBException::CreateFmt(30193, kTokenExpected, "(", Token.Text, Token.Line, Token.Column);
      do {
        GetNextToken();
        RequireKind(kNameTokens, 10408, "Field name expected, but '%s' found at line %d, column %d");
        node->CorrespondingFields.push_back(Token.Text);
        GetNextToken();
      } while (Token.TokenType == tktComma);
      if (Token.TokenType == tktRightParenthesis) GetNextToken();
    }
  }
  node->Right = term ? ParseOperand() : ParseTerm();
  return node;
}

std::unique_ptr<TLDBQueryExprNode> TLDBSQLUnion::ParseOperand() {
  if (Token.TokenType == tktLeftParenthesis) {
    GetNextToken();
    std::unique_ptr<TLDBQueryExprNode> inner = ParseExpression();
    GetCurrentToken();
    if (Token.TokenType == tktRightParenthesis) GetNextToken();
    return inner;
  }
  if (!IsWord("SELECT"))
    throw ELDBException::CreateFmt(30194, kTokenExpected, "SELECT", Token.Text, Token.Line, Token.Column);
  auto leaf = std::make_unique<TLDBQueryExprNode>();
  leaf->Select = std::make_unique<TLDBSQLSelect>(Lexer, Context);
  return leaf;
}

std::unique_ptr<TLDBAO> TLDBSQLUnion::BuildOperatorTree() {
  std::unique_ptr<TLDBAO> root = Build(*Root);
  ApplyOrderBy(*root);
  return root;
}

std::unique_ptr<TLDBAO> TLDBSQLUnion::Build(TLDBQueryExprNode& node) {
  if (node.Operation == TLDBQueryExprNode::qoLeaf) return node.Select->BuildOperatorTree();
  for (TLDBQueryExprNode* operand : {node.Left.get(), node.Right.get()})
    if (operand->Select) operand->Select->OwnRows = true;
  std::unique_ptr<TLDBAO> left = Build(*node.Left);
  std::unique_ptr<TLDBAO> right = Build(*node.Right);
  TLDBFields byNames;
  for (const std::string& name : node.CorrespondingFields) byNames.emplace_back().FieldName = name;
  const TLDBSetKind kind = node.Operation == TLDBQueryExprNode::qoUnion   ? skUnion
                           : node.Operation == TLDBQueryExprNode::qoExcept ? skExcept
                                                                            : skIntersect;
  return std::make_unique<TLDBAOUnion>(std::move(left), std::move(right), kind, !node.All, node.Corresponding,
                                       byNames.empty() ? nullptr : &byNames, nullptr, nullptr);
}

}  // namespace ldb
