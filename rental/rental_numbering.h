#pragma once
// Numbering of rental documents. A document number (`DocumentNumber`) has 11
// characters: the 4-character head of its series, the VAT digit ("1" office
// not VAT-registered, "2" registered) and a 6-digit running number. The
// settings windows also accept a shorter head, whose numbers are as much
// shorter and are counted on like the others. A document exists only as the
// lines that carry its number, so the next number comes from the greatest
// number stored in the lines table; there is no counter.
//
// Each window owns one RentalNumbering for its lines table, and with it its
// current numbers and flags: two open windows never share them. The rental
// window numbers rent vouchers (column v_bill) and return vouchers (r_bill) of
// `v_rent`; the quotation, booking and contract windows use the same rules on
// their own tables with their own heads.
//
// A number is visible to others only once a line carries it, so two counters
// can compute the same number. The window therefore calls RecheckRentNumber
// (RecheckReturnNumber) just before it writes the first line of a new voucher
// (saves the first return of a visit): a number that another counter took
// meanwhile is replaced by the next free one.
//
// Messages go through the vcl dialog service.

#include <memory>
#include <string>

namespace ado {
class TADOConnection;
class TADOQuery;
}  // namespace ado

namespace rental {

// The column a series is stored in.
enum class NumberSeries {
  Rent,    // v_bill: rent vouchers (quotations, bookings, contracts)
  Return,  // r_bill: return vouchers (the second series)
};

class RentalNumbering {
 public:
  // `connection` is the window's own; `table` its lines table ("v_rent");
  // `databaseKind` chooses the dialect of the lookup ("2", "3", "4").
  RentalNumbering(ado::TADOConnection& connection, std::string table, std::string databaseKind);
  ~RentalNumbering();
  RentalNumbering(const RentalNumbering&) = delete;
  RentalNumbering& operator=(const RentalNumbering&) = delete;

  // --- settings, read when the window is first activated ---
  // The 4-character heads of the rent and return series (rent_sys.prefix1 and
  // prefix2 in the rental window).
  void SetSeriesHeads(std::string rentHead, std::string returnHead);
  // keldasys.have_vat: "1" gives the VAT digit "2", "0" the digit "1"; any
  // other state makes no number.
  void SetVatState(std::string haveVat);

  // --- the window's current numbers and flags ---
  const std::string& RentNo() const { return rentNo_; }
  void SetRentNo(std::string number) { rentNo_ = std::move(number); }
  const std::string& ReturnNo() const { return returnNo_; }
  void SetReturnNo(std::string number) { returnNo_ = std::move(number); }
  // Set when a customer is loaded and when the last line of the voucher being
  // written is deleted; the window clears it once a line is inserted.
  bool VoucherNotNumbered() const { return voucherNotNumbered_; }
  void SetVoucherNotNumbered(bool value) { voucherNotNumbered_ = value; }
  // Set when a customer is loaded; the window clears it once a return is saved.
  bool ReturnNotNumbered() const { return returnNotNumbered_; }
  void SetReturnNotNumbered(bool value) { returnNotNumbered_ = value; }
  // The result of the last number routine.
  bool NumberAccepted() const { return numberAccepted_; }
  // Whether the last lookup found an empty series and the user typed its first number.
  bool FirstNumberTyped() const { return firstNumberTyped_; }

  // --- number routines ---
  // The next number of the series into RentNo (ReturnNo). The first number of
  // an empty series is asked from the user ("000001" offered; Cancel gives
  // none). A failed lookup shows "ยังไม่สามารถกำหนดเลขที่ใบสำคัญ..." and gives
  // none. Returns NumberAccepted().
  bool NextRentNumber();
  bool NextReturnNumber();

  // The greatest number stored under the series head (head and VAT digit),
  // or "" for an empty series, after the user was asked for its first running
  // number (see FirstNumberTyped). Raises when the lookup fails or the
  // database kind has no lookup statement.
  std::string FindLastBillOfHead(const std::string& seriesHead, NumberSeries series);

  // The duplicate check of typed numbers: true when the number is not exactly
  // 11 characters long (after "จำนวนต้องเป็น 11 หลัก เท่านั้น...") or some line
  // already carries it as its rent voucher number.
  bool BillNumberExists(const std::string& number);
  // The duplicate-check button of the typed-number mode: checks the trimmed
  // text, tells the user whether it is used, and when it is free makes it
  // RentNo. Returns true when it was taken as RentNo.
  bool TakeTypedNumber(const std::string& typed);
  // The same check when the first line of a voucher is written under the
  // typed number: a number that is used, or not 11 characters long, is
  // refused with the check's messages; a free one becomes RentNo silently.
  // Returns NumberAccepted().
  bool AcceptTypedNumber(const std::string& typed);

  // Just before the first line of a new, automatically numbered voucher is
  // written: when a line already carries RentNo (another counter took it
  // meanwhile), RentNo becomes the next free number of its series. Returns
  // NumberAccepted().
  bool RecheckRentNumber();
  // The same for ReturnNo, before the first return of a visit is saved.
  bool RecheckReturnNumber();

 private:
  bool NextNumber(NumberSeries series);
  bool Recheck(NumberSeries series);
  // Whether a line carries the number in the series' column; raises when the
  // lookup fails.
  bool NumberStored(const std::string& number, NumberSeries series);
  // Asks for the first running number of a new series.
  void AskFirstNumber();
  std::string& CurrentNumber(NumberSeries series);
  const std::string& Head(NumberSeries series) const;

  std::unique_ptr<ado::TADOQuery> q_run_bill2_;
  std::string table_;
  std::string databaseKind_;
  std::string rentHead_;
  std::string returnHead_;
  std::string haveVat_;

  std::string rentNo_;
  std::string returnNo_;
  bool voucherNotNumbered_ = true;
  bool returnNotNumbered_ = true;
  bool numberAccepted_ = false;
  bool firstNumberTyped_ = false;
  std::string lastRunning_;  // running part of the last number found
  std::string typedFirst_;   // first running number typed by the user
};

}  // namespace rental
