#pragma once
// The collation library's collators of one locale, set up as the engine's order of text wants
// them, and what the engine reads from them besides: the characters that begin a contraction,
// the decomposition that tells where a character may join with the next, and whether the
// library orders printable ASCII as ascii_text_order.h does.

#include <unicode/ucol.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>

#include <string>

namespace ldb {

class CollationLibrary {
public:
  explicit CollationLibrary(const std::string& localeName);
  ~CollationLibrary();
  CollationLibrary(const CollationLibrary&) = delete;
  CollationLibrary& operator=(const CollationLibrary&) = delete;

  // Whether everything opened: otherwise the library cannot order texts.
  bool Opened() const { return caseSensitive_ && caseInsensitive_ && contractionStarts_ && decomposition_; }
  const UCollator* Collator(bool caseInsensitive) const { return caseInsensitive ? caseInsensitive_ : caseSensitive_; }
  // Whether a text that ends with `last` orders every longer text that begins with it as it
  // orders alone: the character starts no contraction, and nothing after it joins with it.
  bool EndsStably(UChar32 last) const;
  // Whether the library orders texts of printable ASCII as ascii_text_order.h's ranks do.
  bool OrdersAsciiAsTheTable() const { return ordersAsciiAsTheTable_; }

private:
  bool CheckAsciiOrder(const std::string& localeName) const;

  UCollator* caseSensitive_;
  UCollator* caseInsensitive_;
  USet* contractionStarts_;
  const UNormalizer2* decomposition_;
  bool ordersAsciiAsTheTable_;
};

}  // namespace ldb
