/*
 * Carries rental lines between datasets, the RentalLine struct and insert parameters, and works
 * out their periods and amounts. Two tables pair column names with members, and both reading and
 * binding walk them, so a column added to a table is handled in both directions. For the amounts,
 * the period is set first, the rent follows from it, and discounts, VAT and grand total are then
 * derived in that order, each from figures already rounded. The functions keep no state between
 * calls.
 */
#include "rental/rental_line.h"

#include <array>
#include <cmath>

#include "common/schema/business_schema.h"
#include "common/thai_date.h"
#include "platform/data/dataset.h"
#include "platform/data/field.h"
#include "platform/data/params.h"

namespace rental {

namespace {

// The member of each column, in the order of the layout.
struct TextColumn {
  const char* name;
  // A pointer to member lets one loop reach a different member of the line for each column.
  std::string RentalLine::*member;
};
struct NumberColumn {
  const char* name;
  double RentalLine::*member;
};

using L = RentalLine;

// Dates and times are kept as text in the line, so they sit here and are copied without parsing.
constexpr auto kTextColumns = std::to_array<TextColumn>({
    {"v_bill", &L::V_BILL},           {"v_date", &L::V_DATE},
    {"v_time", &L::V_TIME},           {"v_media", &L::V_MEDIA},
    {"r_bill", &L::R_BILL},           {"f_bill", &L::F_BILL},
    {"s_bill", &L::S_BILL},           {"v_code", &L::V_CODE},
    {"v_name", &L::V_NAME},           {"v_type", &L::V_TYPE},
    {"m_code", &L::M_CODE},           {"m_name", &L::M_NAME},
    {"m_driver", &L::M_DRIVER},       {"rate", &L::RATE},
    {"m_f_vat", &L::M_F_VAT},         {"f_end", &L::F_END},
    {"f_ok", &L::F_OK_FLAG},          {"pay_type", &L::PAY_TYPE},
    {"credit_card", &L::CREDIT_CARD}, {"passport", &L::PASSPORT},
    {"lic_no", &L::LIC_NO},           {"national", &L::NATIONAL},
    {"country", &L::COUNTRY},         {"m_hotel", &L::M_HOTEL},
    {"m_room_no", &L::M_ROOM_NO},     {"m_tel", &L::M_TEL},
    {"m_fax", &L::M_FAX},             {"m_mobile", &L::M_MOBILE},
    {"m_add1", &L::M_ADD1},           {"m_add2", &L::M_ADD2},
    {"m_add4", &L::M_ADD4},           {"m_zip", &L::M_ZIP},
    {"agent", &L::AGENT},             {"magazine", &L::MAGAZINE},
    {"prev_cust", &L::PREV_CUST},     {"mile_begin", &L::MILE_BEGIN},
    {"mile_return", &L::MILE_RETURN}, {"rent_memo", &L::RENT_MEMO},
    {"attrib", &L::ATTRIB},           {"cut_stock", &L::CUT_STOCK},
    {"attrib2", &L::ATTRIB2},         {"ref_order", &L::REF_ORDER},
    {"d_borrow", &L::D_BORROW},       {"d_limit", &L::D_LIMIT},
    {"d_return", &L::D_RETURN},       {"r_period", &L::R_PERIOD},
    {"return_memo", &L::RETURN_MEMO}, {"t_borrow", &L::T_BORROW},
    {"t_return", &L::T_RETURN},
});

constexpr auto kNumberColumns = std::to_array<NumberColumn>({
    {"rent_d", &L::RENT_D},           {"qty", &L::QTY},
    {"p_per_u", &L::P_PER_U},         {"price", &L::PRICE},
    {"m_disper", &L::M_DISPER},       {"m_disbath", &L::M_DISBATH},
    {"add_per", &L::ADD_PER},         {"tax_rate", &L::TAX_RATE},
    {"total", &L::TOTAL},             {"tax", &L::TAX},
    {"grand_total", &L::GRAND_TOTAL}, {"fine_c", &L::FINE_C},
    {"fine_r", &L::FINE_R},           {"fine_bath", &L::FINE_BATH},
    {"earn", &L::EARN},               {"stk_post", &L::STK_POST},
    {"stk_ret", &L::STK_RET},         {"fuel_begin", &L::FUEL_BEGIN},
    {"fuel_return", &L::FUEL_RETURN},
});

// The key is in neither table: ReadRentalLine fetches it separately as an integer, and
// BindRentalLine does not bind it.
constexpr const char* kKeyColumn = "auto";

// The insert statements name their parameters "p" + the column, except the
// lot and the reference, which they name after the product.
std::string InsertParameter(std::string_view column) {
  // The column names are in lower case, so "qty" gives "pqty"; finding ":pQTY" with it relies on a
  // parameter lookup that ignores case.
  if (column == "attrib") return "pV_ATTRIB";
  if (column == "attrib2") return "pV_ATTRIB2";
  return "p" + std::string(column);
}

}  // namespace

void DeclareRentalLineFields(data::TDataSet& list) {
  // The widths are those the lines table is created with, so they are written
  // down once, in the business schema.
  for (const schema::Column& column : schema::BusinessTable("v_rent").columns) {
    // Only text columns carry a width; the other types are declared with size 0.
    const int size = column.type == schema::ColumnType::Text ? column.size : 0;
    list.CreateField(std::string(column.name), schema::FieldType(column.type), size);
  }
  // Being calculated, this field is not looked up in the table when the query opens.
  list.CreateField(std::string(kPeriodMarkField), data::ftString, kPeriodMarkSize,
                   data::TFieldKind::fkCalculated);
}

PriceBasis PriceBasisOf(std::string_view rPeriod) { return rPeriod == "0" ? PriceBasis::Daily : PriceBasis::Monthly; }

std::string StoredPeriod(PriceBasis basis) { return basis == PriceBasis::Daily ? "0" : "1"; }

// A box with nothing selected has index -1 and gives daily, whereas an empty R_PERIOD passed to
// PriceBasisOf gives monthly.
PriceBasis PriceBasisAt(int itemIndex) { return itemIndex > 0 ? PriceBasis::Monthly : PriceBasis::Daily; }

// Any text but "1", the empty one included, means that SetLineAmounts adds no VAT.
VatRegime VatRegimeOf(std::string_view haveVat) {
  return haveVat == "1" ? VatRegime::Registered : VatRegime::LumpSum;
}

// The difference is in days with the time of day as a fraction, so 1.4 gives 1 and 1.5 gives 2. An
// end before the start gives a negative count, which PeriodRefusal turns down.
int DaysBetween(data::TDateTime start, data::TDateTime end) { return static_cast<int>(std::lround(end - start)); }

std::string PeriodRefusal(int days, const std::string& start, const std::string& end) {
  if (days > 0) return {};
  return "ระยะเวลาเช่า / ยืม ตั้งแต่ " + start + " ถึง " + end + " ไม่ถึง 1 วัน... วันที่สิ้นสุดต้องหลังวันที่เริ่มต้น "
         "ไม่สามารถบันทึกข้อมูลได้";
}

std::string PeriodRefusal(data::TDateTime start, data::TDateTime end) {
  return PeriodRefusal(DaysBetween(start, end), DateToThaiText(start), DateToThaiText(end));
}

// Only the period changes here. PRICE, TOTAL and the figures after them still belong to the old
// RENT_D until the caller computes the rent again and calls SetLineAmounts.
std::string SetLinePeriod(RentalLine& line, data::TDateTime start, data::TDateTime end) {
  std::string refusal = PeriodRefusal(start, end);
  if (!refusal.empty()) return refusal;
  line.D_BORROW = DateToThaiText(start);
  line.D_LIMIT = DateToThaiText(end);
  line.RENT_D = DaysBetween(start, end);
  return {};
}

// Scales, rounds and scales back: 1.23456 becomes 12345.6, then 12346, then 1.2346.
double ToCurrency(double amount) { return std::round(amount * 10000.0) / 10000.0; }

// RENT_D must already be set, as it is 0 on a new line and would make the rent 0. The product is
// left unrounded; DiscountRent rounds it.
double UndiscountedRent(const RentalLine& line) { return line.P_PER_U * line.QTY * line.RENT_D; }

double LessDiscountPercent(double amount, double percent) {
  return percent > 0 ? amount - amount * percent / 100 : amount;
}

// A rent of 1000 with 10 percent and 50 baht off gives PRICE 1000 before discount or 900 after it,
// and TOTAL 850 either way. The two modes can still differ by a satang, because they round at
// different points: 1.005 less 50 percent totals 0.51 in the first and 0.50 in the second.
DiscountedRent DiscountRent(double rent, double percent, double baht, StoredPrice stored) {
  DiscountedRent amounts;
  amounts.price = ToSatang(stored == StoredPrice::BeforeDiscount ? rent : LessDiscountPercent(rent, percent));
  // A PRICE stored after discount already has the percent taken off, so applying it again would
  // discount twice.
  const double afterPercent =
      stored == StoredPrice::BeforeDiscount ? LessDiscountPercent(amounts.price, percent) : amounts.price;
  // The baht discount is one sum for the whole line, not per unit or per day, and comes off after
  // the percent.
  amounts.total = ToSatang(baht > 0 ? afterPercent - baht : afterPercent);
  return amounts;
}

void SetLineAmounts(RentalLine& line, double rent, StoredPrice stored, VatRegime vat) {
  const DiscountedRent amounts = DiscountRent(rent, line.M_DISPER, line.M_DISBATH, stored);
  line.PRICE = amounts.price;
  line.TOTAL = amounts.total;
  // VAT is added on top of TOTAL, so TOTAL must be assigned first. The rate is the constant, not
  // the line's TAX_RATE, which stays as it was.
  line.TAX = vat == VatRegime::Registered ? ToSatang(line.TOTAL * kVatPercent / 100) : 0;
  // Both terms are already in satang; rounding the sum again removes the tiny residue that adding
  // binary fractions can leave.
  line.GRAND_TOTAL = ToSatang(line.TOTAL + line.TAX);
}

std::string PeriodMark(std::string_view rPeriod) {
  return PriceBasisOf(rPeriod) == PriceBasis::Daily ? "ว." : "ด.";
}

void SetPeriodMark(data::TDataSet& list) {
  // FieldByName raises an exception for a missing field, unlike the FindField used in
  // ReadRentalLine, so the list must have both r_period and the mark field.
  list.FieldByName(std::string(kPeriodMarkField))
      ->SetAsString(PeriodMark(list.FieldByName("r_period")->AsString()));
}

RentalLine ReadRentalLine(const data::TDataSet& list) {
  RentalLine line;
  // AUTO stays 0 when the list has no key column or the key is NULL.
  if (const data::TField* key = list.FindField(kKeyColumn); key != nullptr && !key->IsNull())
    line.AUTO = key->AsInteger();
  for (const TextColumn& column : kTextColumns) {
    if (const data::TField* field = list.FindField(column.name)) line.*column.member = field->AsString();
  }
  for (const NumberColumn& column : kNumberColumns) {
    // A NULL is skipped so that the member keeps its initial 0.
    const data::TField* field = list.FindField(column.name);
    if (field != nullptr && !field->IsNull()) line.*column.member = field->AsFloat();
  }
  return line;
}

void BindRentalLine(data::TParams& parameters, const RentalLine& line) {
  for (const TextColumn& column : kTextColumns) {
    // Columns the statement has no parameter for are passed over, so one routine serves statements
    // that insert only some of the columns. Empty members are bound too, as empty text.
    if (data::TParam* parameter = parameters.FindParam(InsertParameter(column.name)))
      parameter->SetAsString(line.*column.member);
  }
  for (const NumberColumn& column : kNumberColumns) {
    if (data::TParam* parameter = parameters.FindParam(InsertParameter(column.name)))
      parameter->SetAsFloat(line.*column.member);
  }
}

}  // namespace rental
