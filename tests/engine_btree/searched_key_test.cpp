// A search compares its key with the keys of a page through SearchedKey, made ready once per
// search, where the first compared column decides on its own. Whatever it answers must be what
// the key descriptor's own comparison answers (stored trees are ordered by that), and it must
// answer at all where the column is an integer or text of printable ASCII, or where a text
// first differs from a text of printable ASCII in a printable character.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dbengine/storage/btree/page_key_ref.h"
#include "dbengine/storage/values/engine_code_page.h"
#include "tests/engine_btree/btree_fixture.h"

namespace ldb::test {
namespace {

using Value = std::variant<std::monostate, std::int64_t, std::string>;  // monostate: null

bool IsPrintableAscii(const std::string& text) {
  for (const char c : text)
    if (c < ' ' || c > '~') return false;
  return true;
}

// An index over the fields of one table, with keys made from values of its columns.
class KeyMaker {
public:
  KeyMaker(TestTable& table, const std::vector<std::string>& columns, const std::vector<std::string>& orders,
           const std::vector<std::string>& cases)
      : table_(table) {
    TLDBIndexDef definition = IndexOver(columns);
    definition.SetColumns(columns, orders, cases);
    keyRef_.Init(definition, table);
    keyRef_.PointerSize = kStoredRecordIDSize;
    keyRef_.AllowNarrowLeaves(4056);
    for (const std::string& column : columns) fieldNos_.push_back(table.fieldDefs.IndexOf(column));
  }

  TLDBRecordKeyRef& KeyRef() { return keyRef_; }

  std::vector<std::uint8_t> Key(const std::vector<Value>& values) {
    std::vector<std::uint8_t> record = table_.NullRecord();
    for (std::size_t i = 0; i < values.size(); ++i) {
      const std::int32_t fieldNo = fieldNos_[i];
      if (const auto* text = std::get_if<std::string>(&values[i])) {
        table_.SetText(record, fieldNo, *text);
      } else if (const auto* number = std::get_if<std::int64_t>(&values[i])) {
        switch (table_.fieldDefs.GetFieldDef(fieldNo).MemoryDataSize) {
          case 2: table_.SetValue(record, fieldNo, static_cast<std::int16_t>(*number)); break;
          case 4: table_.SetValue(record, fieldNo, static_cast<std::int32_t>(*number)); break;
          default: table_.SetValue(record, fieldNo, *number); break;
        }
      }
    }
    std::vector<std::uint8_t> key(static_cast<std::size_t>(keyRef_.KeySize));
    keyRef_.MakeKey(record.data(), key.data());
    return key;
  }

  // The key as a narrow leaf holds it: the bytes past what the leaf keeps are another entry's.
  std::vector<std::uint8_t> StoredKey(const std::vector<Value>& values) {
    std::vector<std::uint8_t> key = Key(values);
    for (auto i = static_cast<std::size_t>(keyRef_.StoredKeySize(key.data())); i < key.size(); ++i) key[i] = 'z';
    return key;
  }

private:
  TestTable& table_;
  TLDBRecordKeyRef keyRef_;
  std::vector<std::int32_t> fieldNos_;
};

std::string Label(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return "'" + EngineNarrowToUtf8(*text) + "'";
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return "null";
}

// Every pair of rows, searched and stored: the searched key's answer is the descriptor's, and
// comes without it where `decides` says so.
void ExpectOrdersAsCompareKeys(KeyMaker& maker, const std::vector<std::vector<Value>>& rows,
                               const std::function<bool(const std::vector<Value>&, const std::vector<Value>&)>& decides) {
  TLDBRecordKeyRef& keyRef = maker.KeyRef();
  for (const auto& searchedRow : rows) {
    const std::vector<std::uint8_t> searchedKey = maker.Key(searchedRow);
    const SearchedKey searched = keyRef.Searched(searchedKey.data());
    for (const auto& storedRow : rows) {
      const std::vector<std::uint8_t> stored = maker.StoredKey(storedRow);
      std::string label = Label(searchedRow[0]) + " against " + Label(storedRow[0]);
      if (searchedRow.size() > 1) label += " then " + Label(searchedRow[1]) + " against " + Label(storedRow[1]);
      const int expected = keyRef.CompareKeys(searchedKey.data(), stored.data(), nullptr, kSession, nullptr,
                                              ComparedKey::Separator);
      const int order = searched.Order(stored.data());
      if (order != SearchedKey::kUndecided) {
        EXPECT_EQ(order, expected) << label;
      }
      EXPECT_EQ(order != SearchedKey::kUndecided, decides(searchedRow, storedRow)) << label;
    }
  }
}

bool Always(const std::vector<Value>&, const std::vector<Value>&) { return true; }

TEST(SearchedKey, IntegerColumnsOrderAsTheKeyDescriptorOrdersThem) {
  struct Case {
    AdvancedFieldType type;
    std::vector<std::int64_t> values;
  };
  const std::vector<Case> cases = {
      {aftInteger, {std::numeric_limits<std::int32_t>::min(), -70000, -1, 0, 1, 65536, std::numeric_limits<std::int32_t>::max()}},
      {aftLargeInt, {std::numeric_limits<std::int64_t>::min(), -(std::int64_t{1} << 40), -1, 0, 1, std::int64_t{1} << 40,
                     std::numeric_limits<std::int64_t>::max()}},
      {aftSmallInt, {std::numeric_limits<std::int16_t>::min(), -300, -1, 0, 1, 300, std::numeric_limits<std::int16_t>::max()}},
      {aftDate, {-5, 0, 730000, 740000}},
  };
  for (const Case& c : cases) {
    for (const std::string order : {"ASC", "DESC"}) {
      SCOPED_TRACE("type " + std::to_string(c.type) + " " + order);
      TestTable table({{"n", c.type}});
      KeyMaker maker(table, {"n"}, {order}, {"CASE"});
      std::vector<std::vector<Value>> rows = {{Value{}}};
      for (const std::int64_t value : c.values) rows.push_back({value});
      ExpectOrdersAsCompareKeys(maker, rows, Always);
    }
  }
}

TEST(SearchedKey, TextColumnsDecideAloneOverPrintableAsciiAndItsFirstDifference) {
  const std::vector<std::string> texts = {"",    " ",   "a ",  "a",    "A",    "ab",   "aB",  "a-b", "a b", "P10",
                                          "P9",  "p10", "P1",  "P100", "Z",    "~",    "0",   "_",   "code ", "Code",
                                          "P123456789012345678",
                                          Utf8ToEngineNarrow("ก"), Utf8ToEngineNarrow("เก"), "a" + Utf8ToEngineNarrow("ข"),
                                          "P1" + Utf8ToEngineNarrow("เก"), std::string("a\tb")};
  std::vector<std::vector<Value>> rows = {{Value{}}};
  for (const std::string& text : texts) rows.push_back({text});
  const auto decides = [](const std::vector<Value>& a, const std::vector<Value>& b) {
    const auto* first = std::get_if<std::string>(&a[0]);
    const auto* second = std::get_if<std::string>(&b[0]);
    // A searched text the collation must order leaves every comparison to the descriptor.
    if (!first || !IsPrintableAscii(*first)) return !first;
    if (!second || IsPrintableAscii(*second)) return true;
    // Another text with other characters is decided where the two first differ in printable
    // characters that are not one letter in two cases: their primary weights differ.
    const auto [at, in] = std::mismatch(first->begin(), first->end(), second->begin(), second->end());
    return at != first->end() && in != second->end() && IsPrintableAscii(std::string(1, *in)) &&
           std::tolower(static_cast<unsigned char>(*at)) != std::tolower(static_cast<unsigned char>(*in));
  };
  for (const std::string order : {"ASC", "DESC"}) {
    for (const std::string caseOption : {"CASE", "NO_CASE"}) {
      SCOPED_TRACE(order + " " + caseOption);
      TestTable table({{"s", aftString, 20}});
      KeyMaker maker(table, {"s"}, {order}, {caseOption});
      ExpectOrdersAsCompareKeys(maker, rows, decides);
    }
  }
}

// A tie on the first column leaves the order to the next, which only the descriptor compares.
TEST(SearchedKey, FirstColumnDecidesAloneOnlyWhereItDiffers) {
  TestTable table({{"n", aftInteger}, {"s", aftString, 10}});
  {
    KeyMaker maker(table, {"n", "s"}, {"ASC", "ASC"}, {"CASE", "CASE"});
    const std::vector<std::vector<Value>> rows = {{Value{}, "b"},           {std::int64_t{-1}, "a"},
                                                  {std::int64_t{-1}, "b"},  {std::int64_t{7}, Value{}},
                                                  {std::int64_t{7}, "A"},   {std::int64_t{7}, "a"}};
    ExpectOrdersAsCompareKeys(maker, rows, [](const auto& a, const auto& b) { return a[0] != b[0]; });
  }
  // Without case "A" and "a" tie: the number decides.
  KeyMaker maker(table, {"s", "n"}, {"DESC", "ASC"}, {"NO_CASE", "CASE"});
  const std::vector<std::vector<Value>> rows = {{Value{}, std::int64_t{1}}, {Value{}, std::int64_t{2}},
                                                {"a", std::int64_t{1}},     {"A", std::int64_t{2}},
                                                {"b", Value{}},             {"b", std::int64_t{-1}}};
  const auto lower = [](const Value& value) {
    std::string text = std::get_if<std::string>(&value) ? std::get<std::string>(value) : "<null>";
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  ExpectOrdersAsCompareKeys(maker, rows, [&](const auto& a, const auto& b) { return lower(a[0]) != lower(b[0]); });
}

TEST(SearchedKey, PageNumbersOrderAsSignedIntegers) {
  TLDBPageKeyRef keyRef;
  const std::vector<std::int32_t> pages = {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 255, 256, 65536,
                                           std::numeric_limits<std::int32_t>::max()};
  // Keys in buffers as wide as any key form reads, as a page's entries are.
  const auto keyOf = [](std::int32_t pageNo) {
    std::array<std::uint8_t, 9> key{};
    std::memcpy(key.data(), &pageNo, sizeof pageNo);
    return key;
  };
  for (const std::int32_t a : pages) {
    const auto searchedKey = keyOf(a);
    const SearchedKey searched = keyRef.Searched(searchedKey.data());
    for (const std::int32_t b : pages) {
      const auto stored = keyOf(b);
      EXPECT_EQ(searched.Order(stored.data()), keyRef.CompareKeys(searchedKey.data(), stored.data(), nullptr, kSession,
                                                                  nullptr, ComparedKey::Separator))
          << a << " against " << b;
    }
  }
}

}  // namespace
}  // namespace ldb::test
