#pragma once
// Trep_rent_between: the debtors: lines still out, rented in the period, of
// customers in the register, for everyone, one customer name or one serial
// number; the rent and the deposits held; the debt report, the deposit
// report, the CSV file "รายงานลูกหนี้เงินประกัน.csv", and the billing note of
// the listed lines (Trent_pbill).

#include "rental_print/reports/rental_report_form.h"

class Trep_rent_between : public rental_reports::RentalReportForm {
 public:
  explicit Trep_rent_between(vcl::TComponent* owner);

  enum Scope { Everyone = 0, OneCustomer = 1, OneSerialNumber = 2 };

  vcl::TRadioGroup* RadioGroup1;  // scope
  vcl::TLabel* Label3;            // what the entry holds
  vcl::TEdit* Edit1;              // customer name or serial number
  vcl::TButton* SearchButton;
  vcl::TRadioGroup* RadioGroup2;  // sort
  vcl::TButton* DepositReportButton;
  vcl::TButton* BillButton;
  vcl::TLabel* RentTotalLabel;
  vcl::TLabel* DepositTotalLabel;
  rental_reports::TRentalReportLayout* QuickRep2;  // the deposit report
  report::TQRLabel* QRRentTotal;
  report::TQRLabel* QRDepositTotal;

  // The rent total of the last run, which the billing note prints.
  double RentTotal() const { return rent_.Value(); }

  void RadioGroup1Click();
  void RadioGroup2Click();
  void DepositReportButtonClick();
  void BillButtonClick();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters() override;
  void FirstActivation() override;
  void AfterProcess() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;
  void DBGrid1CellClick() override;

 private:
  Scope CurrentScope() const { return static_cast<Scope>(RadioGroup1->ItemIndex()); }
  MoneyTotal rent_;
  MoneyTotal deposit_;
};
