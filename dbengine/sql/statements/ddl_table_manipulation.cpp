/*
 * Turns the text of table statements into storage definitions in two stages. The parsing methods
 * walk the tokens and collect the table name, the columns and the indexes; the building methods
 * then translate these into field, constraint and index definitions. The parsers share one current
 * token, so where each of them leaves it matters: column and index parsing stop on the first token
 * they did not use, while the readers of numbers and defaults stop on the value and leave the
 * advance to their caller. Columns, indexes and constraints are linked by column name, not by
 * position.
 */
#include "dbengine/sql/statements/ddl_table_manipulation.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>

#include "dbengine/sql/statements/statement_messages.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/values/data_types.h"
#include "platform/text/ascii_case.h"

namespace ldb {
namespace {

constexpr std::string_view kFieldNameExpected = "Field name expected, but '%s' found at line %d, column %d";
constexpr std::string_view kIndexKeywordExpected =
    "'INDEX' keyword expected, but '%s' found at line %d, column %d";
constexpr std::string_view kCloseOrComma = "')' or ',' symbol expected, but '%s' found at line %d, column %d";
constexpr std::string_view kIntegerExpected = "Integer expected, but '%s' found at line %d, column %d";

std::string UpperCase(std::string text) {
  // std::toupper is defined only for values of unsigned char and EOF, so the lambda takes its
  // argument as unsigned char; a plain char above 127 could arrive negative.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The first row of the data type table with that SQL name; aftNone for none.
AdvancedFieldType AdvancedTypeByName(const std::string& name) {
  const std::string upper = UpperCase(name);
  // Just the searched name is folded to upper case, so a row can match only if its own name is
  // stored in upper case.
  for (const TSQLFieldType& row : DataTypeTable())
    if (row.Name == upper) return row.AdvancedType;
  return aftNone;
}

// The autoincrement width a type name chooses inside AUTOINC ( ... ), or aftNone.
AdvancedFieldType AutoincTypeByName(const std::string& name) {
  const std::string upper = UpperCase(name);
  if (upper == "SHORTINT") return aftAutoincShortInt;
  if (upper == "SMALLINT") return aftAutoincSmallInt;
  if (upper == "INTEGER") return aftAutoinc;
  if (upper == "LARGEINT") return aftAutoincLargeInt;
  if (upper == "BYTE") return aftAutoincByte;
  if (upper == "WORD") return aftAutoincWord;
  if (upper == "CARDINAL") return aftAutoincCardinal;
  // Any other name counts only when the type table knows it as an autoincrement type. The rest
  // give aftNone, which ParseAutoincOptions reports as unsupported.
  const AdvancedFieldType named = AdvancedTypeByName(name);
  return IsAutoincAdvancedType(named) ? named : aftNone;
}

// Any other name gives 0, and CopyFieldDef demands a compression mode only when the algorithm is
// not 0.
std::uint8_t CompressionAlgorithmFromName(const std::string& name) {
  const std::string upper = UpperCase(name);
  if (upper == "ZLIB") return 1;
  if (upper == "BZIP") return 2;
  if (upper == "PPM") return 3;
  return 0;
}

// Shared by ParseColumnType, which insists on a size in parentheses for these types, and by
// CopyFieldDef, so that both agree on which types carry one.
bool NeedsSize(std::uint8_t type) { return IsStringOrBytesAdvancedType(type) || type == aftGuid; }

}  // namespace

// An unnamed unique index over A and B becomes C_Unique$A$B. Primary is tested before Unique, so
// an index with both flags is named as a primary key. Sort direction and case setting do not enter
// the name.
std::string TLDBDDLTableManipulation::IndexNameOf(const TLDBSQLIndex& index) {
  if (!index.Name.empty()) return index.Name;
  std::string name = index.Primary ? "C_PK" : index.Unique ? "C_Unique" : "i";
  for (const TLDBSQLIndexField& field : index.Fields) name += "$" + field.Name;
  return name;
}

// Advances before it tests, so the caller must still stand on the last token of the statement,
// such as the ")" on which ParseColumnList stops. A parser that has already moved past its last
// element has to test AtEnd instead, as the DROP and TRUNCATE statements do.
void TLDBDDLTableManipulation::ParseEndOfStatement() {
  if (GetNextToken()) RaiseAtToken(EngineError::UnexpectedTokenAtEnd, kUnexpectedToken);
}

void TLDBDDLTableManipulation::ParseTableName() {
  RequireKind(kNameOrReservedTokens, EngineError::TableNameExpected, kTableNameExpected);
  if (IsWord("MEMORY")) {
    InMemory = true;
    GetNextToken();
    RequireKind(kNameOrReservedTokens, EngineError::QualifiedTableNameExpected, kTableNameExpected);
  }
  TableName = Token.Text;
  // Whether the first name is a table or a database file shows only at the next token. For
  // Archive.Orders, TableName is Archive at first; the full stop moves it to DatabaseFileName and
  // Orders takes its place. Either way the current token ends up behind the name.
  if (GetNextToken() && Token.TokenType == tktDot) {
    DatabaseFileName = TableName;
    GetNextToken();
    RequireKind(kNameOrReservedTokens, EngineError::TableNameExpected, kTableNameExpected);
    TableName = Token.Text;
    GetNextToken();
  }
}

// Starts on the "(" and stops on the matching ")" without stepping over it, so the caller decides
// what may follow.
void TLDBDDLTableManipulation::ParseColumnList() {
  if (Token.TokenType != tktLeftParenthesis)
    throw ELDBException::CreateFmt(EngineError::ColumnListParenthesisExpected, kTokenExpected, "(", Token.Text,
                                   Token.Line, Token.Column);
  for (;;) {
    GetNextToken();
    RequireKind(kNameOrReservedTokens, EngineError::ColumnNameExpected, kFieldNameExpected);
    // The first word of an element decides its kind: PRIMARY, UNIQUE and INDEX open a clause, and
    // anything else is a column name or the IF of IF NOT EXISTS.
    if (IsWord("PRIMARY"))
      ParseKeyClause();
    else if (IsWord("UNIQUE") || IsWord("INDEX"))
      ParseIndexClause();
    else
      ParseColumn();
    if (AtEnd() || Token.TokenType == tktRightParenthesis) return;
    if (Token.TokenType != tktComma) RaiseAtToken(EngineError::ColumnListSeparatorExpected, kCloseOrComma);
  }
}

void TLDBDDLTableManipulation::ParseKeyClause() {
  TLDBSQLIndex index;
  index.Primary = true;
  GetNextToken();
  // Both KEY and a name are optional before the parenthesis: PRIMARY KEY Main (A, B) gives a
  // primary index called Main, while PRIMARY (A, B) leaves the name empty for IndexNameOf to
  // generate.
  if (IsWord("KEY")) GetNextToken();
  if (!AtEnd() && Token.TokenType != tktLeftParenthesis) {
    index.Name = Token.Text;
    GetNextToken();
  }
  ParseIndexColumns(index);
  Indexes.push_back(std::move(index));
}

void TLDBDDLTableManipulation::ParseIndexClause() {
  TLDBSQLIndex index;
  if (IsWord("UNIQUE")) {
    index.Unique = true;
    GetNextToken();
    // Two tests keep two error codes apart: one for a token that is no reserved word at all, one
    // for a reserved word other than INDEX.
    RequireKind(TokenKind(tktReservedWord), EngineError::IndexKeywordExpected, kIndexKeywordExpected);
    if (!IsWord("INDEX")) RaiseAtToken(EngineError::CreateIndexKeywordExpected, kIndexKeywordExpected);
  }
  // The current token is INDEX on both paths, with or without UNIQUE, so one step leads to the
  // optional name or to the parenthesis.
  GetNextToken();
  if (Token.TokenType != tktLeftParenthesis) {
    RequireKind(kNameOrReservedTokens, EngineError::IndexNameExpected,
                "index name expected, but '%s' found at line %d, column %d");
    index.Name = Token.Text;
    GetNextToken();
  }
  ParseIndexColumns(index);
  Indexes.push_back(std::move(index));
}

void TLDBDDLTableManipulation::ParseIndexColumns(TLDBSQLIndex& index) {
  if (Token.TokenType != tktLeftParenthesis)
    RaiseAtToken(EngineError::IndexColumnsParenthesisExpected,
                 "'(' symbol expected, but '%s' found at line %d, column %d");
  for (;;) {
    GetNextToken();
    RequireKind(kNameOrReservedTokens, EngineError::IndexColumnNameExpected, kFieldNameExpected);
    // The reference stays valid because nothing is added to Fields until this column's modifiers
    // have been read.
    TLDBSQLIndexField& field = index.Fields.emplace_back();
    field.Name = Token.Text;
    // Modifiers may come in any order, and the later of two opposites wins: A DESC NOCASE ASC ends
    // ascending and case-insensitive. The first word that is no modifier ends the loop and has to
    // be a separator.
    for (;;) {
      NextTokenRequired(EngineError::UnexpectedEndInIndexColumnList);
      if (IsWord("ASC"))
        field.Descending = false;
      else if (IsWord("DESC"))
        field.Descending = true;
      else if (IsWord("CASE"))
        field.CaseInsensitive = false;
      else if (IsWord("NOCASE"))
        field.CaseInsensitive = true;
      else
        break;
    }
    if (Token.TokenType == tktRightParenthesis) break;
    if (Token.TokenType != tktComma) RaiseAtToken(EngineError::IndexColumnSeparatorExpected, kCloseOrComma);
  }
  // Without this step ParseColumnList would take the index's own ")" for the end of the whole
  // column list.
  GetNextToken();
}

void TLDBDDLTableManipulation::ParseColumn() {
  TSQLFieldDef field;
  if (IsWord("IF")) {
    GetNextToken();
    RequireWord("NOT", EngineError::ColumnNotKeywordExpected);
    GetNextToken();
    RequireWord("EXISTS", EngineError::ColumnExistsKeywordExpected);
    field.IfNotExists = true;
    GetNextToken();
    RequireKind(kNameOrReservedTokens, EngineError::ColumnNameExpected, kFieldNameExpected);
  }
  // Saved before the next advance, which replaces the current token.
  field.Name = Token.Text;
  GetNextToken();
  // This test only screens out tokens such as numbers and symbols; whether the word names a type
  // is decided in ParseColumnType.
  RequireKind(TokenKind(tktString) | TokenKind(tktBracketedString) | TokenKind(tktReservedWord),
              EngineError::FieldTypeExpected, "Field type expected, but '%s' found at line %d, column %d");
  ParseColumnType(field);
  // Options may stand in any order. ParseColumnOption moves on by at least one token each time, so
  // the loop reaches a separator or the end of the text.
  while (!AtEnd() && Token.TokenType != tktComma && Token.TokenType != tktRightParenthesis) {
    ParseColumnOption(field);
    if (!AtEnd())
      RequireKind(kNameOrReservedTokens | TokenKind(tktRightParenthesis) | TokenKind(tktComma),
                  EngineError::ColumnListSeparatorExpected, kCloseOrComma);
  }
  // An inline PRIMARY or UNIQUE option has by now put its index into Indexes, tied to this column
  // only by the column's name.
  FieldDefs.push_back(std::move(field));
}

void TLDBDDLTableManipulation::ParseColumnType(TSQLFieldDef& field) {
  const AdvancedFieldType type = AdvancedTypeByName(Token.Text);
  if (type == aftNone) RaiseAtToken(EngineError::UnknownFieldType, "Unknown field type '%s' at line %d, column %d");
  field.DataType = type;
  GetNextToken();
  // A type that needs a size must be followed by one, as in (20). An autoincrement type may have a
  // list of options in the same place, and for the remaining types no parenthesis is read here. On
  // return the current token is the one after the type.
  if (NeedsSize(type)) {
    if (Token.TokenType != tktLeftParenthesis)
      RaiseAtToken(EngineError::ColumnTypeParenthesisExpected,
                   "'(' symbol expected, but '%s' found at line %d, column %d");
    GetNextToken();
    if (Token.TokenType != tktInt)
      RaiseAtToken(EngineError::DecimalConstantExpected,
                   "Decimal constant expected, but '%s' found at line %d, column %d");
    field.Size = static_cast<std::int32_t>(std::stol(Token.Text));
    GetNextToken();
    if (Token.TokenType != tktRightParenthesis)
      RaiseAtToken(EngineError::ColumnTypeClosingParenthesisExpected, kCloseOrComma);
    GetNextToken();
  } else if (IsAutoincAdvancedType(type) && Token.TokenType == tktLeftParenthesis) {
    ParseAutoincOptions(field);
  }
}

void TLDBDDLTableManipulation::ParseAutoincOptions(TSQLFieldDef& field) {
  // Only plain aftAutoinc accepts a width name among its options. The test is made before the loop
  // because a width name changes DataType: after SHORTINT the type is aftAutoincShortInt, and
  // testing it again would refuse a later width name.
  const bool plainAutoinc = field.DataType == aftAutoinc;
  for (;;) {
    // Each pass begins with an advance: first off the "(", later off the last token of the option
    // before. That is why ParseInteger may stop on its number.
    NextTokenRequired(EngineError::UnexpectedEndInAutoincOptions);
    if (Token.TokenType == tktRightParenthesis) break;
    if (Token.TokenType == tktComma) continue;
    // An option that is not written stays unset, and CopyFieldDef then leaves the field's own
    // value alone. The NO forms are stored as real values, 0 for NOMINVALUE and the largest 64-bit
    // integer for NOMAXVALUE, so they do replace a bound the field had.
    if (IsWord("INCREMENT"))
      field.AutoincIncrement = ParseInteger();
    else if (IsWord("INITIALVALUE"))
      field.AutoincInitialValue = ParseInteger();
    else if (IsWord("MINVALUE"))
      field.AutoincMinValue = ParseInteger();
    else if (IsWord("MAXVALUE"))
      field.AutoincMaxValue = ParseInteger();
    else if (IsWord("NOMINVALUE"))
      field.AutoincMinValue = 0;
    else if (IsWord("NOMAXVALUE"))
      field.AutoincMaxValue = INT64_MAX;
    else if (IsWord("CYCLED"))
      field.AutoincCycled = true;
    else if (IsWord("NOCYCLED"))
      field.AutoincCycled = false;
    else if (!plainAutoinc)
      RaiseAtToken(EngineError::UnexpectedTokenInAutoincOptions, kUnexpectedToken);
    else if (const AdvancedFieldType width = AutoincTypeByName(Token.Text); width != aftNone)
      field.DataType = width;
    else
      RaiseAtToken(EngineError::UnsupportedAutoincType,
                   "Unsupported Autoinc DataType (%s) found at line %d, column %d");
  }
  GetNextToken();
}

// Advances from the keyword to the number and stays on it, so the caller must do the next advance.
std::int64_t TLDBDDLTableManipulation::ParseInteger() {
  GetNextToken();
  if (Token.TokenType != tktInt) RaiseAtToken(EngineError::IntegerExpected, kIntegerExpected);
  // A token can be a well-formed integer and still not fit in 64 bits. std::stoll then throws
  // std::out_of_range, which is turned into a parse error with the token's position.
  try {
    return std::stoll(Token.Text);
  } catch (const std::exception&) {
    RaiseAtToken(EngineError::SignedIntegerExpected, kIntegerExpected);
  }
}

std::int64_t TLDBDDLTableManipulation::ParseSignedInteger() {
  // A minus sign is a token of its own; a negative bound is the sign and the number.
  TToken next;
  // The look ahead consumes nothing, because ParseInteger makes its own advance. For MINVALUE -5
  // the current token moves to the "-", ParseInteger moves it to the 5, and the result is negated.
  if (Lexer.LookNextToken(next) && next.Text == "-") {
    GetNextToken();
    return -ParseInteger();
  }
  return ParseInteger();
}

// Each recognised option ends on its own last token, and the one advance at the bottom moves to
// whatever follows. A new branch has to keep to this, or a token is skipped or read twice.
void TLDBDDLTableManipulation::ParseColumnOption(TSQLFieldDef& field) {
  if (IsWord("NOT")) {
    NextTokenRequired(EngineError::UnexpectedEndInColumnOption);
    if (!IsWord("NULL"))
      RaiseAtToken(EngineError::NullExpectedAfterNot,
                   "'NULL' expected (for NOT NULL), but '%s' found at line %d, column %d");
    field.Required = true;
  } else if (IsWord("NULL")) {
    // An explicit NULL is stored as false rather than left unset, so it can be told from a column
    // that said nothing. BuildFieldDefs adds no NOT NULL rule in either case.
    field.Required = false;
  } else if (IsWord("BLOBBLOCKSIZE")) {
    field.BlobBlockSize = static_cast<std::int32_t>(ParseInteger());
  } else if (IsWord("BLOBCOMPRESSIONMODE")) {
    field.BlobCompressionMode = ParseInteger();
  } else if (IsWord("BLOBCOMPRESSIONALGORITHM")) {
    NextTokenRequired(EngineError::UnexpectedEndInSelect);
    field.BlobCompressionAlgorithm = CompressionAlgorithmFromName(Token.Text);
  } else if (IsWord("DEFAULT")) {
    ParseDefault(field);
  } else if (IsWord("MINVALUE") || IsWord("MAXVALUE")) {
    // The bound is chosen while the current token is still the keyword; reading the number moves
    // it away.
    TLDBVariant& bound = IsWord("MINVALUE") ? field.MinValue : field.MaxValue;
    bound.Clear(bdtLargeInt);
    bound.SetAsLargeInt(ParseSignedInteger());
    field.RangeSpecified = true;
  } else if (IsWord("NOMINVALUE") || IsWord("NOMAXVALUE")) {
    (IsWord("NOMINVALUE") ? field.MinValue : field.MaxValue).Clear(bdtLargeInt);
    // The flag matters even when no bound is set: a column with only NOMINVALUE has two null
    // bounds, which tells SetRangeCheck to remove the rule the field had.
    field.RangeSpecified = true;
  } else if (IsWord("PRIMARY") || IsWord("UNIQUE")) {
    const bool primary = IsWord("PRIMARY");
    // An inline key becomes an ordinary index of one column without a name: ID INTEGER PRIMARY KEY
    // ends up as C_PK$ID.
    TLDBSQLIndex& index = Indexes.emplace_back();
    index.Primary = primary;
    index.Unique = !primary;
    index.Fields.push_back({field.Name});
    // KEY is optional, so it is consumed only after a look ahead has confirmed it; otherwise the
    // next option or separator would be swallowed. The token kind is tested before ReservedWord is
    // used as an index into the word table.
    TToken next;
    if (primary && Lexer.LookNextToken(next) && next.TokenType == tktReservedWord &&
        SQLReservedWords[next.ReservedWord] == "KEY")
      GetNextToken();
  }
  GetNextToken();
}

void TLDBDDLTableManipulation::ParseDefault(TSQLFieldDef& field) {
  if (field.DefaultSpecified)
    throw ELDBException::CreateFmt(EngineError::DefaultValueDeclaredTwice,
                                   "default value for column '%s' declared twice", field.Name);
  // DEFAULT NULL stores an empty variant, which looks the same as no default at all, so the flag
  // is what tells the two apart.
  field.DefaultSpecified = true;
  NextTokenRequired(EngineError::UnexpectedEndInSelect);
  // A minus sign is a token of its own; a negative number is the sign and the number.
  bool negative = false;
  TToken next;
  // The sign is consumed only when a number follows; otherwise the "-" itself is stored as a text
  // default.
  if (Token.Text == "-" && Lexer.LookNextToken(next) &&
      (next.TokenType == tktInt || next.TokenType == tktFloat)) {
    negative = true;
    GetNextToken();
  }
  // The sign is joined to the digits before conversion instead of negating the result. So
  // -9223372036854775808 can be read, although its digits alone exceed the largest 64-bit integer.
  const char* sign = negative ? "-" : "";
  if (IsWord("NULL"))
    field.DefaultValue = TLDBVariant();
  else if (Token.TokenType == tktInt)
    field.DefaultValue.SetAsLargeInt(std::stoll(sign + Token.Text));
  else if (Token.TokenType == tktFloat)
    field.DefaultValue.SetAsDouble(std::stod(sign + Token.Text));
  else
    field.DefaultValue.SetAsString(Token.Text);
}

TLDBLocalSession& TLDBDDLTableManipulation::TableSession() {
  // MEMORY has a say only here; once a database file is named, InMemory is not consulted.
  if (DatabaseFileName.empty()) return Context.SessionFor(InMemory);
  // The session is made on first use and reused after that, so repeated calls work on the same
  // object. Callers get a reference into the statement and must not keep it longer than the
  // statement lives.
  if (!fileSession_) {
    fileSession_ = std::make_unique<TLDBLocalSession>();
    fileSession_->DatabaseName = DatabaseFileName;
  }
  return *fileSession_;
}

void TLDBDDLTableManipulation::CopyFieldDef(TLDBFieldDef& def, const TSQLFieldDef& field,
                                            const std::string& tableName) {
  def.Name = field.Name;
  // A type or a size alone is enough to get here, and the missing half comes from the definition.
  // A field of size 20 changed to another sized type without a new size keeps 20; changed to a
  // type that needs none, it gets 0.
  if (field.DataType || field.Size) {
    const std::uint8_t type = field.DataType.value_or(def.AdvancedType);
    def.SetDataType(type, field.Size.value_or(NeedsSize(type) ? def.Size : 0));
  }
  if (field.AutoincIncrement) def.AutoincIncrement = *field.AutoincIncrement;
  if (field.AutoincInitialValue) def.AutoincInitialValue = *field.AutoincInitialValue;
  if (field.AutoincMinValue) def.AutoincMinValue = *field.AutoincMinValue;
  if (field.AutoincMaxValue) def.AutoincMaxValue = *field.AutoincMaxValue;
  if (field.AutoincCycled) def.AutoincCycled = *field.AutoincCycled ? 1 : 0;
  if (field.BlobBlockSize) def.BLOBBlockSize = *field.BlobBlockSize;
  // Algorithm and mode are both merged before the check below, so a statement that sets only one
  // of them is judged together with the value the definition already held.
  if (field.BlobCompressionAlgorithm) def.BLOBCompressionAlgorithm = *field.BlobCompressionAlgorithm;
  if (field.BlobCompressionMode) {
    const std::int64_t mode = *field.BlobCompressionMode;
    // The range is tested before the value is narrowed to a byte; a mode of 257 would otherwise
    // become 1 and pass the check below.
    def.BLOBCompressionMode = mode >= 1 && mode <= 9 ? static_cast<std::uint8_t>(mode) : 0;
  }
  // A compressed BLOB needs a level of compression.
  if (IsBlobAdvancedType(def.AdvancedType) && def.BLOBCompressionAlgorithm != 0 && def.BLOBCompressionMode == 0)
    throw ELDBException::CreateFmt(
        EngineError::InvalidBlobCompressionModeForBlobField,
        "Invalid BlobCompressionMode (must be in 1..9 range) for blob field '%s'. Cannot create table '%s'", def.Name,
        tableName);
  // The flag decides, not the value, so DEFAULT NULL replaces a default the definition already
  // had.
  if (field.DefaultSpecified) def.DefaultValue = field.DefaultValue;
}

void TLDBDDLTableManipulation::BuildFieldDefs(TLDBFieldDefs& fieldDefs,
                                              TLDBConstraintDefs& constraintDefs) const {
  for (const TSQLFieldDef& field : FieldDefs) {
    TLDBFieldDef& def = fieldDefs.AddFieldDef();
    CopyFieldDef(def, field, TableName);
    if (field.Required.value_or(false)) constraintDefs.AddNotNull().TargetRef.Name = field.Name;
    if (field.RangeSpecified) SetRangeCheck(constraintDefs, field);
  }
  // Done once after the loop, when each field has its final type and size.
  fieldDefs.CalculateOffsets();
}

void TLDBDDLTableManipulation::SetRangeCheck(TLDBConstraintDefs& constraintDefs, const TSQLFieldDef& field) {
  // Runs from the end so that deleting an entry does not make the loop skip the one that moves
  // into its place. Names are compared without regard to case.
  for (std::int32_t i = constraintDefs.GetCount() - 1; i >= 0; --i) {
    const TLDBConstraintDef& constraint = constraintDefs.GetConstraintDef(i);
    if (constraint.ConstraintKind() == ckCheck && text::SameText(constraint.TargetRef.Name, field.Name))
      constraintDefs.Delete(i);
  }
  // With both bounds null the old rule is gone and no new one is wanted. One bound is enough for a
  // rule: MINVALUE 1 alone gives a check whose maximum stays null.
  if (field.MinValue.IsNull() && field.MaxValue.IsNull()) return;
  TLDBConstraintDefCheck& check = constraintDefs.AddCheck();
  check.TargetRef.Name = field.Name;
  check.MinValue = field.MinValue;
  check.MaxValue = field.MaxValue;
}

TLDBIndexDef TLDBDDLTableManipulation::IndexDefOf(const TLDBSQLIndex& index) {
  TLDBIndexDef def;
  def.Name = IndexNameOf(index);
  def.Primary = index.Primary ? 1 : 0;
  def.Unique = index.Unique ? 1 : 0;
  for (const TLDBSQLIndexField& field : index.Fields) {
    // Columns are added in the order they were written, the same order in which IndexNameOf lists
    // them in a generated name.
    TLDBIndexColumn& column = def.Columns.emplace_back();
    column.FieldName = field.Name;
    column.Descending = field.Descending ? 1 : 0;
    column.CaseInsensitive = field.CaseInsensitive ? 1 : 0;
  }
  return def;
}

void TLDBDDLTableManipulation::BuildIndexDefs(TLDBIndexDefs& indexDefs) const {
  // The finished definition is assigned over the entry that AddIndexDef has just added, so it
  // replaces the entry as a whole.
  for (const TLDBSQLIndex& index : Indexes) indexDefs.AddIndexDef() = IndexDefOf(index);
}

}  // namespace ldb
