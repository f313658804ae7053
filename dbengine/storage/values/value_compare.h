#pragma once
// The engine's one order of values: nulls first, numbers by value, text by the locale-aware
// collation. Index keys, ORDER BY, DISTINCT, joins and expression comparisons all use it.

#include <cstdint>

#include "dbengine/storage/values/text_collation.h"

namespace ldb {

enum CompareCode : std::uint8_t {
  cmpEqual = 0,
  cmpLess = 1,         // first less
  cmpGreater = 2,      // first greater
  cmpFirstNull = 3,    // first null, second not
  cmpSecondNull = 4,   // second null, first not
  cmpBothNull = 5,
};

// Compares two values held in the storage form of their types (text zero-terminated).
// Mixed types are first brought to their common comparison type. `length` counts the
// characters of text taken from each side (−1: whole texts). `firstSize` and `secondSize`
// bound the data of each side in bytes (−1: text ends at its terminator); a MEMO value is not
// terminated, so its size must be given.
// Raises 30044 for types without a common type, 30045/30046 when the collation fails,
// 30047 for equal types that cannot be compared, 30140 for a non-null value without data;
// conversion errors (30051, 30052) pass on.
CompareCode CompareValueBuffers(const void* first, const void* second, std::uint8_t firstType,
                                std::uint8_t secondType, bool firstIsNull, bool secondIsNull,
                                std::int32_t length, bool caseInsensitive,
                                std::uint32_t localeId = kUserDefaultLocale,
                                std::int32_t firstSize = -1, std::int32_t secondSize = -1);

// An order as −1, 0 or 1; a null sorts before every value and two nulls are equal.
inline int CompareSign(CompareCode order) {
  switch (order) {
    case cmpLess:
    case cmpFirstNull: return -1;
    case cmpGreater:
    case cmpSecondNull: return 1;
    default: return 0;
  }
}

// The same order as −1, 0 or 1 (CompareSign).
int CompareValueBuffersSign(const void* first, const void* second, std::uint8_t firstType,
                            std::uint8_t secondType, bool firstIsNull, bool secondIsNull,
                            std::int32_t length, bool caseInsensitive,
                            std::uint32_t localeId = kUserDefaultLocale,
                            std::int32_t firstSize = -1, std::int32_t secondSize = -1);

// Two non-null narrow texts (CHAR, STRING) in the order CompareValueBuffers gives them,
// without the steps for other types: at most `length` characters of each (−1: whole texts).
// Raises as CompareValueBuffers does when the collation fails.
CompareCode CompareNarrowTextBuffers(const void* first, const void* second, std::int32_t length,
                                     bool caseInsensitive, std::uint32_t localeId = kUserDefaultLocale);

// Orders two non-null values of one text base type (CHAR, STRING, WIDECHAR, WIDESTRING) of
// which either may be only the beginning of a longer value (`firstCut`, `secondCut`): at most
// `length` characters of each, to its terminator. -1 or 1 when every pair of values so begun
// orders so (as CompareValueBuffersSign orders whole values), 0 when they may not.
int CompareTextBeginningBuffers(const void* first, bool firstCut, const void* second,
                                bool secondCut, std::uint8_t textType, std::int32_t length,
                                bool caseInsensitive, std::uint32_t localeId = kUserDefaultLocale);

}  // namespace ldb
