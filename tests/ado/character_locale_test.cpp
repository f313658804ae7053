#include "platform/ado/character_locale.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <array>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "tests/support/business_database.h"
#include "tests/support/mysql_database.h"

namespace ado {
namespace {

// The process as a bare environment starts it: no locale variables and the
// C character locale. Everything is put back afterwards.
class BareLocale {
 public:
  BareLocale() : savedLocale_(std::setlocale(LC_CTYPE, nullptr)) {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (const char* value = std::getenv(kVariables[i])) saved_[i] = value;
      unsetenv(kVariables[i]);
    }
    std::setlocale(LC_CTYPE, "C");
  }
  ~BareLocale() {
    for (std::size_t i = 0; i < kVariables.size(); ++i) {
      if (saved_[i])
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kVariables[i]);
    }
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
  }
  BareLocale(const BareLocale&) = delete;
  BareLocale& operator=(const BareLocale&) = delete;

 private:
  static constexpr std::array<const char*, 3> kVariables{"LC_ALL", "LC_CTYPE", "LANG"};
  std::string savedLocale_;
  std::array<std::optional<std::string>, 3> saved_;
};

std::string Codeset() { return nl_langinfo(CODESET); }

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "(unset)" : value;
}

// Set in the environment too: the PostgreSQL driver takes the locale from
// there again at every connection.
TEST(CharacterLocale, BareEnvironmentGetsUtf8) {
  const BareLocale bare;
  ASSERT_NE(Codeset(), "UTF-8");
  EXPECT_EQ(UseUtf8CharacterLocale(), "C.UTF-8");
  EXPECT_EQ(Codeset(), "UTF-8");
  EXPECT_EQ(Variable("LC_CTYPE"), "C.UTF-8");
  std::setlocale(LC_CTYPE, "");
  EXPECT_EQ(Codeset(), "UTF-8");
}

// LC_ALL overrides LC_CTYPE, so it is the one changed.
TEST(CharacterLocale, NonUtf8LcAllIsReplaced) {
  const BareLocale bare;
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(UseUtf8CharacterLocale(), "C.UTF-8");
  EXPECT_EQ(Variable("LC_ALL"), "C.UTF-8");
  EXPECT_EQ(Variable("LC_CTYPE"), "(unset)");
}

TEST(CharacterLocale, EnvironmentsUtf8LocaleIsTaken) {
  const BareLocale bare;
  setenv("LC_CTYPE", "C.UTF-8", 1);
  EXPECT_EQ(UseUtf8CharacterLocale(), "C.UTF-8");
  EXPECT_EQ(Codeset(), "UTF-8");
}

TEST(CharacterLocale, Utf8LocaleInForceIsKept) {
  const BareLocale bare;
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  setenv("LANG", "no_such_locale", 1);
  EXPECT_EQ(UseUtf8CharacterLocale(), "C.UTF-8");
  EXPECT_EQ(Variable("LC_CTYPE"), "(unset)") << "a locale in force needs no variable";
}

// A connection made by a process started without a locale, after another
// connection already exists, carries Thai text both ways. The table `names`
// exists on the database.
void ExpectThaiRoundTripWithoutLocale(const std::string& connectionString) {
  const BareLocale bare;
  TADOConnection connection;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(connectionString);
  connection.Execute("insert into names values ('ชุดไทยจักรี')");
  TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add("select name from names where name = 'ชุดไทยจักรี'");
  query.Open();
  ASSERT_FALSE(query.Eof());
  EXPECT_EQ(query.Fields()[0]->AsString(), "ชุดไทยจักรี");
}

class ThaiTextWithoutLocale : public testsupport::BusinessDatabaseTest {};

TEST_P(ThaiTextWithoutLocale, RoundTrips) {
  Execute("create table names (name varchar(40))");
  ExpectThaiRoundTripWithoutLocale(ConnectionString());
}

VELTORENT_INSTANTIATE_BUSINESS_DATABASE_TESTS(ThaiTextWithoutLocale);

TEST(ThaiTextWithoutLocaleOnMySqlServer, RoundTrips) {
  std::string reason;
  const auto database = testsupport::MySqlDatabase::Create(reason);
  if (!database) GTEST_SKIP() << reason;
  database->Execute("create table names (name varchar(40))");
  ExpectThaiRoundTripWithoutLocale(database->ConnectionString());
}

}  // namespace
}  // namespace ado
