// The catalogue of the engine's native error codes: one number per name, and a statement
// that fails raises its error by that name, with the number unchanged at the end of its
// message, on a database file and in memory alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "support/statement_fixture.h"

namespace ldb::statements_test {
namespace {

// The name and number of a catalogue line shaped "  Name = number,", if it is one.
std::optional<std::pair<std::string, int>> CatalogueEntry(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  // Position 0 means the line is not indented, and npos that it is empty or blank; both are tested
  // before the character is read. The letter test turns away comment lines and names that begin
  // with a digit. The cast matters because isalpha is undefined for negative char values.
  if (start == 0 || start == std::string_view::npos || !std::isalpha(static_cast<unsigned char>(line[start])))
    return std::nullopt;
  const std::size_t equals = line.find(" = ", start);
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = line.substr(start, equals - start);
  const auto isWordCharacter = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  if (!std::ranges::all_of(name, isWordCharacter)) return std::nullopt;
  // Skips the three characters of " = ". For "  BlankCommands = 11234," the name starts at 2, the
  // equals match is at 15, and the rest is "11234,".
  const std::string_view rest = line.substr(equals + 3);
  int number = 0;
  // from_chars stops at the first character that is not part of the number and needs no
  // terminating null, which a string_view does not promise. A number too large for int comes back
  // as a failure.
  const auto [end, failure] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
  // The order matters: end is compared with the end of the text before it is dereferenced, and an
  // empty rest has already failed before front() is called. The digit test is there for "-1,",
  // which from_chars would accept.
  if (failure != std::errc() || end == rest.data() || end == rest.data() + rest.size() || *end != ',' ||
      !std::isdigit(static_cast<unsigned char>(rest.front())))
    return std::nullopt;
  return std::pair{std::string(name), number};
}

// The "Name = number," entries of the catalogue header, in their order.
std::vector<std::pair<std::string, int>> CatalogueEntries() {
  // The header is read as text while the test runs, so it has to be present at that path then.
  std::ifstream header(VELTORENT_ERROR_CATALOGUE);
  // ASSERT_TRUE cannot be used in a function that returns a value. If the file does not open, the
  // list stays empty and the size check of the caller fails too.
  EXPECT_TRUE(header.is_open()) << VELTORENT_ERROR_CATALOGUE;
  std::vector<std::pair<std::string, int>> entries;
  for (std::string line; std::getline(header, line);)
    if (auto entry = CatalogueEntry(line)) entries.push_back(std::move(*entry));
  return entries;
}

TEST(ErrorCatalogue, ALineIsAnEntryOnlyWhenIndentedNameEqualsNumberComma) {
  EXPECT_EQ(CatalogueEntry("  BlankCommands = 11234,"), (std::pair<std::string, int>{"BlankCommands", 11234}));
  // In order: no indent, a comment, no comma, a number that starts with a letter, a space inside
  // the name, a minus sign, a name that starts with a digit, and an empty line.
  for (const char* notAnEntry : {"BlankCommands = 1,", "  // Name = 1,", "  Name = 1", "  Name = x1,", "  Na me = 1,",
                                 "  Name = -1,", "  1Name = 1,", ""})
    EXPECT_FALSE(CatalogueEntry(notAnEntry)) << notAnEntry;
}

TEST(ErrorCatalogue, EveryNameHasANumberOfItsOwn) {
  const std::vector<std::pair<std::string, int>> entries = CatalogueEntries();
  // Without a lower limit, a parser that matched nothing would pass the uniqueness checks below on
  // an empty list.
  EXPECT_GT(entries.size(), 800u);
  std::map<int, std::string> nameOfNumber;
  std::map<std::string, int> numberOfName;
  for (const auto& [name, number] : entries) {
    // When the number is taken, emplace inserts nothing and returns the entry already there, so
    // the message can give both names.
    const auto [sameNumber, newNumber] = nameOfNumber.emplace(number, name);
    EXPECT_TRUE(newNumber) << name << " and " << sameNumber->second << " are both " << number;
    EXPECT_TRUE(numberOfName.emplace(name, number).second) << name << " is named twice";
  }
}

struct CataloguedFailure {
  const char* sql;  // "T" stands for the table, which holds the row (1, 'one')
  EngineError error;
  const char* text;  // what the message says before its code
};

// The SQL is otherwise in lower case because the first capital T of each text is the one replaced
// by the table name.
const std::vector<CataloguedFailure> kCataloguedFailures = {
    {"", EngineError::BlankCommands, "Blank SQL command"},
    {"selec * from T", EngineError::StatementKeywordExpected, "SQL token expected, but 'selec' found"},
    {"select * from T where name = 'one", EngineError::UnterminatedString, "Unterminated string"},
    {"select * from T order by missing", EngineError::OrderByColumnNotFound,
     "Column 'missing' from ORDER BY clause not found"},
    {"insert into T (id, name) values (1, 'again')", EngineError::PrimaryKeyViolatedOrColumnCountUnwritable,
     "Primary Key constraint"},
    {"create table T (id integer)", EngineError::TableToCreateExists, "already exists"},
    {"update T set name = 'x' wher id = 1", EngineError::CommaOrWhereExpected, "Token ',' expected, but 'wher' found"},
};

class ErrorCatalogueStatements : public StoreStatementFixture {
protected:
  // gtest builds a new fixture object for each test and store, so the row with id 1, which the
  // duplicate key case needs, is in place each time.
  ErrorCatalogueStatements() {
    Run("create table " + t + " (id integer primary key, name varchar(20))");
    Run("insert into " + t + " (id, name) values (1, 'one')");
  }
};

TEST_P(ErrorCatalogueStatements, AFailingStatementRaisesItsErrorByNameWithItsNumber) {
  for (const CataloguedFailure& c : kCataloguedFailures) {
    std::string sql = c.sql;
    // The blank command has no T and is run as it is.
    if (const std::size_t at = sql.find('T'); at != std::string::npos) sql.replace(at, 1, t);
    SCOPED_TRACE(sql);
    try {
      Run(sql);
      // Reached only when the statement did not throw; without it an accepted statement would pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const ELDBException& error) {
      EXPECT_EQ(error.Error(), c.error) << error.Message();
      EXPECT_EQ(error.NativeError(), static_cast<int>(c.error));
      const std::string message = error.Message();
      EXPECT_NE(message.find(c.text), std::string::npos) << message;
      // For a code of 11234 the message has to end in " - Native error: 11234", with nothing after
      // the number.
      const std::string ending = " - Native error: " + std::to_string(static_cast<int>(c.error));
      EXPECT_TRUE(message.ends_with(ending)) << message;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, ErrorCatalogueStatements, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
