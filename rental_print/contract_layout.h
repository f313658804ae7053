#pragma once
// TContractLayout: what the four contract layouts share. A contract prints
// the contract ContractNo on a Letter page with margins of 5.08 mm, the
// designed ones (the print offsets of the office row are not applied). The
// whole contract is the page header; the detail band prints nothing, so each
// further line of a contract starts a page that repeats the contract with that
// line's data. The page footer carries the signatures. A contract has no first
// column. Its title "สัญญาเช่า" is set last, after any other caption.
//
// The pre-printed form carries some captions and clauses itself: these print
// on blank paper only.

#include <string>
#include <string_view>
#include <vector>

#include "rental_print/rental_layout.h"

namespace rental_print {

// A line of fixed contract text, and whether the pre-printed form leaves it
// to the layout (true) or carries it itself (false).
struct TClauseLine {
  std::string text;
  bool printedOnForm = true;
};

class TContractLayout : public TRentalLayout {
 public:
  report::TQRLabel* Title = nullptr;

 protected:
  // detailMm: the height of the detail band that prints nothing. The header
  // and the footer leave room for one detail band only, so that each line
  // starts a page of its own.
  TContractLayout(vcl::TComponent* owner, double headerMm, double detailMm, double footerMm);

  std::string LinesStatement() const override { return " select * from contract where v_bill =:r_bill "; }
  std::string DocumentNumber() const override;
  SlipColumn ColumnMode() const override { return SlipColumn::None; }
  std::string FirstColumnCaption() const override { return {}; }
  // The contract's own texts; the title and the form's visibility follow.
  virtual void FillContract() = 0;
  // Runs each time the page header prints, after the logo is placed.
  virtual void BeforeHeader() {}

  // The logo and the office texts; the contract has no first column.
  void AddOfficeElements(TBox logo, double officeTop, double officeWidth);
  // A caption the pre-printed form carries: printed on blank paper only.
  report::TQRLabel* FormCaption(std::string_view name, std::string caption, TBox box, const vcl::TFont& font);
  // Any element the pre-printed form carries.
  void PrintOnBlankPaperOnly(report::TQRPrintable* element) { formElements_.push_back(element); }
  // Lines of fixed text one under the other from `first`, named prefix +
  // firstNumber, prefix + (firstNumber + 1) ... in order, each printed whole
  // on its line; returns the top of the next line.
  double AddClauseLines(std::string_view prefix, const std::vector<TClauseLine>& lines, TBox first,
                        const vcl::TFont& font, int firstNumber = 1);

 private:
  void Fill() final;

  std::vector<report::TQRPrintable*> formElements_;
};

}  // namespace rental_print
