/*
 * Names operator codes for messages and rewrites comparison operators for searches that turn a
 * comparison around. Mirroring swaps the sides and negating gives the opposite, and the two can be
 * chained: > is mirrored to <, which is negated to >=.
 */
#include "dbengine/sql/expressions/expr_operator_codes.h"

namespace ldb {

// The views point at string literals, so they stay valid for the whole run.
std::string_view OperatorToName(std::uint8_t code) {
  switch (code) {
    case opEqual: return "=";
    case opNotEqual: return "<>";
    case opGreater: return ">";
    case opLess: return "<";
    case opGreaterOrEqual: return ">=";
    case opLessOrEqual: return "<=";
    case opNot: return "NOT";
    case opAnd: return "AND";
    case opOr: return "OR";
    case opLike: return "LIKE";
    case opNotLike: return "NOT LIKE";
    case opIsNull: return "IS NULL";
    case opIsNotNull: return "IS NOT NULL";
    case opAdd: return "+";
    case opNegate: return "-";
    case opMultiply: return "*";
    case opDivide: return "/";
    case opConcat: return "||";
    case opUpper: return "UPPER";
    case opLower: return "LOWER";
    case opTrim: return "TRIM";
    case opLTrim: return "LTRIM";
    case opRTrim: return "RTRIM";
    case opSum: return "SUM";
    case opAvg: return "AVG";
    case opMin: return "MIN";
    case opMax: return "MAX";
    case opCount: return "COUNT";
    case opCountAll: return "COUNT(*)";
    // Named too, so that a message about their arguments says which function it means.
    case opSubstring: return "SUBSTRING";
    case opToString: return "TOSTRING";
    default: return "unknown";
  }
}

std::uint8_t MirrorOperator(std::uint8_t code) {
  switch (code) {
    case opGreater: return opLess;
    case opLess: return opGreater;
    case opGreaterOrEqual: return opLessOrEqual;
    case opLessOrEqual: return opGreaterOrEqual;
    // = and <> read the same from both sides, so they come back unchanged, as do codes that are
    // not comparisons.
    default: return code;
  }
}

std::uint8_t NegateOperator(std::uint8_t code) {
  switch (code) {
    case opEqual: return opNotEqual;
    case opNotEqual: return opEqual;
    case opGreater: return opLessOrEqual;
    case opLessOrEqual: return opGreater;
    case opLess: return opGreaterOrEqual;
    case opGreaterOrEqual: return opLess;
    // Codes outside the six comparisons have no opposite here: opLike comes back as opLike, not as
    // opNotLike.
    default: return code;
  }
}

}  // namespace ldb
