#pragma once
// TsTax: the VAT documents of one tax month, sales (TaxReportMode Sales) or
// purchases (TaxReportMode Purchases), of one office or all, with the value and VAT of each document and
// the party's office or branch and tax identification; the value, VAT and
// grand totals and a printout for reference, which cannot be filed.

#include "common/money.h"
#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class TsTax : public reports::TradeReportForm {
 public:
  explicit TsTax(vcl::TComponent* owner);

  ado::TADOQuery* Query2;  // the settings row, for the printout
  vcl::TLabel* LabelMonth;
  vcl::TComboBox* ComboBox1;  // tax month "01" to "12"
  vcl::TLabel* LabelYear;
  vcl::TComboBox* ComboBox2;  // tax year, Buddhist era
  vcl::TLabel* LabelOffice;
  vcl::TComboBox* ComboBox3;  // office
  vcl::TButton* BitBtn4;      // "รายงาน"
  vcl::TLabel* Label6;        // value + VAT
  vcl::TLabel* Label4;        // value
  vcl::TLabel* Label1;        // VAT
  reports::TTradeReportLayout* qsTAX;

  bool Sales() const { return sales_; }
  // The party's office or branch and its tax identification, by code.
  std::string LookupPartyAttn(const std::string& code);
  std::string LookupPartyCard(const std::string& code);

  void SpeedButton2Click();
  void BitBtn4Click();

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void FirstActivation() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;

 private:
  std::string LookupParty(const std::string& column, const std::string& code);
  void SetEnglishCaptions();
  void BeforePrintTax();

  const bool sales_;
  // Each row as its column shows it, so that the totals are the sums of the
  // figures printed.
  MoneyTotal value_;
  MoneyTotal vat_;
};
