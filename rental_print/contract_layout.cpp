/*
 * Lays out the rental contract on a letter page, with the title and clauses placed as labels in
 * the detail band. Labels that depend on the office's VAT setting are collected in formElements_
 * while the layout is built, and Fill applies the visibility rule to them together after the
 * contract's data is filled in.
 */
#include "rental_print/contract_layout.h"

#include "common/globals.h"

namespace rental_print {

namespace {

constexpr double kLetterLengthMm = 279.4;
constexpr double kContractDesignMarginMm = 5.08;

}  // namespace

TContractLayout::TContractLayout(vcl::TComponent* owner, double headerMm, double detailMm, double footerMm)
    : TRentalLayout(owner) {
  SetPaper(report::Letter, kLetterLengthMm, kContractDesignMarginMm);
  SetBandHeights(headerMm, detailMm, footerMm);
  Title = FormCaption("Title", "", {280, 0, 200, 30}, CaptionFont(20, true));
  Title->SetAlignment(vcl::taCenter);
  // The handler already set is captured before it is replaced, so it still runs first and
  // BeforeHeader follows it.
  DetailBand1->BeforePrint = [this, common = DetailBand1->BeforePrint](bool& print) {
    if (common) common(print);
    BeforeHeader();
  };
}

std::string TContractLayout::DocumentNumber() const { return ContractNo; }

void TContractLayout::AddOfficeElements(TBox logo, double officeTop, double officeWidth) {
  AddCommonElements(logo, officeTop, officeWidth, CaptionFont(16, true), {0, 0, 0, 0}, {0, 0, 0, 0});
  FirstColumnHeading->SetVisible(false);
  LineCode->SetVisible(false);
  LineNumber->SetVisible(false);
}

report::TQRLabel* TContractLayout::FormCaption(std::string_view name, std::string caption, TBox box,
                                               const vcl::TFont& font) {
  report::TQRLabel* label = AddLabel(DetailBand1, name, std::move(caption), box, font);
  // Each caption made here, the title included, falls under the visibility rule in Fill.
  formElements_.push_back(label);
  return label;
}

double TContractLayout::AddClauseLines(std::string_view prefix, const std::vector<TClauseLine>& lines, TBox first,
                                       const vcl::TFont& font, int firstNumber) {
  int number = firstNumber;
  for (const TClauseLine& line : lines) {
    const std::string name = std::string(prefix) + std::to_string(number++);
    report::TQRLabel* label = AddLabel(DetailBand1, name, line.text, first, font);
    label->SetTextFit(report::tfNarrow);
    // Lines marked printedOnForm stay out of the list, so the rule does not touch them.
    if (!line.printedOnForm) formElements_.push_back(label);
    first.top += first.height;
  }
  // Returns the top for whatever comes next: three lines of height 15 from 100 give 145.
  return first.top;
}

void TContractLayout::Fill() {
  FillContract();
  ApplyVisibility({{"YY--", formElements_}}, Office("HAVE_VAT"));
  Title->SetCaption("สัญญาเช่า");
}

}  // namespace rental_print
