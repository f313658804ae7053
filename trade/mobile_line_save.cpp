// The sales window's OK command with its stock check, the line save and the
// header totals after it, the line delete, the cash discount, the document
// totals, the stock balance of a product and lot, the lot list, and the copy
// of the grid's current line.

#include "common/clock.h"
#include "common/globals.h"
#include "common/money.h"
#include "common/stock_balance.h"
#include "common/text_helpers.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "trade/document_queries.h"
#include "trade/mobile.h"
#include "trade/mobile_fields.h"
#include "trade/mobile_messages.h"
#include "trade/trade_messages.h"
#include "trade/product_queries.h"

// The working line line_ is the state most handlers here share: moving in the grid refills it from
// Table4, the product and lot handlers alter it, and SaveDocumentLine completes it from the edit
// boxes before lineSave_ writes it. Button2Click runs the product check, the stock check and the
// number checks in that order, and stops at the first that fails. Computed totals are read from
// the rows of the line table, so a line counts only once it is written and has to be saved or
// deleted before ComputeDocumentTotals runs.
void Tmobile::DataSource4DataChange() {
  if (Table4->Active() && !Table4->IsEmpty()) line_ = trade::ReadTradeLine(*Table4);
}

// ---- the OK command ----

bool Tmobile::StockCheckPasses() {
  // Only products tagged "1" are held to the balance, and only in kinds 1 and 2; everything else
  // passes without Edit5 being read.
  if (line_.cut_stock != "1" || (kind_->kind != 1 && kind_->kind != 2)) return true;
  if (!IsValidNumber(Edit5->Text())) return false;
  const double quantity = trade::NumberOrZero(Edit5->Text());
  // The saved quantity of an edited line is given back before comparing. With a balance of 3 and
  // an old quantity of 5, up to 8 may be entered, while a new line could take only 3.
  const double allowed = lineMode_ == EntryMode::Editing ? balance_ + oldQty_ : balance_;
  if (quantity <= allowed) return true;
  vcl::ShowMessage(Message("จำนวนไม่พอ...", "Quantity not enough..."));
  return false;
}

void Tmobile::Button2Click() {
  if (!linePage->ProductTyped(SpeaksEnglish())) return;
  if (!StockCheckPasses()) return;
  // SaveDocumentLine converts Edit5, Edit6 and Edit10 without checking them again, so unreadable
  // text has to be stopped here.
  for (vcl::TEdit* number : {Edit5, Edit1, Edit6, Edit10}) {
    if (!IsValidNumber(number->Text())) return;
  }
  SaveDocumentLine();
  // The save reopened Table4 and lost its position. An edited line is found again by the key kept
  // in OpenLineEntry; a new one is looked for at the end.
  if (lineMode_ == EntryMode::Editing)
    Table4->Locate("auto", data::Variant(lineBookmark_), {});
  else
    Table4->Last();
  // The page decides the next mode and can start another line through the callback. The panel
  // closes only when that mode is Browsing.
  lineMode_ = trade::LineEntryPage::AfterLineSaved(lineMode_, [this] { BeginLineEntry(); });
  if (lineMode_ == EntryMode::Browsing) CloseLineEntry();
  DBEdit17->Clear();
}

void Tmobile::CloseLineEntry() {
  linePage->Close();
  SpeedButton9->SetEnabled(true);
}

// Returns true once the line itself is written; if only the header totals fail, ShowSaved is left
// out but the result stays true.
bool Tmobile::SaveDocumentLine() {
  const bool adding = lineMode_ == EntryMode::Adding;
  const std::string number = DBEdit2->Text();
  line_.tax = 0;
  if (line_.cut_stock.empty()) line_.cut_stock = "0";
  stockTag_ = line_.cut_stock;
  // An item that moves no stock has no balance to show, so Edit1 repeats the quantity.
  if (line_.cut_stock == "0") Edit1->SetText(Edit5->Text());
  line_.pro_qty = trade::NumberOrZero(Edit5->Text());
  line_.pro_unit = Edit7->Text();
  line_.unit_price = trade::NumberOrZero(Edit10->Text());
  line_.discount = trade::NumberOrZero(Edit6->Text());
  // The warranty runs from the day of saving, not from inv_date, so saving an old line again
  // restates its end date.
  line_.warn_date = trade::WarrantyEndDate(DateToThaiText(Today()), lineWarrantyTerm_);
  line_.attrib = DBEdit17->Text();
  line_.attrib2 = DBEdit18->Text();
  const bool movesStock = line_.cut_stock != "0";
  // Stock items carry their product's own tax rate and the kind's posting value; other items get
  // the general rate and post 0.
  line_.tax_rate = movesStock ? productTaxRate_ : kVatPercent;
  line_.stk_post = movesStock ? kind_->stockPost : 0;
  line_.v_status = VatModeText(vatMode_);
  // Must follow the quantity, price, discount and tax rate above, because the amounts are worked
  // out from the line as it stands.
  trade::SetLineAmounts(line_, kind_->WithVat(), vatMode_);
  DBGrid2->SetSelectedIndex(4);
  line_.inv_no = number;
  line_.of_no = header_.of_no;
  line_.inv_date = header_.inv_date;
  line_.inv_time = header_.inv_time;
  line_.cust_no = PartyNo;

  // Kept apart because ReloadLines moves the grid, and DataSource4DataChange then overwrites line_
  // with another row.
  const std::string mixGroup = line_.pro_mix;
  // After a failed write the grid and totals are read again, so the screen shows what the table
  // really holds.
  if (!lineSave_->WriteLine(line_, adding, SpeaksEnglish())) {
    ReloadLines();
    ComputeDocumentTotals();
    return false;
  }
  ReloadLines();
  // Re-pricing can change other lines of the group, so the totals come after it. They are computed
  // here even though RepriceMixGroup does so too, since it may return early or roll back.
  RepriceMixGroup(number, mixGroup);
  ComputeDocumentTotals();
  if (lineSave_->WriteTotals(header_, totals_, number, SpeaksEnglish())) linePage->ShowSaved();
  return true;
}

// ---- deleting a line ----

void Tmobile::BitBtn2Click() {
  if (!MayChangeSavedLine(*Table4, "ไม่มีรายการลบ...", trade::kNoDataEnglish)) return;
  // Copied before the delete, because the reload moves the grid and the group is still needed for
  // re-pricing.
  const trade::TradeLine line = trade::ReadTradeLine(*Table4);
  const std::string number = DBEdit2->Text();
  // The totals without this line can only be computed once it is gone, so they are passed as a
  // callback.
  const bool deleted = lineSave_->DeleteLine(line, header_, number,
                                             [this] {
                                               ReloadLines();
                                               ComputeDocumentTotals();
                                               return totals_;
                                             },
                                             SpeaksEnglish());
  // The remaining lines of the group may have dropped below a mixed-price threshold.
  if (deleted) RepriceMixGroup(number, line.pro_mix);
}

// ---- cash discount ----

void Tmobile::Edit8KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // A zeroed key is not processed further by the control.
  key = 0;
  if (!IsValidNumber(Edit8->Text())) return;
  Panel20->Hide();
  ComputeDocumentTotals();
  trade::SetHeaderTotals(header_, totals_);
  // Set after SetHeaderTotals, so that header_ ends with the discount exactly as typed.
  header_.discount = cashDiscount_;
  try {
    trade::UpdateHeaderTotalsAndStaff(*query_temp, kind_->headerTable, DBEdit2->Text(),
                                      {.total = header_.total,
                                       .discount = cashDiscount_,
                                       .tax = header_.tax,
                                       .sumTotal = header_.sum_total,
                                       .saleNo = SaleNo,
                                       .saleName = SaleName});
  } catch (const std::exception& error) {
    vcl::ShowMessage(error.what());
  }
}

// ---- totals ----

void Tmobile::ComputeDocumentTotals() {
  cashDiscount_ = trade::NumberOrZero(Edit8->Text());
  // Read apart from the grid, so that the grid's current line stays.
  ado::TADOQuery lines;
  lines.SetConnection(Database1);
  trade::OpenLineFigures(lines, kind_->lineTable, DBEdit2->Text());
  std::vector<TradeTotalsLine> rows;
  for (lines.First(); !lines.Eof(); lines.Next()) {
    rows.push_back({trade::FieldNumber(lines, "pro_qty"), trade::FieldNumber(lines, "unit_price"),
                    trade::FieldNumber(lines, "discount"), trade::FieldNumber(lines, "tax_rate")});
  }
  lines.Close();
  // A document without lines gets default totals, and the cash discount is not applied to it.
  totals_ = rows.empty() ? TradeDocumentTotals{}
                         : ComputeTradeDocumentTotals(rows, kind_->WithVat(), vatMode_, cashDiscount_);
  ShowTotals();
}

// Shows the figures saved in the header without recomputing them, so browsing does not alter an
// old document's amounts.
void Tmobile::ShowStoredTotals() {
  cashDiscount_ = header_.discount;
  totals_ = StoredTradeDocumentTotals(header_.total, header_.discount, header_.tax, header_.sum_total,
                                      kind_->WithVat());
  ShowTotals();
}

void Tmobile::ShowTotals() {
  const bool vatRow = kind_->WithVat();
  for (vcl::TControl* control : {static_cast<vcl::TControl*>(Label16), static_cast<vcl::TControl*>(Label60),
                                 static_cast<vcl::TControl*>(Label62)})
    control->SetVisible(vatRow);
  // The mask groups thousands and keeps two decimals: 1234.5 appears as 1,234.50.
  Label55->SetCaption(text::FormatFloat(trade::kTotalMask, totals_.total));
  Label19->SetCaption(text::FormatFloat(trade::kTotalMask, totals_.discount));
  Label16->SetCaption(text::FormatFloat(trade::kTotalMask, totals_.vat));
  Panel3->SetCaption(text::FormatFloat(trade::kTotalMask, totals_.grandTotal));
  Label50->SetCaption(text::FormatFloat(trade::kTotalMask, totals_.grandTotal));
}

// ---- stock balance ----

double Tmobile::ProductBalance(const std::string& productNo, const std::string& lot) {
  // Runs on the shared query_temp, so a caller must not be reading that query at the time.
  return LotStockBalance(*query_temp, productNo, lot, ServiceUse::Subtracted);
}

// ---- lots ----

void Tmobile::Button23Click() {
  linePage->ToggleLots(trade::FieldText(*list_part, "pro_no"),
                        lineMode_ != EntryMode::Adding ? line_.attrib : std::string(), Language == "1");
}

void Tmobile::ChooseLot() {
  // ApplyLotToLine reads the lot from DBEdit17, so the pick has to be taken first.
  linePage->TakePickedLot(Language == "1" ? "Lot No-S/N" : trade::LineEntryPage::ClosedLotsCaption(false));
  ApplyLotToLine();
}

void Tmobile::DBGrid6CellClick() {
  ChooseLot();
  // ApplyLotToLine has already moved the focus to Edit5 or DBGrid3; this later call settles it.
  Edit5->SetFocus();
}

void Tmobile::DBGrid6KeyPress(char32_t& key) {
  key = 0;
  ChooseLot();
  DBEdit17->SetFocus();
}

void Tmobile::ApplyLotToLine() {
  if (MaskEdit1->Text().empty()) return;
  // A group with nothing selected gives -1, which counts as choice 0.
  const int choice = std::clamp(RadioGroup1->ItemIndex(), 0, 2);
  const bool byCode = choice != 1;
  const bool found = list_part->Locate(
      byCode ? "pro_no" : "pro_name", data::Variant(MaskEdit1->Text()),
      byCode ? data::TLocateOptions{data::loCaseInsensitive} : data::TLocateOptions{data::loPartialKey});
  // Goes through SetSearchText so that the change handler does not move list_part off the row just
  // found.
  if (found) SetSearchText(trade::FieldText(*list_part, byCode ? "pro_no" : "pro_name"));
  const std::string productNo = trade::FieldText(*list_part, "pro_no");
  const trade::TradeLine stored = lineMode_ == EntryMode::Editing ? trade::ReadTradeLine(*Table4) : trade::TradeLine{};
  trade::OpenProductByCode(*TBPart, productNo);
  line_.pro_no = productNo;
  line_.pro_name = trade::FieldText(*list_part, "pro_name");
  line_.attrib = DBEdit17->Text();
  // A line opened with quantity 5 gets 5 back while its product stays, and 0 for another product.
  // The value also becomes oldQty_, so StockCheckPasses gives back stock only for the same
  // product.
  if (lineMode_ == EntryMode::Adding)
    line_.pro_qty = 1;
  else
    line_.pro_qty = productNo == editProNo_ ? stored.pro_qty : 0;
  oldQty_ = line_.pro_qty;
  line_.pro_unit = trade::FieldText(*TBPart, "pro_unit");
  line_.pro_mix = trade::FieldText(*TBPart, "pro_mix");
  line_.cut_stock = trade::FieldText(*TBPart, "cut_stock");
  productTaxRate_ = trade::FieldNumber(*TBPart, "tax_rate");
  lineWarrantyTerm_ = trade::FieldText(*TBPart, "warn_term");
  // The cost and the balance both depend on the lot, so line_.attrib must be set before them.
  line_.s_price = LotUnitCost(productNo, line_.attrib);
  line_.unit_price = trade::FieldNumber(*TBPart, "pro_sprice");
  line_.discount = 0;
  balance_ = ProductBalance(productNo, line_.attrib);
  Edit5->SetText(trade::EntryNumberText(line_.pro_qty));
  Edit7->SetText(line_.pro_unit);
  Edit10->SetText(trade::EntryNumberText(line_.unit_price));
  Edit6->SetText(trade::EntryNumberText(line_.discount));
  Edit1->SetText(trade::EntryNumberText(balance_));
  DBEdit18->SetText(line_.attrib2);
  DBEdit19->SetText(trade::EntryNumberText(line_.s_price));
  if (choice == 0)
    Edit5->SetFocus();
  else
    DBGrid3->SetFocus();
}
