#include "rental_print/prn_rent2.h"

#include "rental_print/voucher_masks.h"

namespace rental_print {

namespace {

// Where the date columns stand, by whether the deposit column is there.
struct DatePlaces {
  double dueDate, returnHeading, returnValue;
};
constexpr DatePlaces kBesideDeposits{459, 553, 547};
constexpr DatePlaces kInPlaceOfDeposits{482, 586, 580};

// An office registered for VAT (any HAVE_VAT but "0") whose prices include
// VAT hands the deposits back apart from this voucher, which hides them with
// VAT: it charges the fines with their tax, and equal deposits and fines
// still settle at nothing. Any other office sets the deposits against the
// fines alone; one not registered for VAT never charges the tax, whatever
// TYPE_VAT says.
TReturnNet NetOfShortReturn(double deposits, double fines, const std::string& haveVat,
                            const std::string& typeVat) {
  if (haveVat != "0" && typeVat == "1" && deposits != fines) {
    return {TReturnNet::Payment, fines + TaxOnFines(fines)};
  }
  return NetOfReturn(deposits, fines, false);
}

}  // namespace

TPrnRent2::TPrnRent2(vcl::TComponent* owner) : TReturnVoucherLayout(owner, ThaiReturnCaptions()) {
  SetPaper(report::Custom, 139.7, 5.08);
  SetBandHeights(65.6, 6.3, 27.3);

  AddLabel(DetailBand1, "TaxIdCaption", "Tax Id./Passport", {400, 152 + kCaptionBaselineDrop, 102, 20},
           CaptionFont(12));
  AddField(DetailBand1, "CustomerTaxId", Query2, "CUST_CARD", {502, 152, 262, 20}, DataFont(14));

  AddColumn("Name", "รายการ", "V_NAME", 64, 230);
  AddColumn("Serial", "S/N", "ATTRIB", 294, 100, {}, vcl::taLeftJustify, true);
  AddColumn("Qty", "จำนวน", "QTY", 394, 60, {}, vcl::taCenter);
  LineDueDate = AddColumn("DueDate", "วันครบกำหนด", "D_LIMIT", kBesideDeposits.dueDate, 88, {}, vcl::taCenter);
  LineReturnDate = AddColumn("ReturnDate", "วันที่คืน", "D_RETURN", kBesideDeposits.returnHeading, 86, {},
                             vcl::taCenter);
  LineReturnDate->SetLeft(kBesideDeposits.returnValue);
  AddColumn("Deposit", "ประกัน", "EARN", 640, 58, kLineMask, vcl::taRightJustify);
  AddColumn("Fine", "ค่าปรับ", "FINE_BATH", 702, 62, kLineMask, vcl::taRightJustify);
  DueDateHeading = Find<report::TQRLabel>("DueDateHeading");
  ReturnDateHeading = Find<report::TQRLabel>("ReturnDateHeading");
}

void TPrnRent2::Fill() {
  SumDepositsAndFines();
  const std::string haveVat = Office("HAVE_VAT");
  const std::string typeVat = Office("TYPE_VAT");
  FillTitle(haveVat, true, "ใบรับเปลี่ยน/ใบคืนเงินประกัน", "ใบรับเปลี่ยน/ใบคืนเงินประกัน");
  ApplyReturnVisibility(haveVat);

  const DatePlaces& dates = haveVat == "1" ? kInPlaceOfDeposits : kBesideDeposits;
  DueDateHeading->SetLeft(dates.dueDate);
  LineDueDate->SetLeft(dates.dueDate);
  ReturnDateHeading->SetLeft(dates.returnHeading);
  LineReturnDate->SetLeft(dates.returnValue);

  const TOfficeBlockStyle style{"  ", "  Tel. ", "  Fax. ", "เลขประจำตัวผู้เสียภาษี "};
  FillOfficeBlock(style);
  FillCustomerAddress(style);

  DepositTotal->SetCaption(AmountText(kTotalsMask, Deposits()));
  FineTotal->SetCaption(AmountText(kTotalsMask, Fines()));
  if (haveVat == "0") {
    TaxAmount->SetCaption("");
  } else if (typeVat == "1") {
    TaxAmount->SetCaption(AmountText("###,##0.00", TaxOnFines(Fines())));
  }
  FillNet(NetOfShortReturn(Deposits(), Fines(), haveVat, typeVat), kTotalsMask);
}

}  // namespace rental_print
