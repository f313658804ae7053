/*
 * Pins the text rules that turn a stored ADO connection string into the one given to ODBC, without
 * opening a connection. Two tables of cases drive the parameterized tests, one for the translation
 * and one for the lock wait added to SQLite strings. The whole result is compared, so the order of
 * keywords, their letter case and the semicolons count as well. A separate test covers a provider
 * that cannot be translated.
 */
#include "platform/ado/connection_string.h"

#include <gtest/gtest.h>

#include "platform/ado/ado_error.h"

namespace ado {
namespace {

// The label becomes part of the test's name, so it must be unique in its table and free of blanks
// and punctuation.
struct TranslationCase {
  const char* label;
  const char* stored;
  const char* odbc;
};

class ConnectionStringTranslation : public ::testing::TestWithParam<TranslationCase> {};

TEST_P(ConnectionStringTranslation, GivesTheOdbcString) {
  EXPECT_EQ(OdbcConnectionString(GetParam().stored), GetParam().odbc);
}

// Strings with a Provider are rewritten; others stay as they are, except that PostgreSQL ones get
// the log settings they lack: commlog=1 stays and only Debug=0 is added. Rewriting drops Provider
// and Persist Security Info, gives known keywords their ODBC names and unpacks Extended Properties
// in place. The input's order is kept and the first of two equal keywords wins, so User ID=first
// before UID=second gives UID=first. Quotes are removed, with a doubled quote read as one, and a
// value with a semicolon gets braces: "a;b" becomes {a;b}.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionStringTranslation,
    ::testing::Values(
        TranslationCase{"PlainSQLiteStringKeptAsIs", "DRIVER=SQLite3;Database=/data/rent.s3db;",
                        "DRIVER=SQLite3;Database=/data/rent.s3db;"},
        TranslationCase{"PlainDsnKeptAsIs", "DSN=velto", "DSN=velto"},
        TranslationCase{"BracedDriverKeptAsIs",
                        "DRIVER={MariaDB Unicode};Server=h;Pwd={a;b}",
                        "DRIVER={MariaDB Unicode};Server=h;Pwd={a;b}"},
        // The PostgreSQL driver's installation turns its communication log
        // on: a log file in /tmp for every connection.
        TranslationCase{"PostgreSqlDriverLogsTurnedOff",
                        "DRIVER={PostgreSQL Unicode};Server=h;Pwd={a;b}",
                        "DRIVER={PostgreSQL Unicode};Server=h;Pwd={a;b};CommLog=0;Debug=0;"},
        TranslationCase{"PostgreSqlStoredStringLogsTurnedOff",
                        "Driver=PostgreSQL Unicode;Server=localhost;Port=5432;Database=veltorent;",
                        "Driver=PostgreSQL Unicode;Server=localhost;Port=5432;Database=veltorent;"
                        "CommLog=0;Debug=0;"},
        TranslationCase{"PostgreSqlLibraryPathLogsTurnedOff",
                        "driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so;Server=h",
                        "driver=/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so;Server=h;CommLog=0;Debug=0;"},
        TranslationCase{"PostgreSqlLogSettingsGivenKept",
                        "DRIVER={PostgreSQL ANSI};commlog=1;Server=h",
                        "DRIVER={PostgreSQL ANSI};commlog=1;Server=h;Debug=0;"},
        TranslationCase{"EmptyStringKeptEmpty", "", ""},
        TranslationCase{"DataSourceBecomesDsn",
                        "Provider=MSDASQL.1;Persist Security Info=False;Data Source=velto",
                        "DSN=velto;"},
        TranslationCase{"CredentialsAndCatalogRenamed",
                        "Provider=MSDASQL.1;Password=secret;Persist Security Info=True;"
                        "User ID=sa;Data Source=velto;Initial Catalog=rent",
                        "PWD=secret;UID=sa;DSN=velto;DATABASE=rent;"},
        TranslationCase{"ExtendedPropertiesInlined",
                        "Provider=MSDASQL.1;Persist Security Info=False;Extended "
                        "Properties=\"DRIVER=SQLite3;Database=C:\\velto\\data.s3db;\"",
                        "DRIVER=SQLite3;Database=C:\\velto\\data.s3db;"},
        TranslationCase{"ExtendedPropertiesWithBracesAndDsn",
                        "Provider=MSDASQL.1;Extended Properties=\"DRIVER={PostgreSQL "
                        "Unicode};SERVER=10.0.0.5;PORT=5432;DATABASE=velto;UID=pos;PWD=x\";"
                        "Data Source=PostgreSQL30",
                        "DRIVER={PostgreSQL Unicode};SERVER=10.0.0.5;PORT=5432;DATABASE=velto;"
                        "UID=pos;PWD=x;DSN=PostgreSQL30;CommLog=0;Debug=0;"},
        TranslationCase{"SingleQuotedValueWithDoubledQuote",
                        "Provider=MSDASQL;Data Source='it''s';Password=\"a;b\"",
                        "DSN=it's;PWD={a;b};"},
        TranslationCase{"FirstOccurrenceWins",
                        "Provider=MSDASQL.1;User ID=first;Extended Properties=\"UID=second\"",
                        "UID=first;"},
        TranslationCase{"KeywordsAnyCaseAndBlanks",
                        " provider = msdasql.1 ; data source = velto ; user id = sa ",
                        "DSN=velto;UID=sa;"},
        TranslationCase{"OtherKeywordsPassedToTheDriver",
                        "Provider=MSDASQL.1;Data Source=velto;ConnSettings=set search_path to x",
                        "DSN=velto;ConnSettings=set search_path to x;"}),
    [](const auto& info) { return std::string(info.param.label); });

// Here odbc is the input, unlike in the table above, and connected is the string expected back.
struct LockWaitCase {
  const char* label;
  const char* odbc;
  const char* connected;
};

class SqliteLockWait : public ::testing::TestWithParam<LockWaitCase> {};

TEST_P(SqliteLockWait, BoundsTheWaitOfTheSqliteDriverOnly) {
  EXPECT_EQ(WithSqliteLockWait(GetParam().odbc), GetParam().connected);
}

// The driver is recognised by the Driver value alone, braced or not and in any letter case: a
// PostgreSQL database named sqlite changes nothing. A missing last semicolon is added first, or
// Timeout would run into the file name. A timeout already given is kept in any letter case, and a
// DSN, which names no driver, is left alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SqliteLockWait,
    ::testing::Values(
        LockWaitCase{"SqliteGetsTheBound", "Driver=SQLite3;Database=/data/rent.s3db;",
                     "Driver=SQLite3;Database=/data/rent.s3db;Timeout=3000;"},
        LockWaitCase{"BracedDriverAnyCaseWithoutClosingSemicolon", "DRIVER={sqlite3};Database=/data/r.s3db",
                     "DRIVER={sqlite3};Database=/data/r.s3db;Timeout=3000;"},
        LockWaitCase{"OwnTimeoutKept", "Driver=SQLite3;Database=/data/rent.s3db;timeout=500;",
                     "Driver=SQLite3;Database=/data/rent.s3db;timeout=500;"},
        LockWaitCase{"OtherDriverUntouched", "DRIVER={PostgreSQL Unicode};Server=h;Database=sqlite",
                     "DRIVER={PostgreSQL Unicode};Server=h;Database=sqlite"},
        LockWaitCase{"DsnUntouched", "DSN=velto", "DSN=velto"}),
    [](const auto& info) { return std::string(info.param.label); });

// The message has to contain the provider's name as stored, so that the user can tell which
// setting is refused.
TEST(ConnectionStringTranslationErrors, OtherProvidersAreRefusedByName) {
  try {
    OdbcConnectionString("Provider=SQLOLEDB.1;Data Source=server;Initial Catalog=rent");
    // Reached only when nothing was thrown. FAIL records the failure and returns; it throws no
    // EADOError that the handler below could take for the expected one.
    FAIL() << "an OLE DB provider other than MSDASQL was accepted";
  } catch (const EADOError& e) {
    EXPECT_NE(std::string(e.what()).find("SQLOLEDB.1"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace ado
