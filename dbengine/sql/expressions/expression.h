#pragma once
// TLDBExpression: the one object through which the engine uses an expression. A search
// condition (WHERE, HAVING, ON, a filter, a check constraint), a value expression (a select
// item, a SET or INSERT value) or a key search (Locate) is built into a node tree, bound to a
// cursor (record source) or to relational operators, and evaluated. It also serves query
// planning (conditions pushed down to operators, equi-join keys) and index scans (key
// conditions from its comparisons, see ScanExpression).
//
// SQL semantics worth knowing: an empty text is a null; comparisons are two-valued (a null
// operand makes them false, "<>" true); AND, OR, NOT, IN, BETWEEN and LIKE carry nulls;
// "=" and LIKE compare case-sensitively, IN lists, BETWEEN and simple CASE ignore case.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/sql/expressions/expr_node.h"
#include "dbengine/storage/definitions/scan_expression.h"
#include "platform/data/variant.h"

namespace ldb {

class TLDBAutoincReader;
class TLDBExprOperator;
class TLDBLexer;
class TLDBQueryRunner;
class TLDBRecordSource;

// A comparison of an expression's AND tree whose form lets it lead a key of an index (by the
// index's object id), whatever value its key has at a run, and the key condition it makes
// again at each search, lent to the search's conditions.
struct TLDBKeyCandidate {
  TLDBExprNode* Node = nullptr;
  std::int32_t IndexID = -1;
  std::unique_ptr<TLDBScanSearchCondition> Condition = std::make_unique<TLDBScanSearchCondition>();
  bool Made = false;  // the last search took the condition: its key's value could be a key then
  // Column by column, how the condition takes each later run's values; found at the first run
  // after the condition was made.
  std::vector<TLDBKeyColumnRefill> Refills{};
};

// Splits "a; b ;c" into trimmed, upper-cased names; an empty item between two semicolons is
// an empty name, a trailing semicolon adds nothing.
std::vector<std::string> SplitFieldNames(std::string_view text);

class TLDBExpression : public ScanExpression {
public:
  TLDBExpression() = default;
  explicit TLDBExpression(std::unique_ptr<TLDBExprNode> root) : RootNode(std::move(root)) {}
  ~TLDBExpression() = default;
  TLDBExpression(const TLDBExpression&) = delete;
  TLDBExpression& operator=(const TLDBExpression&) = delete;

  TLDBRecordSource* Cursor = nullptr;  // field nodes bind to it while parsing; not owned
  TLDBQueryRunner* Query = nullptr;    // runs subqueries; not owned
  TLDBAutoincReader* AutoincReader = nullptr;  // serves LASTAUTOINC; not owned
  std::unique_ptr<TLDBExprNode> RootNode;
  bool CaseInsensitive = false;
  // A string literal ending in "*" makes its comparison a prefix match on the literal.
  bool PartialCompare = false;
  bool StrictNulls = true;  // false for key searches: null equals null
  bool InMemory = false;    // LASTAUTOINC reads the in-memory store unless told otherwise
  std::string DatabaseName;

  void Clear() { RootNode.reset(); }

  // Parses a search condition at the lexer's position (30118 at the end of the command) and
  // leaves the lexer on the first token after it. AND runs become one AND node.
  void ParseSearchCondition(TLDBQueryRunner* query, TLDBLexer& lexer);
  // Parses a value expression (30136 at the end of the command) into an empty expression.
  void ParseValueExpression(TLDBQueryRunner* query, TLDBLexer& lexer);
  // A dataset filter: 30119 for a text without a command. Parameter markers are refused.
  void ParseFilter(TLDBRecordSource* cursor, std::string_view text, bool partialCompare, bool caseInsensitive);
  // fields[i] = keyValues[i] for the ";"-separated field names (30112 when the counts
  // differ); a null key value finds the null fields.
  void BuildLocateCondition(TLDBRecordSource* cursor, std::string_view fieldNames,
                            const std::vector<data::Variant>& keyValues, bool partialKey, bool caseInsensitive);
  void BuildFieldComparison(TLDBRecordSource* cursor, std::string_view fieldName, const TLDBVariant& value,
                            std::uint8_t op);

  void BindToCursor(TLDBRecordSource* cursor, TLDBExprOperator* op, TLDBRecordSource* outerCursor);
  void BindToOperators(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* cursor);
  void SetRecordBuffer(const std::uint8_t* buffer, std::int32_t kind);

  // The root's value (owned by the node, valid until the next evaluation); null for an
  // empty expression. Without `keepNull` a null becomes false.
  TLDBVariant* GetValue(bool keepNull);
  // 30110 for an empty expression; a null condition rejects the row.
  bool GetBooleanValue();
  bool IsAggregated() const { return RootNode && RootNode->IsAggregated(); }
  void ResetAggregates();
  void Accumulate();
  std::uint8_t GetDataType() { return RootNode ? RootNode->GetDataType() : 0; }
  std::int32_t GetDataSize() { return RootNode ? RootNode->GetDataSize() : 0; }
  std::int32_t GetPrecision() { return RootNode ? RootNode->GetPrecision() : 0; }

  // No root, or an AND whose operands were all taken.
  bool IsEmptyCondition() const;
  bool IsField() const;
  // 30198 when the root is not a field.
  void GetFieldName(std::string& tableName, std::string& fieldName) const;
  void ResolveAliases(const std::vector<TLDBAliasItem>& items, std::int32_t highestIndex);
  // Hands every part of the condition to the deepest operator that can evaluate it (not
  // through outer joins); what no operator takes stays.
  void MoveConditionsToOperators(TLDBExprOperator* op, TLDBExprOperator* outerOp, TLDBRecordSource* outerCursor);
  // Takes the "left field = right field" comparisons out of the condition and returns their
  // count; the fields go, as "qualifier" and "name" pairs, to the two key lists.
  std::int32_t ExtractJoinFields(TLDBExprOperator* left, TLDBExprOperator* right,
                                 std::vector<std::pair<std::string, std::string>>& leftFields,
                                 std::vector<std::pair<std::string, std::string>>& rightFields);

  // ScanExpression. Comparisons are taken out only from the root's operands, which the
  // flattening of AND runs guarantees for every key comparison.
  void FillScanConditions(const TLDBIndexDefs& indexDefs, TLDBScanSearchConditionArray& conditions,
                          std::int32_t sessionID) override;
  // The comparisons that may lead a key of the indexes, as FillScanConditions finds them; they
  // stay right while the tree and the index definitions stay as they are.
  std::vector<TLDBKeyCandidate> KeyCandidates(const TLDBIndexDefs& indexDefs, std::int32_t sessionID) const;
  // FillScanConditions over candidates found before: each whose index is still listed and whose
  // key's present value can be a key makes its condition again and lends it to `conditions`,
  // which must not outlive the candidates.
  void FillScanConditions(std::vector<TLDBKeyCandidate>& candidates, const TLDBIndexDefs& indexDefs,
                          TLDBScanSearchConditionArray& conditions);
  // Puts the present values into the key columns of the conditions the candidates made at the
  // last FillScanConditions over them; false when one of those values can no longer be a key,
  // or a candidate that made none could make one now.
  bool RefillScanConditions(std::vector<TLDBKeyCandidate>& candidates, const TLDBIndexDefs& indexDefs);
  bool CanUseIndex(TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef) override;
  void RemoveScanConditions(const TLDBScanSearchConditionArray& conditions, std::int32_t first,
                            std::int32_t second) override;
  void AddCondition(TLDBExprNode* node) override;
  // Joins `condition` to this condition by AND. The result stays one flat conjunction: the
  // index conditions are looked for among the top AND's operands and taken out of them.
  void AndWith(std::unique_ptr<TLDBExprNode> condition);

private:
  void FlattenConjunction();
  void Prepare();
  // Calls `visit` with each comparison of the AND tree under `node` and each index whose first
  // column its form lets it lead.
  template <class Visit>
  static void ForEachKeyCandidate(TLDBExprNode* node, const TLDBIndexDefs& indexDefs, std::int32_t sessionID,
                                  Visit&& visit);
  bool ExtendFrom(TLDBExprNode* node, TLDBScanSearchCondition& condition, const TLDBIndexDef& indexDef);
};

}  // namespace ldb
