/*
 * Builds a node tree from SQL text, a filter or Locate keys, binds it to a cursor or to operators,
 * and evaluates it by asking the root node. The tree is prepared after each binding or change of
 * record buffer, and already at building when a condition is made with its cursor known. The
 * planning and index methods work on the same tree, taking nodes out and putting them back. They
 * look for single conditions among the operands of a top AND, which is why parsing and joining
 * conditions dissolve nested ANDs into one.
 */
#include "dbengine/sql/expressions/expression.h"

#include <algorithm>

#include "dbengine/sql/expressions/expr_node_boolean.h"
#include "dbengine/sql/expressions/expr_node_comparison.h"
#include "dbengine/sql/expressions/expr_node_const.h"
#include "dbengine/sql/expressions/expr_node_field.h"
#include "dbengine/sql/expressions/expr_operator.h"
#include "dbengine/sql/expressions/expression_parser.h"
#include "dbengine/sql/expressions/query_runner.h"
#include "dbengine/sql/lexer/lexer.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/definitions/scan_search_condition_array.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

bool IsAndNode(const TLDBExprNode* node) {
  return node != nullptr && node->Operator == opAnd && dynamic_cast<const TLDBExprNodeBoolean*>(node) != nullptr;
}

// A comparison passes whatever its operator is, since ServesIndexColumn decides later whether an
// index fits. A null node fails both casts, so an empty expression yields no candidates.
bool IsKeyCandidate(const TLDBExprNode* node) {
  if (dynamic_cast<const TLDBExprNodeComparison*>(node) != nullptr) return true;
  return dynamic_cast<const TLDBExprNodeBoolean*>(node) != nullptr &&
         (node->Operator == opIsNull || node->Operator == opIsNotNull);
}

std::string TrimBlanks(std::string_view text) {
  // Tabs, line breaks and other control characters count as blanks too. The casts keep bytes of
  // 128 and above, as in UTF-8 letters, from turning negative where char is signed and being
  // trimmed.
  std::size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
  return std::string(text.substr(begin, end - begin));
}

void ThrowUnexpectedEnd(EngineError code, const TToken& token) {
  throw ELDBException::CreateFmt(code, "Unexpected end of SQL command found at line %d, column %d", token.Line,
                                 token.Column);
}

}  // namespace

std::vector<std::string> SplitFieldNames(std::string_view text) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < text.size()) {
    // When no semicolon is left, find returns npos and min turns it into the end of the text. For
    // "id; name" the first end is 2, giving "ID"; the second is 8, giving "NAME", and start
    // becomes 9, which ends the loop.
    const std::size_t end = std::min(text.find(';', start), text.size());
    names.push_back(text::AsciiUpperCase(TrimBlanks(text.substr(start, end - start))));
    start = end + 1;
  }
  return names;
}

// ---- building ----

void TLDBExpression::ParseSearchCondition(TLDBQueryRunner* query, TLDBLexer& lexer) {
  Clear();
  Query = query;
  // A reader set beforehand is kept; the query's own one fills in when there is none.
  if (AutoincReader == nullptr && query != nullptr) AutoincReader = query->LastAutoincReader();
  TToken token;
  if (!lexer.GetCurrentToken(token)) ThrowUnexpectedEnd(EngineError::UnexpectedEndOfSearchCondition, token);
  RootNode = TLDBExpressionParser(*this, lexer).SearchCondition();
  FlattenConjunction();
  // Without a cursor the tree stays unprepared here, and BindToCursor or BindToOperators prepares
  // it later.
  if (Cursor != nullptr) Prepare();
}

void TLDBExpression::ParseValueExpression(TLDBQueryRunner* query, TLDBLexer& lexer) {
  Query = query;
  if (query != nullptr) DatabaseName = query->DatabaseName();
  if (AutoincReader == nullptr && query != nullptr) AutoincReader = query->LastAutoincReader();
  TToken token;
  if (!lexer.GetCurrentToken(token)) ThrowUnexpectedEnd(EngineError::UnexpectedEndOfValueExpression, token);
  RootNode = TLDBExpressionParser(*this, lexer).ValueExpression();
}

void TLDBExpression::ParseFilter(TLDBRecordSource* cursor, std::string_view text, bool partialCompare,
                                 bool caseInsensitive) {
  // The cursor and both flags must be set before parsing, because the parser works on this object
  // and field nodes bind to the cursor as they are made.
  Cursor = cursor;
  PartialCompare = partialCompare;
  CaseInsensitive = caseInsensitive;
  TLDBLexer lexer{std::string(text), nullptr};
  if (lexer.CommandCount() == 0) throw ELDBException(EngineError::BlankFilter, "Blank SQL command");
  lexer.NextCommand();
  ParseSearchCondition(nullptr, lexer);
}

void TLDBExpression::BuildLocateCondition(TLDBRecordSource* cursor, std::string_view fieldNames,
                                          const std::vector<data::Variant>& keyValues, bool partialKey,
                                          bool caseInsensitive) {
  Clear();
  // Turned off so that a null key value matches a null field. The comparisons below receive the
  // flag when they are made, and it stays off in this object afterwards.
  StrictNulls = false;
  const std::vector<std::string> names = SplitFieldNames(fieldNames);
  if (names.size() != keyValues.size())
    throw ELDBException::CreateFmt(
        EngineError::KeyValueCountMismatch, "Count of FieldNames (%d) not equal counts of KeyValues (%d)",
        static_cast<std::int32_t>(names.size()), static_cast<std::int32_t>(keyValues.size()));
  std::vector<std::unique_ptr<TLDBExprNode>> comparisons;
  for (std::size_t i = 0; i < names.size(); ++i) {
    TLDBVariant key;
    key.SetAsVariant(keyValues[i]);
    comparisons.push_back(std::make_unique<TLDBExprNodeComparison>(
        opEqual, caseInsensitive, partialKey, StrictNulls, std::make_unique<TLDBExprNodeField>(cursor, "", names[i]),
        std::make_unique<TLDBExprNodeConst>(key)));
  }
  // One name makes its comparison the root; several go under an AND. No names with no values give
  // an AND without operands, which IsEmptyCondition reports as empty.
  if (comparisons.size() == 1) {
    RootNode = std::move(comparisons.front());
  } else {
    auto andNode = std::make_unique<TLDBExprNodeBoolean>(opAnd, false, false);
    for (auto& comparison : comparisons) andNode->AddOperand(std::move(comparison));
    RootNode = std::move(andNode);
  }
  Cursor = cursor;
  Prepare();
}

void TLDBExpression::BuildFieldComparison(TLDBRecordSource* cursor, std::string_view fieldName,
                                          const TLDBVariant& value, std::uint8_t op) {
  Clear();
  StrictNulls = false;
  RootNode = std::make_unique<TLDBExprNodeComparison>(
      op, false, false, StrictNulls, std::make_unique<TLDBExprNodeField>(cursor, "", std::string(fieldName)),
      std::make_unique<TLDBExprNodeConst>(value));
  Cursor = cursor;
  Prepare();
}

// For a AND (b AND c) AND d, the nested node at index 1 is removed and its operands go to the end,
// giving a, d, b, c. The order changes, so code must not rely on an operand's place.
void TLDBExpression::FlattenConjunction() {
  if (!IsAndNode(RootNode.get())) return;
  auto& operands = RootNode->Operands;
  // Operands appended by the walk are walked too, so nested ANDs of any depth dissolve.
  for (std::size_t i = 0; i < operands.size();) {
    if (!IsAndNode(operands[i].get())) {
      ++i;
      continue;
    }
    // The nested node is taken over before the erase, which would otherwise destroy it along with
    // operands still to be moved. The index stays put, because the erase slides the next operand
    // into its place.
    std::unique_ptr<TLDBExprNode> nested = std::move(operands[i]);
    operands.erase(operands.begin() + static_cast<std::ptrdiff_t>(i));
    for (auto& operand : nested->Operands) operands.push_back(std::move(operand));
  }
}

void TLDBExpression::Prepare() {
  if (RootNode) RootNode->Prepare();
}

// ---- binding and evaluation ----

void TLDBExpression::BindToCursor(TLDBRecordSource* cursor, TLDBExprOperator* op, TLDBRecordSource* outerCursor) {
  if (!RootNode) return;
  RootNode->BindToCursor(cursor, op, outerCursor);
  Prepare();
}

void TLDBExpression::BindToOperators(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor) {
  if (!RootNode) return;
  RootNode->BindToOperators(op, outerOp, cursor);
  Prepare();
}

void TLDBExpression::SetRecordBuffer(const std::uint8_t* buffer, std::int32_t kind) {
  if (!RootNode) return;
  RootNode->SetRecordBuffer(buffer, kind);
  Prepare();
}

TLDBVariant* TLDBExpression::GetValue(bool keepNull) {
  if (!RootNode) return nullptr;
  TLDBVariant& value = RootNode->GetValue();
  // The null is overwritten in the very value the root returned, not in a copy, so whoever else
  // looks at that value sees false until the next evaluation.
  if (value.IsNull() && !keepNull) {
    value.Clear(bdtLogical);
    value.SetAsBoolean(false);
  }
  return &value;
}

bool TLDBExpression::GetBooleanValue() {
  TLDBVariant* value = GetValue(false);
  // GetValue(false) has already turned a null result into false, so a null pointer here means that
  // there is no root.
  if (value == nullptr) throw ELDBException(EngineError::BooleanValueIsNull, "Value is Null");
  return value->AsBoolean();
}

void TLDBExpression::ResetAggregates() {
  if (RootNode) RootNode->ResetAggregate();
}

void TLDBExpression::Accumulate() {
  if (RootNode) RootNode->Accumulate();
}

// ---- tree queries and surgery ----

bool TLDBExpression::IsEmptyCondition() const {
  return !RootNode || (dynamic_cast<const TLDBExprNodeBoolean*>(RootNode.get()) && RootNode->OperandCount() == 0);
}

bool TLDBExpression::IsField() const { return RootNode && RootNode->AsField() != nullptr; }

void TLDBExpression::GetFieldName(std::string& tableName, std::string& fieldName) const {
  const auto* field = RootNode ? RootNode->AsField() : nullptr;
  if (field == nullptr) throw ELDBException(EngineError::NodeNotField, "Node is not field");
  tableName = field->TableName;
  fieldName = field->FieldName;
}

void TLDBExpression::ResolveAliases(const std::vector<TLDBAliasItem>& items, std::int32_t highestIndex) {
  if (RootNode) RootNode->ResolveAliases(items, highestIndex);
}

void TLDBExpression::MoveConditionsToOperators(TLDBExprOperator* op, TLDBExprOperator* outerOp,
                                               TLDBRecordSource* outerCursor) {
  if (op == nullptr) return;
  // The children are asked first, so a condition ends up as deep as it can be evaluated. Below an
  // outer join a condition would filter rows before the join fills unmatched ones with nulls,
  // which can change the result; there the join operator itself is the deepest one asked.
  if (!op->IsOuterJoin()) {
    MoveConditionsToOperators(op->LeftChild(), outerOp, outerCursor);
    MoveConditionsToOperators(op->RightChild(), outerOp, outerCursor);
  }
  if (!RootNode) return;
  auto moved = std::make_unique<TLDBExpression>();
  if (IsAndNode(RootNode.get())) {
    // The operands to move are collected first, because ReleaseOperand changes the list that the
    // loop walks.
    std::vector<TLDBExprNode*> taken;
    for (auto& operand : RootNode->Operands)
      if (operand->CanResolveIn(op, outerOp, outerCursor)) taken.push_back(operand.get());
    for (TLDBExprNode* operand : taken) moved->AndWith(RootNode->ReleaseOperand(operand));
  } else if (RootNode->CanResolveIn(op, outerOp, outerCursor)) {
    // A root that is not an AND cannot be split, so it moves as a whole or stays.
    moved->RootNode = std::move(RootNode);
  }
  if (moved->RootNode) op->AddCondition(std::move(moved));
  if (RootNode && RootNode->OperandCount() == 0) RootNode.reset();
}

std::int32_t TLDBExpression::ExtractJoinFields(TLDBExprOperator* left, TLDBExprOperator* right,
                                               std::vector<std::pair<std::string, std::string>>& leftFields,
                                               std::vector<std::pair<std::string, std::string>>& rightFields) {
  const auto addPair = [&](TLDBExprNode* comparison) {
    // The casts are unchecked and rely on IsEquiJoin having accepted the comparison, with a field
    // on each side. Both lists grow together, so entry i of one joins with entry i of the other.
    const auto* first = static_cast<const TLDBExprNodeField*>(comparison->Operand(0));
    const auto* second = static_cast<const TLDBExprNodeField*>(comparison->Operand(1));
    leftFields.emplace_back(first->TableName, first->FieldName);
    rightFields.emplace_back(second->TableName, second->FieldName);
  };
  if (IsAndNode(RootNode.get())) {
    std::vector<TLDBExprNode*> found;
    for (auto& operand : RootNode->Operands)
      if (operand->IsEquiJoin(left, right)) {
        addPair(operand.get());
        found.push_back(operand.get());
      }
    // The names have been copied, so the released comparison can be destroyed here. From "a.id =
    // b.id AND a.x > 3" one pair is taken, 1 is returned, and the AND stays with its one remaining
    // operand.
    for (TLDBExprNode* operand : found) RootNode->ReleaseOperand(operand);
    if (RootNode->OperandCount() == 0) RootNode.reset();
    return static_cast<std::int32_t>(found.size());
  }
  if (RootNode && RootNode->Operator == opEqual && RootNode->IsEquiJoin(left, right)) {
    addPair(RootNode.get());
    RootNode.reset();
    return 1;
  }
  return 0;
}

// ---- index scans ----

template <class Visit>
void TLDBExpression::ForEachKeyCandidate(TLDBExprNode* node, const TLDBIndexDefs& indexDefs, std::int32_t sessionID,
                                         Visit&& visit) {
  if (IsKeyCandidate(node)) {
    // A candidate must serve column 0 with no condition made before it. A comparison that can lead
    // several indexes is visited once for each of them.
    for (const auto& indexDef : indexDefs)
      if (node->ServesIndexColumn(0, ScanConditionKind::None, sessionID, *indexDef)) visit(node, *indexDef);
  } else if (IsAndNode(node)) {
    // Only an AND is descended into: a comparison under an OR need not hold for a matching row, so
    // it cannot limit a scan by itself.
    for (auto& operand : node->Operands) ForEachKeyCandidate(operand.get(), indexDefs, sessionID, visit);
  }
}

std::vector<TLDBKeyCandidate> TLDBExpression::KeyCandidates(const TLDBIndexDefs& indexDefs,
                                                            std::int32_t sessionID) const {
  std::vector<TLDBKeyCandidate> found;
  ForEachKeyCandidate(RootNode.get(), indexDefs, sessionID, [&](TLDBExprNode* node, const TLDBIndexDef& indexDef) {
    found.push_back({node, indexDef.ObjectID});
  });
  return found;
}

void TLDBExpression::FillScanConditions(std::vector<TLDBKeyCandidate>& candidates, const TLDBIndexDefs& indexDefs,
                                        TLDBScanSearchConditionArray& conditions) {
  for (TLDBKeyCandidate& candidate : candidates) {
    const TLDBIndexDef* indexDef = indexDefs.FindByID(candidate.IndexID);
    // The index is looked up by its id at each search, so a candidate whose index is no longer
    // listed is passed over instead of using a stale definition.
    candidate.Made = indexDef != nullptr && candidate.Node->MakeScanCondition(*candidate.Condition, *indexDef, this);
    // The refills belong to the condition made before; RefillScanConditions finds new ones when it
    // first needs them.
    candidate.Refills.clear();
    if (candidate.Made) conditions.Lend(*candidate.Condition);
  }
}

namespace {

// Finds how each column of the candidate's condition takes a run's value; false when one
// cannot.
bool FindRefills(TLDBKeyCandidate& candidate) {
  // The candidate leads the key; each further column came from the comparison the condition
  // recorded for it.
  const TLDBScanSearchCondition& condition = *candidate.Condition;
  const auto columns = static_cast<std::size_t>(condition.KeyFieldCount);
  candidate.Refills.clear();
  // A key of one column needs just the candidate itself. A longer one needs a recorded node for
  // each column: with two columns, column 0 is refilled from the candidate and column 1 from
  // DetachedNodes[1].
  if (columns > 1 && condition.DetachedNodes.size() != columns) return false;
  for (std::size_t column = 0; column < columns; ++column) {
    TLDBExprNode* source = column == 0 ? candidate.Node : condition.DetachedNodes[column].Node;
    const std::optional<TLDBKeyColumnRefill> refill = source->KeyColumnRefill();
    if (!refill) {
      candidate.Refills.clear();
      return false;
    }
    candidate.Refills.push_back(*refill);
  }
  return true;
}

}  // namespace

[[gnu::hot]] bool TLDBExpression::RefillScanConditions(std::vector<TLDBKeyCandidate>& candidates,
                                          const TLDBIndexDefs& indexDefs) {
  for (TLDBKeyCandidate& candidate : candidates) {
    TLDBScanSearchCondition& condition = *candidate.Condition;
    if (!candidate.Made) {
      const TLDBIndexDef* indexDef = indexDefs.FindByID(candidate.IndexID);
      // This condition was not lent to the search, so if it can be made now, the search has to be
      // set up again with FillScanConditions. If it still cannot, the candidate goes on sitting
      // out.
      if (indexDef != nullptr && candidate.Node->MakeScanCondition(condition, *indexDef, this)) return false;
      continue;
    }
    // The sizes differ at the first run after the condition was made, because FillScanConditions
    // emptied the refills. Later runs find them equal and skip the search for them.
    if (candidate.Refills.size() != static_cast<std::size_t>(condition.KeyFieldCount) && !FindRefills(candidate))
      return false;
    // Values are written straight into the key the search already uses. A false return can leave
    // earlier columns or candidates with new values, so after it the conditions must be filled
    // again before use.
    for (const TLDBKeyColumnRefill& refill : candidate.Refills)
      if (!refill.Into(condition.Key())) return false;
  }
  return true;
}

void TLDBExpression::FillScanConditions(const TLDBIndexDefs& indexDefs, TLDBScanSearchConditionArray& conditions,
                                        std::int32_t sessionID) {
  ForEachKeyCandidate(RootNode.get(), indexDefs, sessionID, [&](TLDBExprNode* node, const TLDBIndexDef& indexDef) {
    auto condition = std::make_unique<TLDBScanSearchCondition>();  // frees its key also when a step fails
    // Adopt hands the condition over to the array, unlike Lend in the overload above, where the
    // candidate goes on owning it.
    if (node->MakeScanCondition(*condition, indexDef, this)) conditions.Adopt(std::move(condition));
  });
}

bool TLDBExpression::ExtendFrom(TLDBExprNode* node, TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef) {
  if (IsKeyCandidate(node)) {
    // KeyFieldCount is both the number of columns covered and the number of the next one. On an
    // index over (a, b) with a covered it is 1, so this node is asked about column 1; at 2 the key
    // is full. The first node that fits ends the walk, so a call extends the condition by one node
    // at most.
    if (condition.KeyFieldCount >= indexDef.GetColumnCount() ||
        !node->CanUseIndex(condition.KeyFieldCount, condition.Kind, -1, indexDef))
      return false;
    node->ExtendScanCondition(condition, indexDef, this);
    return true;
  }
  if (IsAndNode(node))
    for (auto& operand : node->Operands)
      if (ExtendFrom(operand.get(), condition, indexDef)) return true;
  return false;
}

bool TLDBExpression::CanUseIndex(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef) {
  return RootNode && ExtendFrom(RootNode.get(), condition, indexDef);
}

void TLDBExpression::RemoveScanConditions(const TLDBScanSearchConditionArray& conditions, std::int32_t first,
                                          std::int32_t second) {
  conditions.ForEachCoveredNode(first, second, [this](const DetachedNode& detached) {
    // The conditions may also cover nodes taken from other expressions, and those are left to
    // their owners.
    if (detached.DetachedFrom != this) return;
    if (RootNode.get() == detached.Node) {
      (void)RootNode.release();  // the scan holds it until AddCondition
      return;
    }
    // The inner release drops the node from the tree and the outer one gives up ownership without
    // destroying it, as the scan still points to it. A null result means the node was not among
    // the root's operands.
    if (!RootNode || !RootNode->ReleaseOperand(detached.Node).release())
      throw ELDBException(EngineError::InvalidIndexNo, "Invalid index No (IndexOf)");
  });
}

void TLDBExpression::AndWith(std::unique_ptr<TLDBExprNode> condition) {
  if (!condition) return;
  if (!RootNode) {
    RootNode = std::move(condition);
    return;
  }
  // With a = 1 as the root and b = 2 added, the root is first wrapped, giving AND(a = 1, b = 2).
  if (!IsAndNode(RootNode.get())) {
    auto both = std::make_unique<TLDBExprNodeBoolean>(opAnd, false, false);
    both->AddOperand(std::move(RootNode));
    RootNode = std::move(both);
  }
  RootNode->AddOperand(std::move(condition));
  // The added condition may itself be an AND, whose operands have to move up to the top level.
  FlattenConjunction();
}

void TLDBExpression::AddCondition(TLDBExprNode* node) {
  // Takes ownership of the raw pointer. For a node that RemoveScanConditions took out, an empty
  // root means the node was the root itself; otherwise the AND it came from is still there, even
  // if it has no operands left.
  if (!RootNode)
    RootNode.reset(node);
  else
    RootNode->AddOperand(std::unique_ptr<TLDBExprNode>(node));
}

}  // namespace ldb
