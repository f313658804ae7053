// Reading results: column descriptions, cells by field type, long values in
// pieces, and date columns settled once all rows are in.

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "platform/ado/odbc_statement.h"
#include "platform/ado/utf16.h"
#include "platform/data/datetime.h"

namespace ado {

namespace {

// The field type a result column of an SQL type is read as.
data::TFieldType FieldTypeOfSqlType(SQLSMALLINT sqlType) {
  switch (sqlType) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
      return data::ftSmallint;
    case SQL_INTEGER:
      return data::ftInteger;
    case SQL_BIGINT:
      return data::ftLargeint;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      return data::ftFloat;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return data::ftBCD;
    case SQL_BIT:
      return data::ftBoolean;
    case SQL_TYPE_DATE:
    case SQL_DATE:
      return data::ftDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
      return data::ftTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
      return data::ftDateTime;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return data::ftBlob;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
      return data::ftMemo;
    default:
      return data::ftString;
  }
}

// Cuts the decimals of the seconds to milliseconds, the precision of a date
// value ("13:45:30.123456" -> "13:45:30.123").
std::string ToMilliseconds(std::string text) {
  const size_t colon = text.rfind(':');
  const size_t point = text.rfind('.');
  if (colon == std::string::npos || point == std::string::npos || point < colon) return text;
  const bool digitsToTheEnd = text.find_first_not_of("0123456789", point + 1) == std::string::npos;
  if (digitsToTheEnd && text.size() - point - 1 > 3) text.resize(point + 4);
  return text;
}

// Reads a date, time or date-time as the drivers write them ("yyyy-mm-dd",
// "hh:mm:ss[.fraction]", both with a blank between), or "dd/mm/yyyy" as a
// column of a typeless database may hold.
bool ParseDateText(const std::string& text, data::TDateTime& result) {
  return data::TryTextToDateTime(ToMilliseconds(text), result);
}

// Date and time columns are read as text, because a column of a typeless
// database may hold any text under a date type. When every value reads as a
// date the column becomes dates; otherwise it stays text, as stored.
void SettleDateColumn(ResultSet& result, size_t column) {
  std::vector<data::TDateTime> dates(result.rows.size());
  for (size_t r = 0; r < result.rows.size(); ++r) {
    const data::Variant& cell = result.rows[r][column];
    if (!cell.IsNull() && !ParseDateText(cell.AsString(), dates[r])) {
      result.columns[column].type = data::ftString;
      return;
    }
  }
  for (size_t r = 0; r < result.rows.size(); ++r) {
    data::Variant& cell = result.rows[r][column];
    if (!cell.IsNull()) cell = data::Variant::FromDateTime(dates[r]);
  }
}

// Whether SQLGetData left more of a long value to read: the driver reported
// truncation because the whole value (of unknown length, or longer than the
// buffer less the terminator it adds) did not fit.
bool MoreToRead(SQLRETURN rc, SQLLEN indicator, SQLLEN bufferBytes, SQLLEN terminatorBytes) {
  return rc == SQL_SUCCESS_WITH_INFO &&
         (indicator == SQL_NO_TOTAL || indicator + terminatorBytes > bufferBytes);
}

}  // namespace

ResultColumn OdbcStatement::DescribeColumn(SQLUSMALLINT column) {
  SQLSMALLINT nameLength = 0, sqlType = 0, decimals = 0, nullable = 0;
  SQLULEN size = 0;
  const auto describe = [&](auto* name, SQLSMALLINT capacity, auto call) {
    CheckOdbc(call(handle_.get(), column, name, capacity, &nameLength, &sqlType, &size, &decimals,
                   &nullable),
              handle_, "describing a result column");
  };
  // A first call with room for usual names; a longer name is read again whole.
  std::string name;
  if (handle_.textForm() == OdbcTextForm::Utf16) {
    std::u16string wideName(256, u'\0');
    for (;;) {
      describe(WideText(wideName), static_cast<SQLSMALLINT>(wideName.size()), SQLDescribeColW);
      if (static_cast<size_t>(nameLength) < wideName.size()) break;
      wideName.assign(static_cast<size_t>(nameLength) + 1, u'\0');
    }
    wideName.resize(static_cast<size_t>(nameLength));
    name = Utf16ToUtf8(wideName);
  } else {
    name.assign(256, '\0');
    for (;;) {
      describe(reinterpret_cast<SQLCHAR*>(name.data()), static_cast<SQLSMALLINT>(name.size()),
               SQLDescribeCol);
      if (static_cast<size_t>(nameLength) < name.size()) break;
      name.assign(static_cast<size_t>(nameLength) + 1, '\0');
    }
    name.resize(static_cast<size_t>(nameLength));
  }
  const data::TFieldType type = FieldTypeOfSqlType(sqlType);
  const bool sized = type == data::ftString;
  const auto maxSize = static_cast<SQLULEN>(std::numeric_limits<int>::max());
  return {std::move(name), type, sized ? static_cast<int>(std::min(size, maxSize)) : 0};
}

ResultSet OdbcStatement::ReadAll() {
  ResultSet result;
  SQLSMALLINT columnCount = 0;
  CheckOdbc(SQLNumResultCols(handle_.get(), &columnCount), handle_, "counting result columns");
  for (SQLUSMALLINT c = 1; c <= columnCount; ++c) result.columns.push_back(DescribeColumn(c));
  for (;;) {
    const SQLRETURN rc = SQLFetch(handle_.get());
    if (rc == SQL_NO_DATA) break;
    CheckOdbc(rc, handle_, "fetching a row");
    std::vector<data::Variant> row;
    row.reserve(result.columns.size());
    for (SQLUSMALLINT c = 1; c <= columnCount; ++c)
      row.push_back(ReadCell(c, result.columns[c - 1].type));
    result.rows.push_back(std::move(row));
  }
  CloseCursor();
  for (size_t c = 0; c < result.columns.size(); ++c) {
    if (data::IsDateTimeFieldType(result.columns[c].type)) SettleDateColumn(result, c);
  }
  return result;
}

data::Variant OdbcStatement::ReadCell(SQLUSMALLINT column, data::TFieldType type) {
  SQLLEN indicator = 0;
  const auto get = [&](SQLSMALLINT cType, SQLPOINTER target, SQLLEN bytes) {
    const SQLRETURN rc = SQLGetData(handle_.get(), column, cType, target, bytes, &indicator);
    if (rc != SQL_NO_DATA) CheckOdbc(rc, handle_, "reading a result column");
    return rc;
  };
  if (data::IsIntegerFieldType(type)) {
    std::int64_t v = 0;
    get(SQL_C_SBIGINT, &v, 0);
    return indicator == SQL_NULL_DATA ? data::Variant() : data::Variant(static_cast<long long>(v));
  }
  if (data::IsFloatFieldType(type)) {
    double v = 0;
    get(SQL_C_DOUBLE, &v, 0);
    return indicator == SQL_NULL_DATA ? data::Variant() : data::Variant(v);
  }
  if (type == data::ftBoolean) {
    unsigned char v = 0;
    get(SQL_C_BIT, &v, 0);
    return indicator == SQL_NULL_DATA ? data::Variant() : data::Variant(v != 0);
  }
  if (type == data::ftBlob) {
    data::TBytes bytes;
    std::array<std::uint8_t, 8192> chunk;
    const auto chunkBytes = static_cast<SQLLEN>(chunk.size());
    for (;;) {
      const SQLRETURN rc = get(SQL_C_BINARY, chunk.data(), chunkBytes);
      if (rc == SQL_NO_DATA) break;
      if (indicator == SQL_NULL_DATA) return {};
      const bool more = MoreToRead(rc, indicator, chunkBytes, 0);
      const size_t n = more ? chunk.size() : static_cast<size_t>(indicator);
      bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(n));
      if (!more) break;
    }
    return data::Variant::FromBlob(std::move(bytes));
  }
  std::u16string text;
  std::array<SQLWCHAR, 2048> chunk;
  const auto chunkBytes = static_cast<SQLLEN>(chunk.size() * sizeof(SQLWCHAR));
  for (;;) {
    const SQLRETURN rc = get(SQL_C_WCHAR, chunk.data(), chunkBytes);
    if (rc == SQL_NO_DATA) break;
    if (indicator == SQL_NULL_DATA) return {};
    const bool more = MoreToRead(rc, indicator, chunkBytes, sizeof(SQLWCHAR));
    // The driver ends each piece with a terminator, which is not part of the value.
    const size_t units =
        more ? chunk.size() - 1 : static_cast<size_t>(indicator) / sizeof(SQLWCHAR);
    text.append(reinterpret_cast<const char16_t*>(chunk.data()), units);
    if (!more) break;
  }
  return data::Variant(Utf16ToUtf8(text));
}

}  // namespace ado
