#pragma once
// The line edit page of the rental windows (`edit_product`, panel `Panel4`):
// the stored line's product, lot, reference, quantity, dates, price mode,
// period count, deposit, unit price and discount with the computed rent and
// deposit; the return fields (return date, late days, fine rate, fine,
// status); the recompute button "ประมวลผล" (`Button37`), save and cancel; and
// the price panel (`Panel11`) for a price grossed up by a withholding tax.
// The windows wire the events to their own handlers; the rental window also
// has the remark and the payment choice.

#include <vector>

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/dates.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"
#include "rental/rental_line.h"

namespace rental {

// The figures of a stored line as the edit page shows them.
struct EditedFigures {
  double quantity = 0;
  double unitPrice = 0;
  double discount = 0;
  double depositPerUnit = 0;
  double fineRate = 0;
  double fine = 0;
  double status = 0;
};

struct LineEditPage {
  // Builds the page's controls on `page`; the remark (`edit_remark`) and the
  // payment choice (`RadioGroup7`) only with `withRemarkAndPayment`. The price
  // panel starts hidden.
  static LineEditPage Create(vcl::TForm& form, vcl::TTabSheet* page, bool withRemarkAndPayment);

  // Shows the stored line `line`: product, name, lot, reference, units, the
  // dates (a stored text that is not a date leaves the date shown as it
  // was), price mode, periods, unit price, deposit per unit, discount, fine
  // rate, fine, status and return date, with the line's rent (TOTAL) and
  // deposit; the payment and the remark where the page has them.
  void ShowLine(const RentalLine& line) const;

  // Reads the figures the line is saved with; false (after telling the user
  // which field holds no number) when one cannot be read.
  bool ReadFigures(EditedFigures& figures) const;

  // Puts the line's product, name, lot, reference and price mode as the page
  // shows them into `line`, and the period of the dates shown
  // (SetLinePeriod), whose day count the page then shows: the count saved is
  // that of the dates saved, whether or not "ประมวลผล" was pressed. False,
  // after showing why, when the period lasts less than a day.
  bool ReadLineTexts(RentalLine& line) const;

  // Puts into `line`, whose texts and period ReadLineTexts read, the
  // `figures` read from the page (ReadFigures), at the `unitPrice` and
  // `depositPerUnit` the window saves, with the amounts of an edited line
  // whose rent before the discount is `rent` (SetLineAmounts); the status
  // shown is kept in STK_RET.
  void SetEditedFigures(RentalLine& line, const EditedFigures& figures, double unitPrice, double rent,
                        double depositPerUnit, VatRegime vat) const;

  // Shows or hides the return fields with their captions.
  void ShowReturnFields(bool visible) const;

  vcl::TPanel* Panel4 = nullptr;
  vcl::TLabel* Label34 = nullptr;
  vcl::TEdit* Edit3 = nullptr;
  vcl::TEdit* Edit4 = nullptr;
  vcl::TEdit* Edit56 = nullptr;
  vcl::TEdit* Edit55 = nullptr;
  vcl::TEdit* Edit5 = nullptr;
  vcl::TDateTimePicker* Edit7 = nullptr;
  vcl::TDateTimePicker* Edit9 = nullptr;
  vcl::TComboBox* ComboBox2 = nullptr;
  vcl::TEdit* Edit57 = nullptr;
  vcl::TEdit* Edit10 = nullptr;
  vcl::TEdit* Edit11 = nullptr;
  vcl::TEdit* Edit59 = nullptr;
  vcl::TLabel* RentCaption = nullptr;     // "ค่าเช่า", beside Label50
  vcl::TLabel* Label50 = nullptr;
  vcl::TLabel* DepositCaption = nullptr;  // "เงินประกัน", beside Label117
  vcl::TLabel* Label117 = nullptr;
  vcl::TLabel* Label51 = nullptr;
  vcl::TEdit* Edit12 = nullptr;
  vcl::TLabel* Label52 = nullptr;
  vcl::TEdit* Edit62 = nullptr;
  vcl::TLabel* Label53 = nullptr;
  vcl::TEdit* Edit13 = nullptr;
  vcl::TLabel* Label54 = nullptr;
  vcl::TEdit* Edit14 = nullptr;
  vcl::TLabel* Label55 = nullptr;
  vcl::TEdit* Edit15 = nullptr;
  vcl::TRadioGroup* RadioGroup7 = nullptr;
  vcl::TEdit* edit_remark = nullptr;
  vcl::TButton* Button37 = nullptr;
  vcl::TButton* Button35 = nullptr;
  vcl::TPanel* Panel5 = nullptr;
  vcl::TButton* Button5 = nullptr;
  vcl::TButton* Button3 = nullptr;
  vcl::TPanel* Panel11 = nullptr;
  vcl::TLabel* Label127 = nullptr;
  vcl::TEdit* Edit60 = nullptr;
  vcl::TButton* Button40 = nullptr;
  vcl::TButton* Button43 = nullptr;

  // The return fields and their captions.
  std::vector<vcl::TControl*> returnFields;
};

}  // namespace rental
