/*
 * Evaluates the clock functions and the two conversions between text and date, choosing by the
 * operator given at construction. A date-time is a double whose whole part counts days and whose
 * fraction is the time of day, so dates and times are split off with floor and modf. Each clock
 * evaluation reads the system time anew. The format is parsed once in the constructor, and value,
 * type and size then share that formatter.
 */
#include "dbengine/sql/functions/expr_node_date_function.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "dbengine/storage/errors_memory/ldb_exception.h"

namespace ldb {
namespace {

TDateTime LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The milliseconds come from the same clock reading as the seconds, so the two cannot fall on
  // different sides of a second change.
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // The tm structure counts years from 1900 and months from 0, hence the two corrections.
  return data::EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         data::EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis));
}

}  // namespace

TLDBExprNodeDateFunction::TLDBExprNodeDateFunction(std::uint8_t op, std::unique_ptr<TLDBExprNode> argument,
                                                   std::string_view format)
    : TLDBExprNode(op, false, false) {
  if (argument) AddOperand(std::move(argument));
  // The formatter exists for these two operators only; the branches that use it test for the same
  // operators first.
  if (op == opToDate || op == opToString) formatter_ = std::make_unique<TDateFormater>(format);
}

TLDBVariant& TLDBExprNodeDateFunction::GetValue() {
  switch (Operator) {
    case opNow:
      Value.Clear(bdtDateTime);
      Value.SetAsDateTime(LocalNow());
      break;
    case opCurrentDate:
      Value.Clear(bdtDate);
      Value.SetAsDate(std::floor(LocalNow()));
      break;
    case opCurrentTime: {
      double whole;
      Value.Clear(bdtTime);
      Value.SetAsTime(std::modf(LocalNow(), &whole));
      break;
    }
    case opToDate: {
      const TLDBVariant& argument = Operand(0)->GetValue();
      Value.Clear(bdtDateTime);
      if (argument.IsNull()) break;
      const TDateTime value = formatter_->ParseDateTime(argument.AsString());
      double whole;
      const double fraction = std::modf(value, &whole);
      Value.SetAsDateTime(value);
      // The storage type follows the value read, not the format. A text with only 18:00 gives
      // 0.75, whose whole part is 0, and becomes a TIME; a day at midnight has no fraction and
      // becomes a DATE; anything else stays a date-time.
      if (whole == 0)
        Value.ConvertTo(bdtTime);
      else if (fraction == 0)
        Value.ConvertTo(bdtDate);
      break;
    }
    case opToString: {
      const TLDBVariant& argument = Operand(0)->GetValue();
      Value.Clear(bdtString);
      // A TIME has no date part to read as a date-time: it is formatted as its time of day.
      if (!argument.IsNull())
        Value.SetAsString(formatter_->FormatValue(argument.DataType() == bdtTime ? argument.AsTime()
                                                                                : argument.AsDateTime()));
      break;
    }
    default:
      throw ELDBException::CreateFmt(EngineError::UnknownDateOperator, "Unknown operator: '%s'",
                                     OperatorToName(Operator));
  }
  return Value;
}

std::uint8_t TLDBExprNodeDateFunction::GetDataType() {
  switch (Operator) {
    case opNow: return aftDateTime;
    case opCurrentDate: return aftDate;
    case opCurrentTime: return aftTime;
    // The declared type must be known before any text is read, so it is taken from the words of
    // the format.
    case opToDate: return formatter_->ResultType();
    case opToString: return aftString;
    default:
      throw ELDBException::CreateFmt(EngineError::UnknownOperatorType, "Unknown operator: '%s'",
                                     OperatorToName(Operator));
  }
}

std::int32_t TLDBExprNodeDateFunction::GetDataSize() {
  return Operator == opToString ? formatter_->MaxLength() : 0;
}

}  // namespace ldb
