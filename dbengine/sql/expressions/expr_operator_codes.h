#pragma once
// The operator codes of expression nodes and their names in messages.

#include <cstdint>
#include <string_view>

namespace ldb {

enum ExprOperatorCode : std::uint8_t {
  opNone = 0,  // constants, fields, CASE, subqueries
  opEqual = 1, opNotEqual = 2, opGreater = 3, opLess = 4, opGreaterOrEqual = 5, opLessOrEqual = 6,
  opNot = 7, opAnd = 8, opOr = 9, opIn = 10, opNotIn = 11, opExists = 12, opBetween = 13,
  opNotBetween = 14, opLike = 15, opNotLike = 16, opIsNull = 17, opIsNotNull = 18,
  opAdd = 21, opNegate = 22, opMultiply = 23, opDivide = 24,
  opConcat = 25, opUpper = 26, opLower = 27, opTrim = 28, opLTrim = 29, opRTrim = 30,
  opLength = 31, opPos = 32, opSubstring = 33,
  opSum = 34, opAvg = 35, opMin = 36, opMax = 37, opCount = 38, opCountAll = 39,
  opNow = 40, opCurrentDate = 41, opCurrentTime = 42, opToDate = 43, opToString = 44,
  opCast = 45, opLastAutoinc = 46, opMimeToBin = 47, opRowNum = 48,
  opZor = 49, opAcos = 50, opAsin = 51, opAtan = 52, opCeil = 53, opCos = 54, opExp = 55,
  opFloor = 56, opLog = 57, opPower = 58, opRand = 59, opRound = 60, opSign = 61, opSin = 62,
  opSqr = 63, opSqrt = 64,
};

enum QuantifierCode : std::uint8_t { qtNone = 0, qtAll = 1, qtAny = 2 };

// The text of an operator in messages; "unknown" for codes without one.
std::string_view OperatorToName(std::uint8_t code);

// The operator with its operands swapped: ">" and "<", ">=" and "<=" trade places.
std::uint8_t MirrorOperator(std::uint8_t code);
// The operator that holds exactly when the given one does not.
std::uint8_t NegateOperator(std::uint8_t code);

}  // namespace ldb
