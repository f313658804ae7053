/*
 * Checks the table of reserved words and the lexer that cuts SQL text into commands and tokens.
 * The word list is spelled out here a second time, so a word that is moved, added or dropped in
 * the table makes a test fail. Tests of whole token lists go through Commands, which reduces the
 * lexer's output to comparable views; the others hold the lexer itself to reach places in the
 * text, parameter values and the read position. The lexer works through the whole text in its
 * constructor, so errors appear there and not while tokens are read.
 */
#include "dbengine/sql/lexer/lexer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/expression_eval.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

using testing_support::ErrorCodeOf;

// The reserved words in their binding order, ten to a line: a word's position is its
// identity in every parser.
const char* const kReservedWords = R"(
      DUZEVAZA ACTION ADD ALL ALLOCATE ALTER AND ANY ARE AS
      ASC ASSERTION AT AUTHORIZATION AVG BEGIN BETWEEN BIT BIT_LENGTH BOTH
      BY CASCADE CASCADED CASE CAST CATALOG CHAR CHARACTER CHAR_LENGTH CHARACTER_LENGTH
      CHECK CLOSE COALESCE COLLATE COLLATION COLUMN COMMIT CONNECT CONNECTION CONSTRAINT
      CONSTRAINTS CONTINUE CONVERT CORRESPONDING COUNT CREATE CROSS CURRENT CURRENT_DATE CURRENT_TIME
      CURRENT_TIMESTAMP CURRENT_USER CURSOR DATE DAY DEALLOCATE DEC DECIMAL DECLARE DEFAULT
      DEFERRABLE DEFERRED DELETE DESC DESCRIBE DESCRIPTOR DIAGNOSTICS DISCONNECT DISTINCT DOMAIN
      DOUBLE DROP ELSE END END-EXEC ESCAPE EXCEPT EXCEPTION EXEC EXECUTE
      EXISTS EXTERNAL EXTRACT FALSE FETCH FIRST FLOAT FOR FOREIGN FOUND
      FROM FULL GET GLOBAL GO GOTO GRANT GROUP HAVING HOUR
      IDENTITY IMMEDIATE IN INDICATOR INITIALLY INNER INPUT INSENSITIVE INSERT INT
      INTEGER INTERSECT INTERVAL INTO IS ISOLATION JOIN KEY LANGUAGE LAST
      LEADING LEFT LEVEL LIKE LOCAL LOWER MATCH MAX MEMORY MIN
      MINUS MINUTE MODULE MONTH NAMES NATIONAL NATURAL NCHAR NEXT NO
      NOT NULL NULLIF NUMERIC OCTET_LENGTH OF ON ONLY OPEN OPTION
      OR ORDER OUTER OUTPUT OVERLAPS PAD PARTIAL POSITION PRECISION PREPARE
      PRESERVE PRIMARY PRIOR PRIVILEGES PROCEDURE PUBLIC READ REAL REFERENCES RELATIVE
      RESTRICT REVOKE RIGHT ROLLBACK ROWS SCHEMA SCROLL SECOND SECTION SELECT
      SESSION SESSION_USER SET SIZE SMALLINT SOME SPACE SQL SQLCODE SQLERROR
      SQLSTATE SUBSTRING SUM SYSTEM_USER TABLE TEMPORARY THEN TIME TIMESTAMP TIMEZONE_HOUR
      TIMEZONE_MINUTE TO TOP TRAILING TRANSACTION TRANSLATE TRANSLATION TRIM TRUE UNION
      UNIQUE UNKNOWN UPDATE UPPER USAGE USER USING VALUE VALUES VARCHAR
      VARYING VIEW WHEN WHENEVER WHERE WITH WORK WRITE YEAR ZONE
      PASSWORD BLOBBLOCKSIZE BLOBCOMPRESSIONMODE BLOBCOMPRESSIONALGORITHM LASTAUTOINC MODIFY NEW INDEX NOCASE LTRIM
      RTRIM POS LENGTH SYSDATE NOW TODATE TOSTRING AUTOINDEXES NOAUTOINDEXES INCREMENT
      LASTVALUE MAXVALUE MINVALUE CYCLED NOMAXVALUE NOMINVALUE NOCYCLED INITIALVALUE RENAME START
      FLUSH AUTOINC MIMETOBIN ROWNUM IF TRUNCATE ZOR ACOS ASIN ATAN
      CEIL COS EXP FLOOR LOG POWER RAND ROUND SIGN SIN
      SQR SQRT
)";

// Extraction with >> skips spaces and line breaks alike, so the layout of the list has no effect
// on the positions.
TEST(ReservedWords, TableHoldsEveryWordAtItsPosition) {
  std::istringstream words(kReservedWords);
  std::string word;
  std::uint16_t position = 0;
  while (words >> word) {
    // Stops the test before a list longer than the table could index past its end.
    ASSERT_LT(position, kReservedWordCount);
    EXPECT_EQ(SQLReservedWords[position], word) << "position " << position;
    // Looking the word up again also rules out duplicates, since a word present twice could be
    // found at only one of its positions.
    EXPECT_EQ(FindReservedWord(word), position);
    ++position;
  }
  // Catches a table longer than the list, which the loop alone would accept.
  EXPECT_EQ(position, kReservedWordCount);
  EXPECT_EQ(FindReservedWord("PROVIDER"), kNoReservedWord);
}

TEST(ReservedWords, PositionsTheParserTestsNameTheirWords) {
  // A word inserted in the middle of the table shifts all later ones. A constant not moved along
  // with them would then name a neighbouring word, and the parser would test for the wrong
  // keyword.
  const std::vector<std::pair<std::uint16_t, std::string_view>> cases{
      {rw::All, "ALL"}, {rw::And, "AND"}, {rw::Cast, "CAST"}, {rw::Count, "COUNT"}, {rw::Exists, "EXISTS"},
      {rw::In, "IN"}, {rw::Not, "NOT"}, {rw::Or, "OR"}, {rw::Select, "SELECT"}, {rw::When, "WHEN"},
      {rw::LastAutoinc, "LASTAUTOINC"}, {rw::ToString, "TOSTRING"}, {rw::MimeToBin, "MIMETOBIN"},
      {rw::RowNum, "ROWNUM"}, {rw::Zor, "ZOR"}, {rw::Power, "POWER"}};
  for (const auto& [position, word] : cases) EXPECT_EQ(SQLReservedWords[position], word);
  EXPECT_EQ(SQLReservedWords[rw::Zor + 15], "SQRT");  // the sixteen math functions in a row
}

// The parts of a token that the expected lists compare; line, column and parameter value are left
// out. Word defaults to kNoReservedWord, so an expected plain token can omit it, and the
// comparison still fails if the lexer gave that token a word number.
struct TokenView {
  TTokenType Type;
  std::string Text;
  std::uint16_t Word = kNoReservedWord;
  friend bool operator==(const TokenView&, const TokenView&) = default;
};

// Found by the test library through the argument's namespace, so a failed comparison prints
// readable tokens instead of raw bytes. The cast prints the token type as a number.
std::ostream& operator<<(std::ostream& out, const TokenView& t) {
  return out << "{" << int(t.Type) << " '" << t.Text << "' " << t.Word << "}";
}

// Copies the tokens out, so the result outlives the local lexer. It goes by index instead of
// NextCommand, which keeps the read position out of these tests.
std::vector<std::vector<TokenView>> Commands(const std::string& sql, const TLDBSQLParams* params = nullptr) {
  TLDBLexer lexer(sql, params);
  std::vector<std::vector<TokenView>> commands;
  for (std::int32_t c = 0; c < lexer.CommandCount(); ++c) {
    std::vector<TokenView> tokens;
    for (const TToken& token : lexer.Command(c).Tokens) tokens.push_back({token.TokenType, token.Text, token.ReservedWord});
    commands.push_back(tokens);
  }
  return commands;
}

TEST(Lexer, StartUpStatementIsSevenTokensWithItsKeywords) {
  const auto commands = Commands(" select * from provider  order by prov_no ");
  ASSERT_EQ(commands.size(), 1u);
  // The numbers are positions in the list above: SELECT closes its eighteenth row, 17 * 10 + 9 =
  // 179. A keyword keeps the spelling of the text and is identified by its number. The star is an
  // ordinary string token, and the extra spaces leave no tokens behind.
  const std::vector<TokenView> expected{{tktReservedWord, "select", 179}, {tktString, "*"},
                                        {tktReservedWord, "from", 90},    {tktString, "provider"},
                                        {tktReservedWord, "order", 151},  {tktReservedWord, "by", 20},
                                        {tktString, "prov_no"}};
  EXPECT_EQ(commands[0], expected);
}

TEST(Lexer, TokenKindsOfSmallTexts) {
  struct Case {
    std::string Sql;
    std::vector<TokenView> Tokens;
  };
  // Operators are string tokens, with two-character ones taken whole. A minus belongs to a number
  // only after an exponent mark: 1e-5 is one token, 5-3 is three. A doubled quote stands for one.
  // Backquotes make a reserved word a plain name; inside them a backslash is dropped and escapes
  // nothing, so a backquote after it still closes the name. A block comment vanishes without
  // ending the word around it, hence abcd. The word at position 0, duzevaza, comes out as a plain
  // string.
  const std::vector<Case> cases{
      {"1e-5", {{tktFloat, "1e-5"}}},
      {"1.5", {{tktFloat, "1.5"}}},
      {".5", {{tktFloat, ".5"}}},
      {"42", {{tktInt, "42"}}},
      {"t.a", {{tktString, "t"}, {tktDot, "."}, {tktString, "a"}}},
      {"x<>y", {{tktString, "x"}, {tktString, "<>"}, {tktString, "y"}}},
      {"x<=y", {{tktString, "x"}, {tktString, "<="}, {tktString, "y"}}},
      {"x>=y", {{tktString, "x"}, {tktString, ">="}, {tktString, "y"}}},
      {"a||b", {{tktString, "a"}, {tktString, "||"}, {tktString, "b"}}},
      {"5-3", {{tktInt, "5"}, {tktString, "-"}, {tktInt, "3"}}},
      {"a=:p", {{tktString, "a"}, {tktString, "="}, {tktParameter, "p"}}},
      {"'it''s'", {{tktQuotedString, "it's"}}},
      {"\"double\"", {{tktQuotedString, "double"}}},
      {"[order]", {{tktBracketedString, "order"}}},
      {"`order`", {{tktString, "order"}}},
      {"`a\\b`", {{tktString, "ab"}}},
      {"`a\\``b`", {{tktString, "a`b"}}},
      {"`a\\` b", {{tktString, "a"}, {tktString, "b"}}},
      {"f(a,b)", {{tktString, "f"}, {tktLeftParenthesis, "("}, {tktString, "a"}, {tktComma, ","},
                  {tktString, "b"}, {tktRightParenthesis, ")"}}},
      {"duzevaza", {{tktString, "duzevaza"}}},
      {"ab/* note */cd -- rest\n ef", {{tktString, "abcd"}, {tktString, "ef"}}},
  };
  TLDBSQLParams params;
  TLDBSQLParam& p = params.AddParam();
  // Upper case on purpose of the lookup: the text says :p, so the match must ignore case, while
  // the token keeps the spelling of the text.
  p.Name = "P";
  p.Clear(bdtInteger);
  p.SetAsInteger(1);
  for (const Case& c : cases) {
    const auto commands = Commands(c.Sql, &params);
    ASSERT_EQ(commands.size(), 1u) << c.Sql;
    EXPECT_EQ(commands[0], c.Tokens) << c.Sql;
  }
}

TEST(Lexer, SemicolonsSplitCommandsAndEmptyOnesVanish) {
  // The empty command between the two semicolons is not counted, so the result is 2 and not 3.
  // Text made up only of comments is empty in the same way, and a semicolon inside quotes does not
  // split.
  EXPECT_EQ(Commands("a;;b").size(), 2u);
  EXPECT_EQ(Commands("select 1; select 2;").size(), 2u);
  EXPECT_TRUE(Commands(" -- only a note\n ; /* and another */ ;").empty());
  EXPECT_EQ(Commands("'a;b'").size(), 1u);
}

TEST(Lexer, TokensKnowTheirLineAndColumn) {
  TLDBLexer lexer("select a,\n  'x'\r\n  from t", nullptr);
  const auto& tokens = lexer.Command(0).Tokens;
  ASSERT_EQ(tokens.size(), 6u);
  const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 8}, {1, 9}, {2, 3}, {3, 3}, {3, 8}};
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    EXPECT_EQ(tokens[i].Line, expected[i].first) << i;
    EXPECT_EQ(tokens[i].Column, expected[i].second) << i;
  }
}

TEST(Lexer, ErrorsNameCodeAndPlace) {
  struct Case {
    std::string Sql;
    EngineError Code;
    std::string Place;
  };
  // An unclosed parenthesis or string is reported where it opens, not where the text ends. With
  // two closing parentheses too many, the last one is named. For 12abc the place is the first
  // character that cannot belong to the number, column 10.
  const std::vector<Case> cases{
      {"select (a", EngineError::MissingClosingParenthesis, "line 1, column 8"},
      {"select a)\n, b)", EngineError::UnexpectedClosingParenthesis, "line 2, column 4"},
      {"select 'abc", EngineError::UnterminatedString, "line 1, column 8"},
      {"select 12abc", EngineError::InvalidNumericSymbol, "line 1, column 10"},
      {"select :missing", EngineError::ParameterValueNotFound, ""},
  };
  for (const Case& c : cases) {
    try {
      TLDBLexer lexer(c.Sql, nullptr);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.Sql << " was accepted";
    } catch (const ELDBException& e) {
      EXPECT_EQ(e.NativeError(), c.Code) << c.Sql;
      EXPECT_NE(e.Message().find(c.Place), std::string::npos) << e.Message();
    }
  }
}

TEST(Lexer, ParametersCarryCopiesOfTheirValues) {
  TLDBSQLParams params;
  for (const char* name : {"p1", "second"}) {
    TLDBSQLParam& p = params.AddParam();
    p.Name = name;
    p.Clear(bdtString);
    p.SetAsString(std::string("value of ") + name);
  }
  // Tokens 2, 6 and 10 are the parameters. Question marks are counted apart from named ones: the
  // first takes item 0 even though :P1 has used it already, and they get the names Param1 and
  // Param2.
  TLDBLexer lexer("x = :P1 and y = ? or z = ?", &params);
  const auto& tokens = lexer.Command(0).Tokens;
  ASSERT_EQ(tokens[2].TokenType, tktParameter);
  EXPECT_EQ(tokens[2].Text, "P1");
  EXPECT_EQ(tokens[2].ParamValue->Value.AsString(), "value of p1");
  EXPECT_EQ(tokens[6].Text, "Param1");
  EXPECT_EQ(tokens[6].ParamValue->Value.AsString(), "value of p1");
  EXPECT_EQ(tokens[10].Text, "Param2");
  EXPECT_EQ(tokens[10].ParamValue->Value.AsString(), "value of second");
  // The token owns its value, so a change to the list after lexing must not reach it.
  params.Items(0).SetAsString("changed later");
  EXPECT_EQ(tokens[2].ParamValue->Value.AsString(), "value of p1");

  // A positional parameter beyond those given is an engine error like a missing named one.
  EXPECT_EQ(ErrorCodeOf([&] { TLDBLexer("x = ? or y = ? or z = ?", &params); }), EngineError::ParameterValueNotFound);
  EXPECT_EQ(ErrorCodeOf([] { TLDBLexer("x = ?", nullptr); }),
            EngineError::ParameterValueNotFound);  // filters have no parameters
}

TEST(Lexer, ReadPositionMovesAndRestores) {
  TLDBLexer lexer("a b; c", nullptr);
  // Moves onto the first command; GetCurrentToken then yields its token 0.
  ASSERT_TRUE(lexer.NextCommand());
  TToken token;
  ASSERT_TRUE(lexer.GetCurrentToken(token));
  EXPECT_EQ(token.Text, "a");
  ASSERT_TRUE(lexer.GetNextToken(token));
  EXPECT_EQ(token.Text, "b");
  EXPECT_FALSE(lexer.GetNextToken(token));
  EXPECT_EQ(token.TokenType, tktNone);
  EXPECT_EQ(token.Text, "b");  // the last token's text stays for messages
  // Having run past the end does not lock the command: a position set explicitly makes its tokens
  // readable again.
  EXPECT_TRUE(lexer.SetPositionAndGetToken(0, token));
  EXPECT_EQ(token.Text, "a");
  ASSERT_TRUE(lexer.NextCommand());
  EXPECT_FALSE(lexer.NextCommand());

  // A command built by hand reads like a tokenized one.
  lexer.AddCommand();
  EXPECT_EQ(lexer.CommandCount(), 3);
  // One token object is refilled between the two AddToken calls. Reading x back further down shows
  // that AddToken stored a copy.
  token.Text = "x";
  token.TokenType = tktString;
  lexer.AddToken(token);
  token.Text = "where";
  token.TokenType = tktReservedWord;
  // No lexing takes place here, so the word number has to be filled in by hand.
  token.ReservedWord = FindReservedWord("WHERE");
  lexer.AddToken(token);
  // Adding leaves the position on the token added last, so it must be set back to 0 before the
  // command is read.
  EXPECT_EQ(lexer.GetPosition(), 1);
  ASSERT_TRUE(lexer.SetPositionAndGetToken(0, token));
  EXPECT_EQ(token.Text, "x");
  ASSERT_TRUE(lexer.LookNextToken(token));
  EXPECT_TRUE(IsReservedWord(token, FindReservedWord("WHERE")));
  // With kNoReservedWord the check names no particular word, and a reserved word such as WHERE
  // passes it.
  EXPECT_TRUE(IsReservedWord(token, kNoReservedWord));
  EXPECT_FALSE(IsReservedWord(token, rw::Select));
}

}  // namespace
}  // namespace ldb
