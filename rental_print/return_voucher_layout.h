#pragma once
// TReturnVoucherLayout: the design the four return voucher layouts share.
// They print the lines returned under PrintReturnNo: the page header with
// the title, the number and return date, the office and a framed customer
// box with the address; the heading row; and a footer with the deposits
// given back (E), the fines (F), the tax on the fines, the net amount with
// what it means, the footer text and two signatures.
//
// The net amount is, as a rule, what one side owes the other once the
// deposits are set against the fines and the tax on them: a refund to the
// customer when the deposits are more, a payment when they are less, nothing
// due when E equals F. The caption always names the side that is true.
// TPrnRent2 of a VAT-registered office with prices that include VAT, whose
// voucher does not show the deposits, charges the fines with their tax.

#include <string>
#include <vector>

#include "rental_print/rental_layout.h"

namespace rental_print {

// What a return comes to.
struct TReturnNet {
  enum Side { Refund, NothingDue, Payment } side = NothingDue;
  double amount = 0;  // never negative
};
// E deposits, F fines; the tax on the fines counts when `taxOnFines`.
TReturnNet NetOfReturn(double deposits, double fines, bool taxOnFines);
// The tax on the fines, at the VAT rate, to the satang as it prints.
double TaxOnFines(double fines);

// The captions of a return voucher's fixed texts.
struct TReturnCaptions {
  bool english = false;
  std::string number, date, customerName, customerCode, address;
  std::string deposit, fine, tax, baht;
  std::string leftSignature, rightSignature;
};
TReturnCaptions ThaiReturnCaptions();

class TReturnVoucherLayout : public TRentalLayout {
 public:
  report::TQRLabel* Title;
  report::TQRMemo* CustomerAddress;
  report::TQRLabel* DepositTotal;
  report::TQRLabel* FineTotal;
  report::TQRLabel* TaxAmount;
  report::TQRLabel* NetCaption;
  report::TQRLabel* NetAmount;
  report::TQRLabel* FooterText;
  report::TQRLabel* LeftSignature;
  report::TQRLabel* RightSignature;

  // The totals of the last print.
  double Deposits() const { return deposits_; }
  double Fines() const { return fines_; }

 protected:
  TReturnVoucherLayout(vcl::TComponent* owner, const TReturnCaptions& captions);

  std::string LinesStatement() const override;
  std::string DocumentNumber() const override;
  SlipColumn ColumnMode() const override;

  // A line column: its heading on the header and its field on the detail
  // band. The heading prints on blank paper only unless `headingAlways`; the
  // deposit column follows the deposit rule instead.
  report::TQRDBText* AddColumn(std::string_view name, std::string heading, std::string field,
                               double left, double width, std::string mask = {},
                               vcl::TAlignment alignment = vcl::taLeftJustify, bool headingAlways = false);
  // Shows and hides by the print style and the layout's VAT switch.
  void ApplyReturnVisibility(const std::string& vatSwitch);
  // Adds up E and F over the lines, then goes back to the first line.
  void SumDepositsAndFines();
  // The customer's address on one line, with the layout's separators.
  void FillCustomerAddress(const TOfficeBlockStyle& style);
  // Title and footer text. A layout that follows ReturnSlipKind prints head2
  // and foot2 for a return voucher (kind "0"); otherwise, and always for one
  // that does not, the fixed title by its VAT switch. A switch that is
  // neither "0" nor "1" leaves a fixed title empty and the right-hand
  // signature without its caption.
  void FillTitle(const std::string& vatSwitch, bool followsSlipKind, const std::string& titleWithVat,
                 const std::string& titleWithoutVat);
  // The whole fill of a layout that follows the office's TYPE_VAT for both
  // its switch and its title (the same either way): the deposits and fines
  // against each other, the tax on the fines shown for prices that include
  // VAT. Returns the net it printed.
  TReturnNet FillByVatType(bool followsSlipKind, const std::string& title);
  // Net caption and amount.
  void FillNet(const TReturnNet& net, const std::string& mask);

  report::TQRLabel* DepositCaption = nullptr;
  report::TQRLabel* DepositBaht = nullptr;
  report::TQRLabel* FineBaht = nullptr;
  report::TQRLabel* TaxCaption = nullptr;
  report::TQRLabel* TaxBaht = nullptr;
  report::TQRLabel* DepositHeading = nullptr;
  report::TQRDBText* DepositColumn = nullptr;
  std::vector<report::TQRPrintable*> blankPaperOnly_;
  std::vector<TVisibilityRow> visibility_;
  std::vector<std::string> netCaptions_;  // refund, nothing due, payment

 private:
  double deposits_ = 0;
  double fines_ = 0;
  bool english_ = false;
};

}  // namespace rental_print
