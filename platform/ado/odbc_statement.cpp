/*
 * Runs SQL through one ODBC statement handle, either prepared with bound values or directly as
 * text. Execute needs an earlier Prepare and goes through CloseCursor, Bind and Finish;
 * ExecuteDirect clears old parameters instead of binding new ones. Bind copies each value into
 * bound_, whose addresses the driver reads only when the statement runs, and Finish turns the
 * return code into rowsAffected_.
 */
#include "platform/ado/odbc_statement.h"

#include <algorithm>
#include <string>

#include "platform/ado/ado_error.h"
#include "platform/ado/utf16.h"
#include "platform/data/datetime.h"

namespace ado {

namespace {

// Text longer than this is sent as a long text, which every driver accepts
// for columns of any length.
constexpr SQLULEN kLongTextUnits = 4000;

}  // namespace

// The memory a bound parameter points to; it must stay put while the
// statement runs, so the vector holding these is sized once per run.
struct OdbcStatement::BoundValue {
  std::u16string text;
  std::int64_t integer = 0;
  double number = 0;
  unsigned char bit = 0;
  SQL_TIMESTAMP_STRUCT timestamp{};
  SQL_DATE_STRUCT date{};
  SQL_TIME_STRUCT time{};
  data::TBytes bytes;
  // SQL_NULL_DATA for a null, otherwise the byte length of text or a blob; the driver ignores the
  // 0 of fixed-size types.
  SQLLEN indicator = 0;
};

namespace {

// How one value is handed to SQLBindParameter.
struct BindingShape {
  SQLSMALLINT cType = SQL_C_WCHAR;
  SQLSMALLINT sqlType = SQL_WVARCHAR;
  SQLULEN columnSize = 1;
  SQLSMALLINT decimals = 0;
  SQLPOINTER data = nullptr;
  SQLLEN bufferBytes = 0;
};

// The kind of value a parameter carries: its value's, or for a null its declared type's.
data::TVarType CarriedKind(const BoundParameter& p) {
  if (!p.value.IsNull()) return p.value.Type();
  if (p.type == data::ftBoolean) return data::TVarType::varBoolean;
  if (data::IsIntegerFieldType(p.type)) return data::TVarType::varInteger;
  if (data::IsFloatFieldType(p.type)) return data::TVarType::varFloat;
  if (data::IsDateTimeFieldType(p.type)) return data::TVarType::varDateTime;
  if (data::IsBinaryFieldType(p.type)) return data::TVarType::varBlob;
  return data::TVarType::varString;
}

SQLUSMALLINT Part(int value) { return static_cast<SQLUSMALLINT>(value); }

}  // namespace

OdbcStatement::OdbcStatement(const OdbcHandle& connection)
    : handle_(SQL_HANDLE_STMT, connection.get(), connection.textForm()) {}

// Defaulted here, where BoundValue is complete: the header only declares it, and destroying the
// vector bound_ needs its definition.
OdbcStatement::~OdbcStatement() = default;

void OdbcStatement::Prepare(std::string_view sql) {
  CheckOdbc(RunTextCall(sql, SQLPrepareW, SQLPrepare), handle_, "preparing a statement");
}

SQLRETURN OdbcStatement::RunTextCall(std::string_view sql,
                                     SQLRETURN (*wide)(SQLHSTMT, SQLWCHAR*, SQLINTEGER),
                                     SQLRETURN (*narrow)(SQLHSTMT, SQLCHAR*, SQLINTEGER)) {
  if (handle_.textForm() == OdbcTextForm::Utf16) {
    // The ODBC calls take a non-const pointer, hence the local copy; the wide length counts UTF-16
    // units, the narrow one bytes.
    std::u16string text = Utf8ToUtf16(sql);
    return wide(handle_.get(), WideText(text), static_cast<SQLINTEGER>(text.size()));
  }
  std::string text(sql);
  return narrow(handle_.get(), reinterpret_cast<SQLCHAR*>(text.data()),
                static_cast<SQLINTEGER>(text.size()));
}

void OdbcStatement::Execute(const std::vector<BoundParameter>& parameters) {
  // A cursor left open by the previous run would make SQLExecute fail; closing it keeps the
  // prepared statement.
  CloseCursor();
  Bind(parameters);
  Finish(SQLExecute(handle_.get()), "running a statement");
}

void OdbcStatement::ExecuteDirect(std::string_view sql) {
  CloseCursor();
  // Bindings from an earlier Execute still point into bound_ and do not belong to this marker-free
  // statement.
  CheckOdbc(SQLFreeStmt(handle_.get(), SQL_RESET_PARAMS), handle_, "resetting parameters");
  Finish(RunTextCall(sql, SQLExecDirectW, SQLExecDirect), "running a statement");
}

void OdbcStatement::Finish(SQLRETURN rc, std::string_view action) {
  // Reset first, so a run that fails does not leave the previous run's count behind.
  rowsAffected_ = -1;
  // An UPDATE or DELETE that matches no row ends with SQL_NO_DATA.
  if (rc == SQL_NO_DATA) {
    rowsAffected_ = 0;
    return;
  }
  CheckOdbc(rc, handle_, action);
  SQLLEN count = -1;
  if (OdbcSucceeded(SQLRowCount(handle_.get(), &count))) rowsAffected_ = count;
}

// SQL_CLOSE has no effect when no cursor is open, so this can be called before a first run too.
void OdbcStatement::CloseCursor() { SQLFreeStmt(handle_.get(), SQL_CLOSE); }

void OdbcStatement::Bind(const std::vector<BoundParameter>& parameters) {
  // Old bindings go before assign replaces the memory they point to. After that bound_ must not be
  // resized until the run is over, since SQLBindParameter keeps addresses, not values.
  CheckOdbc(SQLFreeStmt(handle_.get(), SQL_RESET_PARAMS), handle_, "resetting parameters");
  bound_.assign(parameters.size(), BoundValue{});
  for (size_t i = 0; i < parameters.size(); ++i) {
    const BoundParameter& p = parameters[i];
    const data::Variant& v = p.value;
    BoundValue& b = bound_[i];
    BindingShape shape;
    b.indicator = v.IsNull() ? SQL_NULL_DATA : 0;
    switch (CarriedKind(p)) {
      case data::TVarType::varBoolean:
        if (!v.IsNull()) b.bit = v.AsBoolean() ? 1 : 0;
        shape = {SQL_C_BIT, SQL_BIT, 1, 0, &b.bit, 0};
        break;
      case data::TVarType::varInteger:
        if (!v.IsNull()) b.integer = v.AsInteger();
        shape = {SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &b.integer, 0};
        break;
      case data::TVarType::varFloat:
        if (!v.IsNull()) b.number = v.AsFloat();
        shape = {SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &b.number, 0};
        break;
      case data::TVarType::varDateTime: {
        const data::TDateTimeParts t =
            v.IsNull() ? data::TDateTimeParts{} : data::DecodeDateTime(v.AsDateTime());
        // The declared type picks the form: a date-time value sent as ftDate loses its time of
        // day.
        if (p.type == data::ftDate) {
          b.date = {static_cast<SQLSMALLINT>(t.year), Part(t.month), Part(t.day)};
          shape = {SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &b.date, 0};
        } else if (p.type == data::ftTime) {
          b.time = {Part(t.hour), Part(t.minute), Part(t.second)};
          shape = {SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8, 0, &b.time, 0};
        } else {
          // The fraction is in nanoseconds, so 123 ms becomes 123000000; size 23 counts
          // "yyyy-mm-dd hh:mm:ss.fff" with its 3 decimals.
          b.timestamp = {static_cast<SQLSMALLINT>(t.year), Part(t.month),  Part(t.day),
                         Part(t.hour),                     Part(t.minute), Part(t.second),
                         static_cast<SQLUINTEGER>(t.millisecond) * 1000000u};
          shape = {SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, &b.timestamp, 0};
        }
        break;
      }
      case data::TVarType::varBlob:
        if (!v.IsNull()) b.bytes = v.AsBlob();
        shape = {SQL_C_BINARY, SQL_LONGVARBINARY, std::max<SQLULEN>(b.bytes.size(), 1),
                 0, b.bytes.data(), static_cast<SQLLEN>(b.bytes.size())};
        if (!v.IsNull()) b.indicator = shape.bufferBytes;
        break;
      case data::TVarType::varNull:
      case data::TVarType::varString: {
        if (!v.IsNull()) b.text = Utf8ToUtf16(v.AsString());
        // Counts UTF-16 units, at least 1 because a driver may refuse a column size of 0. "abcde"
        // goes as SQL_WVARCHAR with 5 units and 10 bytes, 4001 units as SQL_WLONGVARCHAR. An empty
        // string has indicator 0, which sets it apart from a null.
        const SQLULEN units = std::max<SQLULEN>(b.text.size(), 1);
        shape = {SQL_C_WCHAR, units > kLongTextUnits ? SQLSMALLINT{SQL_WLONGVARCHAR} : SQLSMALLINT{SQL_WVARCHAR},
                 units, 0, WideText(b.text),
                 static_cast<SQLLEN>(b.text.size() * sizeof(SQLWCHAR))};
        if (!v.IsNull()) b.indicator = shape.bufferBytes;
        break;
      }
    }
    CheckOdbc(SQLBindParameter(handle_.get(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                               shape.cType, shape.sqlType, shape.columnSize, shape.decimals,
                               shape.data, shape.bufferBytes, &b.indicator),
              handle_, "binding a parameter");
  }
}

// A statement without a result set, such as a plain UPDATE, has 0 columns; a failing call also
// counts as no rows.
bool OdbcStatement::ReturnsRows() const {
  SQLSMALLINT columns = 0;
  return OdbcSucceeded(SQLNumResultCols(handle_.get(), &columns)) && columns > 0;
}

}  // namespace ado
