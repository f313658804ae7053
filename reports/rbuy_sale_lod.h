#pragma once
// Trbuy_sale_lod: the lines of the purchase documents (mode "0") or of the
// sale documents (mode "1") of a period, of one office or all, of the
// products whose name contains a text or all; sum, header discounts, tax and
// grand total; five printouts (two lists with a document footer, each with
// one line per document line or per document, and a list with references
// and offices) and the CSV file.

#include "reports/discount_totals.h"
#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

class Trbuy_sale_lod : public reports::TradeReportForm {
 public:
  explicit Trbuy_sale_lod(vcl::TComponent* owner);

  ado::TADOQuery* Query2;  // the header discounts of the period
  vcl::TRadioGroup* RadioGroup1;  // product filter: "เฉพาะสินค้า", "ทั้งหมด"
  vcl::TEdit* Edit1;              // the product text
  vcl::TButton* ReportButton1;
  vcl::TButton* ReportButton2;
  vcl::TButton* ReportButton3;
  vcl::TButton* ReportButton4;
  vcl::TButton* ReportButton5;
  vcl::TLabel* LabelSum;
  vcl::TLabel* LabelDiscount;
  vcl::TLabel* LabelAfterDiscount;
  vcl::TLabel* LabelTax;
  vcl::TLabel* LabelGrandTotal;
  reports::TTradeReportLayout* QuickRep1;  // portrait, document footers
  reports::TTradeReportLayout* QuickRep2;  // landscape, with the party
  reports::TTradeReportLayout* QuickRep3;  // references and offices

  // The variant the last print button chose: "1" lines, "2" documents.
  const std::string& PrintVariant() const { return printVariant_; }

  void RadioGroup1Click();
  void DBGrid1CellClick();
  void ReportButtonClick(reports::TTradeReportLayout& layout, const char* variant);

 protected:
  std::vector<std::string> Statement() override;
  void BindParameters(ado::TADOQuery& query) override;
  void FirstActivation() override;
  void ClearTotals() override;
  void AddRowToTotals() override;
  void ShowTotals() override;
  void AfterRun() override { ShowVatOrDiscountTotals(); }
  std::string ExportFileName() const override;

 private:
  enum { OnlyProduct = 0, AllProducts = 1 };
  const reports::TradeSide& Side() const { return purchases_ ? reports::kPurchases : reports::kSales; }
  bool FiltersProduct() const { return RadioGroup1->ItemIndex() == OnlyProduct; }
  std::vector<std::string> DiscountStatement() const;
  void ShowVatOrDiscountTotals();
  void SetCaptions();
  void BuildPrintouts();
  void BeforePrintList(reports::TTradeReportLayout& layout);

  // Purchase lines or sale lines: the mode the menu set, read at the first activation.
  bool purchases_ = true;
  std::string haveVat_;
  std::string printVariant_ = "1";
  reports::DiscountTotals totals_;
  std::vector<report::TQRLabel*> summaryTexts_[5];  // sum, discount, after, tax, grand total
};
