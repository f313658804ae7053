#pragma once
// Trep_rent_continue: bills rentals that run on unpaid. Every unpaid line
// (still out or returned, whatever its rental date) is listed with the days
// of the billing period it was out and their price at the line's unit price
// a day; the report lists them, and the debit note bills them to the
// customer of the selected line.
//
// Days of a line: from the period start, or its rental start when that is
// later, to its return date when it came back, else to the period end. A line
// still out that was rented after the period has no days, and neither has a
// line returned before the period began: the count never goes below zero.

#include "rental_print/reports/rental_report_form.h"

class Trep_rent_continue : public rental_reports::RentalReportForm {
 public:
  explicit Trep_rent_continue(vcl::TComponent* owner);

  vcl::TRadioGroup* RadioGroup1;  // customer: everyone or one
  vcl::TLabel* Label3;
  vcl::TEdit* Edit1;              // part of the customer's name
  vcl::TRadioGroup* RadioGroup2;  // sort
  vcl::TButton* DebitNoteButton;
  vcl::TLabel* QuantityTotalLabel;
  vcl::TLabel* AmountTotalLabel;
  report::TQRLabel* QRStartDate;

  double AmountTotal() const { return amount_.Value(); }

  void RadioGroup1Click();
  void RadioGroup2Click();
  void DebitNoteButtonClick();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters() override;
  void FirstActivation() override;
  void AfterProcess() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;
  void BeforeReport() override;
  void DBGrid1CellClick() override;

 private:
  bool OneCustomer() const { return RadioGroup1->ItemIndex() == 1; }
  void CalculateBilledDays();
  rental_reports::QuantityTotal quantity_;
  MoneyTotal amount_;
};
