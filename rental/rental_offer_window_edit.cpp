// The line edit page of the quotation and booking windows: opening a stored
// line behind the edit permission, recomputing it, saving it and leaving
// the page. No quota or stock is checked; status, payment and stock columns
// of an offer line are never touched.

#include <string>

#include "common/globals.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "rental/number_fields.h"
#include "rental/rent_new_messages.h"
#include "rental/rental_offer_window.h"
#include "rental/product_queries.h"
#include "rental/rental_document_queries.h"

// The listed lines are checked first, so an empty list does not ask for the permission. The row is
// copied into line_ and its key into editAuto_; saving and leaving work from these copies and not
// from the current row of Table1.
void TRentalOfferWindow::Button10Click() {
  if (!ListHasLines() || !login->HasEditPermission()) return;
  // The permission serves one opening of the page.
  RentEditAllowed = false;
  // Panel12 holds the header's close, leave, finish and print list buttons. It is switched off
  // while a line is edited, and Button3Click switches it on again.
  Panel12->SetEnabled(false);
  PageControl2->SetActivePage(edit_product);
  editPage.Panel4->Show();
  line_ = rental::ReadRentalLine(*Table1);
  numbering_->SetRentNo(line_.V_BILL);
  editAuto_ = line_.AUTO;
  OpenLineEditPage();
  for (vcl::TEdit* readOnly : {editPage.Edit12, editPage.Edit13, editPage.Edit14}) readOnly->SetReadOnly(true);
  editPage.Edit15->SetReadOnly(mode_ == ListMode::New);
  editPage.ShowReturnFields(mode_ == ListMode::Edit);
  editPage.Edit4->SetFocus();
}

// Table5 is opened on the line's product because EditedProductNumber takes its figures from there.
void TRentalOfferWindow::OpenLineEditPage() {
  editPage.ShowLine(line_);
  rental::OpenProduct(*Table5, line_.V_CODE);
}

double TRentalOfferWindow::EditedProductNumber(const char* column) const {
  return HasEditedProduct() ? Table5->FieldByName(column)->AsFloat() : 0;
}

// Only the page is refreshed here; nothing is stored before Button5Click. The periods are counted
// anew from the two dates, and the derived window's RecomputeEditedLine does the pricing.
void TRentalOfferWindow::Button37Click() {
  EditValues values;
  if (!rental::ReadNumberFields({{editPage.Edit5, &values.quantity},
                                 {editPage.Edit59, &values.discount},
                                 {editPage.Edit11, &values.unitPrice}}))
    return;
  values.periods = rental::DaysBetween(editPage.Edit7->Date(), editPage.Edit9->Date());
  values.basis = rental::PriceBasisAt(editPage.ComboBox2->ItemIndex());
  editPage.Edit57->SetText(data::FloatToText(values.periods));
  RecomputeEditedLine(values);
}

// Unreadable fields or a refused price end the save before the statement is prepared, so the
// stored line stays as it was.
void TRentalOfferWindow::Button5Click() {
  rental::EditedFigures figures;
  rental::RentalLine line;
  if (!editPage.ReadFigures(figures) || !editPage.ReadLineTexts(line)) return;
  const EditValues values{.quantity = figures.quantity,
                          .discount = figures.discount,
                          .unitPrice = figures.unitPrice,
                          .periods = line.RENT_D,
                          .basis = rental::PriceBasisAt(editPage.ComboBox2->ItemIndex())};
  double unitPrice = 0;
  if (!SavedUnitPrice(values, unitPrice)) return;
  // The three Saved... hooks let the derived window decide price, rent and deposit. The deposit
  // hook also gets line_.EARN, the deposit the line had when the page was opened.
  editPage.SetEditedFigures(line, figures, unitPrice, SavedLineRent(unitPrice, values),
                            SavedDepositPerUnit(figures.depositPerUnit, line_.EARN), rental::VatRegimeOf(HaveVat));

  // The booking check compares the year-first dates: an edit moves them too.
  if (StoresYearFirstDates()) {
    rental::PrepareEditedLineUpdate(*query_temp, LinesTable(), {"STK_RET", "RD_BORROW", "RD_LIMIT"});
  } else {
    rental::PrepareEditedLineUpdate(*query_temp, LinesTable(), {"STK_RET"});
  }
  rental::BindRentalLine(query_temp->Parameters(), line);
  // These two parameters exist only in the statement prepared with the RD_ columns, so this test
  // must stay the same as the one above.
  if (StoresYearFirstDates()) {
    query_temp->ParamByName("pRD_BORROW").SetAsString(DateTextToYmdText(line.D_BORROW));
    query_temp->ParamByName("pRD_LIMIT").SetAsString(DateTextToYmdText(line.D_LIMIT));
  }
  query_temp->ParamByName("p_AUTO").SetAsInteger(editAuto_);
  // A failed update returns before the reload, which leaves the typed values on the page for
  // another try.
  try {
    query_temp->ExecSQL();
  } catch (const std::exception&) {
    vcl::ShowMessage(rental::kSaveFailedMessage);
    return;
  }
  ReloadAfterEdit();
}

// The stored deposit is left unnamed because only an override uses it; here a negative field
// counts as 0.
double TRentalOfferWindow::SavedDepositPerUnit(double depositField, double /*storedDeposit*/) const {
  return depositField > 0 ? depositField : 0;
}

void TRentalOfferWindow::ReloadAfterEdit() {
  ReloadAfterLineEdit(editPage, mode_ == ListMode::New, editAuto_);
  ShowVoucherTotals();
  quantity_ = 1;
}

// Undoes what Button10Click set up and saves nothing.
void TRentalOfferWindow::Button3Click() {
  PageControl2->SetActivePage(TabSheet3);
  editPage.Panel4->Hide();
  if (mode_ == ListMode::Edit) Edit2->SetText(line_.V_CODE);
  Panel12->SetEnabled(true);
}
