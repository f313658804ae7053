/*
 * Parses a query expression into a binary tree whose leaves are SELECT statements and whose inner
 * nodes are set operations, then plans that tree from the leaves up into operators. The
 * constructor does all the parsing, one method per precedence level, and reads ORDER BY last, so
 * that it applies to the combined rows. Execute runs the base command first and then, for a lone
 * SELECT with an INTO target, copies the result into a new table.
 */
#include "dbengine/sql/statements/sql_union.h"

#include "dbengine/sql/operators/ao_union.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {

// Plan.RequestLive and plannedInMemory_ record the context's settings at parse time; PlanStillFits
// later compares them with the current ones.
TLDBSQLUnion::TLDBSQLUnion(TLDBLexer& lexer, TLDBSQLContext& context)
    : TLDBSQLCursorCommand(lexer, context), plannedInMemory_(context.InMemory) {
  Plan.RequestLive = context.RequestLive;
  GetCurrentToken();
  Root = ParseExpression();
  GetCurrentToken();
  ParseOrderBy();
}

// UNION, EXCEPT and MINUS share one level and group from the left: `a EXCEPT b UNION c` is `(a
// EXCEPT b) UNION c`. Their operands are terms, so INTERSECT binds tighter and `a UNION b
// INTERSECT c` is `a UNION (b INTERSECT c)`.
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

// Called on the operator word, with the tree read so far as `left`. `term` tells which level is
// calling.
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
        throw ELDBException::CreateFmt(EngineError::SetOperandParenthesisExpected, kTokenExpected, "(", Token.Text,
                                       Token.Line, Token.Column);
      do {
        GetNextToken();
        RequireKind(kNameTokens, EngineError::FieldNameInListExpected,
                    "Field name expected, but '%s' found at line %d, column %d");
        node->CorrespondingFields.push_back(Token.Text);
        GetNextToken();
      } while (Token.TokenType == tktComma);
      if (Token.TokenType == tktRightParenthesis) GetNextToken();
    }
  }
  // The right operand is read one level tighter than the operator. Reading a whole expression here
  // would make a chain group from the right and change what EXCEPT returns.
  node->Right = term ? ParseOperand() : ParseTerm();
  return node;
}

// Parentheses restart at the loosest level and return the inner node itself, so they shape the
// tree without leaving a node in it.
std::unique_ptr<TLDBQueryExprNode> TLDBSQLUnion::ParseOperand() {
  if (Token.TokenType == tktLeftParenthesis) {
    GetNextToken();
    std::unique_ptr<TLDBQueryExprNode> inner = ParseExpression();
    GetCurrentToken();
    if (Token.TokenType == tktRightParenthesis) GetNextToken();
    return inner;
  }
  if (!IsWord("SELECT"))
    throw ELDBException::CreateFmt(EngineError::SetOperandSelectExpected, kTokenExpected, "SELECT", Token.Text,
                                   Token.Line, Token.Column);
  auto leaf = std::make_unique<TLDBQueryExprNode>();
  leaf->Select = std::make_unique<TLDBSQLSelect>(Lexer, Context);
  return leaf;
}

std::unique_ptr<TLDBAO> TLDBSQLUnion::BuildOperatorTree() {
  std::unique_ptr<TLDBAO> root = Build(*Root, Plan);
  // Ordering goes on the finished root, after all set operations are in place.
  ApplyOrderBy(*root);
  return root;
}

std::unique_ptr<TLDBAO> TLDBSQLUnion::Build(TLDBQueryExprNode& node, const TLDBPlanSettings& plan) {
  if (node.Operation == TLDBQueryExprNode::qoLeaf) {
    node.Select->Plan = plan;
    return node.Select->BuildOperatorTree();
  }
  // Only operands that are SELECTs themselves are marked here. An operand that is another set
  // operation marks its own when Build recurses into it.
  for (TLDBQueryExprNode* operand : {node.Left.get(), node.Right.get()})
    if (operand->Select) operand->Select->OwnRows = true;
  TLDBPlanSettings operandPlan = plan;
  // Operands are planned with RequestLive set whatever the caller asked for; the change is made on
  // a copy, so `plan` stays as it was for the union operator below.
  operandPlan.RequestLive = true;
  std::unique_ptr<TLDBAO> left = Build(*node.Left, operandPlan);
  std::unique_ptr<TLDBAO> right = Build(*node.Right, operandPlan);
  TLDBFields byNames;
  for (const std::string& name : node.CorrespondingFields) byNames.emplace_back().FieldName = name;
  const TLDBSetKind kind = node.Operation == TLDBQueryExprNode::qoUnion   ? skUnion
                           : node.Operation == TLDBQueryExprNode::qoExcept ? skExcept
                                                                            : skIntersect;
  // The operator is told whether to remove duplicates, hence the negated All. A null name list
  // stands for an operation without a BY list.
  return std::make_unique<TLDBAOUnion>(std::move(left), std::move(right), kind, !node.All, node.Corresponding,
                                       byNames.empty() ? nullptr : &byNames, plan.OuterOperator, plan.OuterCursor);
}

bool TLDBSQLUnion::AllConditionsApplied() const { return AllApplied(*Root); }

[[gnu::hot]] bool TLDBSQLUnion::PlanStillFits() {
  return Plan.RequestLive == Context.RequestLive && plannedInMemory_ == Context.InMemory &&
         TLDBSQLCursorCommand::PlanStillFits();
}

// A set operation counts as fully applied only if both sides are; the answers come from the
// SELECTs at the leaves, so they mean something only after planning.
bool TLDBSQLUnion::AllApplied(const TLDBQueryExprNode& node) {
  if (node.Operation == TLDBQueryExprNode::qoLeaf) return node.Select->AllConditionsApplied();
  return AllApplied(*node.Left) && AllApplied(*node.Right);
}

[[gnu::hot]] void TLDBSQLUnion::Execute() {
  TLDBSQLCursorCommand::Execute();
  // The copy needs the result operator, so it follows the base Execute. INTO is acted on only when
  // the root is a single SELECT, parenthesized or not.
  if (Root->Operation == TLDBQueryExprNode::qoLeaf && !Root->Select->IntoTableName.empty())
    CopyRowsInto(*Root->Select);
}

void TLDBSQLUnion::CopyRowsInto(const TLDBSQLSelect& select) {
  TLDBLocalSession& session = select.IntoDatabaseName.empty()
                                  ? Context.SessionFor(select.InMemory)
                                  : Context.SessionForFile(select.IntoDatabaseName, std::string());
  // Creating the table anew would throw away the rows it holds.
  if (session.TableExists(select.IntoTableName))
    throw ELDBException::CreateFmt(EngineError::CannotCreateImportedTable,
                                   "Error importing table. Cannot create table due to error: %s\r\n",
                                   "Table " + select.IntoTableName + " already exists");
  TLDBAO& rows = *ResultOperator();
  TLDBFieldDefs fields;
  for (std::int32_t linkNo : rows.VisibleLinks) {
    const TLDBFieldLink& link = rows.Links[static_cast<std::size_t>(linkNo)];
    std::string name = link.DisplayName.empty() ? link.FieldName : link.DisplayName;
    const std::string base = name;
    // Column names must be unique in the new table. Three result columns called id become id, id_1
    // and id_2: the suffix is always added to `base`, and counting goes on until the name is free.
    for (int counter = 1; fields.FindFieldDef(name); ++counter) name = base + "_" + std::to_string(counter);
    TLDBFieldDef& field = fields.AddFieldDef();
    field.Name = name;
    // A copy of counted values is no counter itself.
    field.SetDataType(BaseTypeToAdvancedType(AdvancedTypeToBaseType(link.DataType)), link.Size);
  }
  fields.CalculateOffsets();
  TLDBEngineTable target(session, select.IntoTableName, false);
  target.Create(fields, TLDBIndexDefs());
  std::vector<TLDBVariant> values(rows.VisibleLinks.size());
  for (rows.First(); !rows.Eof(); rows.Next()) {
    // Values line up with the new table's fields because both follow the order of VisibleLinks.
    for (std::size_t i = 0; i < values.size(); ++i) rows.GetFieldValue(values[i], rows.VisibleLinks[i], false);
    target.Append(values);
  }
  // The copy has run the result to its end, so it is put back on the first row for whoever reads
  // it next.
  rows.First();
}

}  // namespace ldb
