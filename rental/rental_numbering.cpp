#include "rental/rental_numbering.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "common/text_helpers.h"
#include "platform/ado/ado_query.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/dialogs.h"

namespace rental {

namespace {

constexpr const char* kLookupFailedMessage =
    " ยังไม่สามารถกำหนดเลขที่ใบสำคัญตอนนี้ได้ ... รอสักครู่ และดำเนินการใหม่อีกครั้ง";
constexpr const char* kFirstNumberCaption = "กำหนดเลขที่ใบสำคัญครั้งแรก";
constexpr const char* kFirstNumberPrompt = "เลขจำนวน 6 หลัก เช่น 001007 ค่าโดยปริยาย 000001";
constexpr const char* kFirstNumberDefault = "000001";
constexpr const char* kNotDigitsMessage = "ต้องเป็นตัวเลข จำนวน 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.";
constexpr const char* kNotSixDigitsMessage = "ไม่ครบ 6 หลัก ยกเลิกแล้วเริ่มต้นใหม่ นะ.";
constexpr const char* kNotElevenMessage = "จำนวนต้องเป็น 11 หลัก เท่านั้น...";
constexpr const char* kNumberUsedMessage = "เลขบิลซ้ำ....ใช้ไม่ได้";
constexpr const char* kNumberFreeMessage = "เลขบิลไม่ซ้ำ...";

constexpr std::size_t kRunningDigits = 6;
constexpr std::size_t kNumberLength = 11;

const char* Column(NumberSeries series) { return series == NumberSeries::Rent ? "v_bill" : "r_bill"; }

// The statement that lists the stored numbers of a series, oldest first, in
// the dialect of the database kind: the numbers whose first characters are the
// series head. The head is usually 5 characters (4 and the VAT digit), but the
// settings windows also save shorter heads, whose numbers must be found too.
// SQL Server's substring takes its start and length as arguments, like substr.
// Kinds without a statement ("1" and unknown kinds) make the lookup fail.
std::optional<std::string> StoredNumbersStatement(const std::string& databaseKind,
                                                  const std::string& table, NumberSeries series,
                                                  std::size_t headLength) {
  const std::string column = Column(series);
  const std::string length = std::to_string(headLength);
  std::string headOfNumber;
  if (databaseKind == "2") {
    headOfNumber = " substring(" + column + ",1," + length + ") = :head_bill ";
  } else if (databaseKind == "3" || databaseKind == "4") {
    headOfNumber = " substr(" + column + ",1," + length + ") = :head_bill ";
  } else {
    return std::nullopt;
  }
  return " select distinct(" + column + ") from " + table + " where " + headOfNumber +
         " order by " + column + " ";
}

// The VAT digit of the series for the office's VAT state; empty for a state
// that makes no number.
std::string VatDigit(const std::string& haveVat) {
  if (haveVat == "1") return "2";
  if (haveVat == "0") return "1";
  return {};
}

bool IsRunningNumber(const std::string& running) {
  std::int64_t value = 0;
  return data::TryTextToInteger(running, value) && value >= 0 &&
         text::Utf8Length(running) == kRunningDigits;
}

}  // namespace

RentalNumbering::RentalNumbering(ado::TADOConnection& connection, std::string table,
                                 std::string databaseKind)
    : q_run_bill2_(std::make_unique<ado::TADOQuery>()),
      table_(std::move(table)),
      databaseKind_(std::move(databaseKind)) {
  q_run_bill2_->SetConnection(&connection);
}

RentalNumbering::~RentalNumbering() = default;

void RentalNumbering::SetSeriesHeads(std::string rentHead, std::string returnHead) {
  rentHead_ = std::move(rentHead);
  returnHead_ = std::move(returnHead);
}

void RentalNumbering::SetVatState(std::string haveVat) { haveVat_ = std::move(haveVat); }

bool RentalNumbering::NextRentNumber() { return NextNumber(NumberSeries::Rent); }

bool RentalNumbering::NextReturnNumber() { return NextNumber(NumberSeries::Return); }

bool RentalNumbering::RecheckRentNumber() { return Recheck(NumberSeries::Rent); }

bool RentalNumbering::RecheckReturnNumber() { return Recheck(NumberSeries::Return); }

std::string& RentalNumbering::CurrentNumber(NumberSeries series) {
  return series == NumberSeries::Rent ? rentNo_ : returnNo_;
}

const std::string& RentalNumbering::Head(NumberSeries series) const {
  return series == NumberSeries::Rent ? rentHead_ : returnHead_;
}

bool RentalNumbering::NextNumber(NumberSeries series) {
  numberAccepted_ = false;
  const std::string vatDigit = VatDigit(haveVat_);
  if (vatDigit.empty()) return false;
  const std::string seriesHead = Head(series) + vatDigit;
  std::string running;
  std::string newRunning;
  try {
    const bool emptySeries = FindLastBillOfHead(seriesHead, series).empty();
    if (emptySeries && !firstNumberTyped_) return false;  // the user cancelled the first number
    if (firstNumberTyped_) {
      running = typedFirst_;
      newRunning = typedFirst_;
    } else {
      running = lastRunning_;
      newRunning = ZeroPad(std::to_string(data::TextToInteger(lastRunning_) + 1),
                           static_cast<int>(kRunningDigits));
    }
  } catch (const std::exception&) {
    vcl::ShowMessage(kLookupFailedMessage);
    return false;
  }
  // A series whose running number has reached 999999 has no next number: a
  // seventh digit would not fit the number's 11 characters.
  if (!IsRunningNumber(running) || text::Utf8Length(newRunning) != kRunningDigits) return false;
  CurrentNumber(series) = seriesHead + newRunning;
  numberAccepted_ = true;
  return true;
}

std::string RentalNumbering::FindLastBillOfHead(const std::string& seriesHead,
                                                NumberSeries series) {
  const std::size_t headLength = text::Utf8Length(seriesHead);
  const std::optional<std::string> statement =
      StoredNumbersStatement(databaseKind_, table_, series, headLength);
  if (!statement)
    throw std::runtime_error("No document number lookup for database kind \"" + databaseKind_ + "\"");
  ado::TADOQuery& query = *q_run_bill2_;
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(*statement);
  query.ParamByName("head_bill").SetAsString(seriesHead);
  query.Open();
  if (query.IsEmpty()) {
    query.Close();
    AskFirstNumber();
    return {};
  }
  // The numbers have a fixed width, so the last in text order is the greatest.
  query.Last();
  const std::string last = query.Fields()[0]->AsString();
  query.Close();
  lastRunning_ = text::Utf8Copy(last, static_cast<std::ptrdiff_t>(headLength) + 1, kRunningDigits);
  firstNumberTyped_ = false;
  return last;
}

void RentalNumbering::AskFirstNumber() {
  const std::optional<std::string> typed =
      vcl::InputQuery(kFirstNumberCaption, kFirstNumberPrompt, kFirstNumberDefault);
  if (!typed) {
    firstNumberTyped_ = false;
    return;
  }
  // A bad text is only pointed out here; NextNumber refuses it.
  std::int64_t value = 0;
  if (!data::TryTextToInteger(*typed, value)) vcl::ShowMessage(kNotDigitsMessage);
  if (text::Utf8Length(*typed) != kRunningDigits) vcl::ShowMessage(kNotSixDigitsMessage);
  typedFirst_ = *typed;
  firstNumberTyped_ = true;
}

bool RentalNumbering::NumberStored(const std::string& number, NumberSeries series) {
  const std::string column = Column(series);
  ado::TADOQuery& query = *q_run_bill2_;
  query.Close();
  query.SQL().Clear();
  query.SQL().Add(" select " + column + " from " + table_ + " ");
  query.SQL().Add(" where " + column + " =:p_number ");
  query.ParamByName("p_number").SetAsString(number);
  query.Open();
  const bool stored = !query.IsEmpty();
  query.Close();
  return stored;
}

bool RentalNumbering::BillNumberExists(const std::string& number) {
  if (text::Utf8Length(number) != kNumberLength) {
    vcl::ShowMessage(kNotElevenMessage);
    return true;
  }
  return NumberStored(number, NumberSeries::Rent);
}

bool RentalNumbering::TakeTypedNumber(const std::string& typed) {
  if (!AcceptTypedNumber(typed)) return false;
  vcl::ShowMessage(kNumberFreeMessage + rentNo_);
  return true;
}

bool RentalNumbering::AcceptTypedNumber(const std::string& typed) {
  numberAccepted_ = false;
  const std::string number = text::Trim(typed);
  bool used = true;
  try {
    used = BillNumberExists(number);
  } catch (const std::exception&) {
    vcl::ShowMessage(kLookupFailedMessage);
    return false;
  }
  if (used) {
    vcl::ShowMessage(kNumberUsedMessage + number);
    return false;
  }
  rentNo_ = number;
  numberAccepted_ = true;
  return true;
}

bool RentalNumbering::Recheck(NumberSeries series) {
  const std::string& number = CurrentNumber(series);
  if (!number.empty()) {
    try {
      if (!NumberStored(number, series)) {
        numberAccepted_ = true;
        return true;
      }
    } catch (const std::exception&) {
      numberAccepted_ = false;
      vcl::ShowMessage(kLookupFailedMessage);
      return false;
    }
  }
  // Taken meanwhile: the series is no longer empty, so this is the greatest
  // stored number plus one.
  return NextNumber(series);
}

}  // namespace rental
