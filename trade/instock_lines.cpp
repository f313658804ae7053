// The purchase window's line panel: choosing the product and its lot, the
// stock balance, confirming a line (its save and the header totals),
// deleting a line, and the edit permission that changing saved lines needs.

#include "common/clock.h"
#include "common/credit_terms.h"
#include "common/globals.h"
#include "common/stock_balance.h"
#include "common/text_helpers.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "trade/document_queries.h"
#include "trade/instock.h"
#include "trade/instock_messages.h"
#include "trade/mobile_fields.h"
#include "trade/product_list.h"
#include "trade/product_queries.h"
#include "common/trade_document_totals.h"

// Carries one document line from product choice to stored row. Choosing a product or lot fills
// line_ and the entry boxes, Button2Click checks the boxes, and SaveDocumentLine copies them back
// into line_, writes it and recomputes the totals from the reloaded lines. lineMode_ separates
// adding from editing throughout, while lineOldQty_, lineBalance_ and productTaxRate_ carry values
// from the choice to the confirmation. The lookups share query_temp, so values are copied out
// before the next one runs. This handler replaces line_ with the current row of Table1, and leaves
// it alone when the table is closed or empty.
void Tinstock::DataSource4DataChange() {
  if (Table1->Active() && !Table1->IsEmpty()) line_ = trade::ReadTradeLine(*Table1);
}

// ---- opening the panel ----

void Tinstock::BitBtn1Click() {
  // Set first: StartNewLine returns at once in another mode, and OpenLineEntry chooses its path by
  // it.
  lineMode_ = EntryMode::Adding;
  StartNewLine();
  OpenLineEntry();
}

// Also handed to AfterLineSaved as the way to begin another line, hence its own check of the mode.
// The whole of line_ is reset before the starting values go in, so nothing of the previous line
// carries over.
void Tinstock::StartNewLine() {
  if (lineMode_ != EntryMode::Adding) return;
  Panel2->SetEnabled(false);
  Panel8->Show();
  line_ = {};
  line_.inv_no = documentNo_;
  line_.pro_qty = 1;
  line_.earn = 1;
  line_.v_status = "0";
  line_.cut_stock = "0";
  MaskEdit1->SetFocus();
}

void Tinstock::BitBtn3Click() {
  if (!MayChangeSavedLine(*Table1, "ไม่มีรายการแก้ไข...", "No data...")) return;
  lineMode_ = EntryMode::Editing;
  Panel2->SetEnabled(false);
  OpenLineEntry();
}

void Tinstock::OpenProductList() {
  // A radio group with nothing selected has index -1, which is raised to 0 so that it can index
  // the product columns.
  const int choice = std::max(0, RadioGroup1->ItemIndex());
  trade::OpenProductList(*list_part, choice);
}

void Tinstock::OpenLineEntry() {
  linePage->Open();
  // Remembers the product the panel opened with. Choosing that product again keeps the line's
  // quantity, while another product resets it in the branches that compare the two.
  openedProductNo_ = line_.pro_no;
  if (!list_part->Active()) OpenProductList();
  list_part->Locate("pro_no", data::Variant(line_.pro_no), {data::loCaseInsensitive});
  MaskEdit1->SetReadOnly(false);
  Edit1->SetEnabled(true);
  DBGrid3->SetReadOnly(true);
  for (vcl::TControl* lot : {static_cast<vcl::TControl*>(Label21), static_cast<vcl::TControl*>(Label22),
                             static_cast<vcl::TControl*>(Label23)})
    lot->SetVisible(kind_->MovesStockIn());
  // An edited line gets its boxes from ApplyProductToLine, which keeps its saved unit, quantity,
  // price and discount. The steps below put in starting values and would overwrite them.
  if (lineMode_ == EntryMode::Editing) {
    ApplyProductToLine();
    MaskEdit1->SetFocus();
    return;
  }
  Button2->SetEnabled(true);
  DBGrid3->Show();
  trade::OpenProductByCode(*query_temp, trade::FieldText(*list_part, "pro_no"));
  Edit5->SetText("1");
  Edit7->SetText(trade::FieldText(*query_temp, "pro_unit"));
  Edit10->SetText("0");
  Edit6->SetText("0");
  DBEdit19->SetText(trade::FieldText(*query_temp, "warn_term"));
  // Closed before ProductBalance, which runs its own lookup on the same query.
  query_temp->Close();
  MaskEdit1->Clear();
  DBEdit17->Clear();
  DBEdit18->Clear();
  lineBalance_ = ProductBalance(trade::FieldText(*list_part, "pro_no"), defaultLot_);
  Edit1->SetText(trade::EntryNumberText(lineBalance_));
  MaskEdit1->SetFocus();
}

// More than a display: movesStock_ also decides where Enter leads from the quantity box and
// whether SaveDocumentLine copies the quantity into Edit1.
void Tinstock::ShowStockTag(bool movesStock) {
  movesStock_ = movesStock;
  Shape4->SetBrushColor(movesStock ? vcl::clBlue : vcl::clWhite);
  Label25->SetCaption(movesStock ? "<Update Stock>" : "<Not Update Stock>");
}

void Tinstock::MaskEdit1Enter() {
  Edit1->Show();
  DBEdit19->Show();
  Label12->Show();
  ShowStockTag(kind_->MovesStockIn());
  // Changes the colour only. movesStock_ stays false until a product is applied, when the line's
  // cut_stock decides instead of the document kind.
  if (!kind_->MovesStockIn()) Shape4->SetBrushColor(vcl::clGreen);
  DBGrid3->SetEnabled(true);
}

// ---- choosing the product ----

void Tinstock::MaskEdit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (MaskEdit1->Text().empty()) return;
  const int choice = std::max(0, RadioGroup1->ItemIndex());
  // The beginning of a value is enough: typing AB can find AB100, and the box then shows the full
  // value from the list row.
  list_part->Locate(trade::kProductColumns[choice], data::Variant(MaskEdit1->Text()), {data::loPartialKey});
  MaskEdit1->SetText(trade::FieldText(*list_part, trade::kProductColumns[choice]));
  lineOldQty_ = trade::NumberOrZero(Edit5->Text());
  ApplyProductToLine();
  DBGrid3->SetFocus();
}

void Tinstock::RadioGroup1Click() {
  OpenProductList();
  MaskEdit1->SetFocus();
}

void Tinstock::Button11Click() { OpenProductList(); }

void Tinstock::DBGrid3CellClick() { ApplyProductToLine(); }

void Tinstock::DBGrid3KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  ApplyProductToLine();
  Edit5->SetFocus();
}

// Looks the product up again by the selected column of the list row and copies it into line_ and
// the boxes. In editing mode only the product number, name, tax rate, office and s_price are
// replaced, so the terms saved with the line survive.
void Tinstock::ApplyProductToLine() {
  const int choice = std::max(0, RadioGroup1->ItemIndex());
  const std::string value = trade::FieldText(*list_part, trade::kProductColumns[choice]);
  MaskEdit1->SetText(value);
  trade::OpenProductBy(*query_temp, choice, value);
  // Without a matching product, line_, the balance and the other boxes keep their values; only the
  // search box has changed.
  if (query_temp->IsEmpty()) {
    query_temp->Close();
    return;
  }
  line_.pro_no = trade::FieldText(*query_temp, "pro_no");
  line_.pro_name = trade::FieldText(*query_temp, "pro_name");
  productTaxRate_ = trade::FieldNumber(*query_temp, "tax_rate");
  // Read now because it is added to the lot balance after query_temp has been closed.
  const double opening = trade::FieldNumber(*query_temp, "pro_total");
  if (lineMode_ != EntryMode::Editing) {
    productLotDefault_ = trade::FieldText(*query_temp, "lot_default");
    // The lot of a line that is not being edited starts as today's date in Thai text; the user can
    // replace it in DBEdit17 before confirming.
    line_.attrib = DateToThaiText(Today());
    line_.pro_unit = trade::FieldText(*query_temp, "pro_unit");
    line_.cut_stock = trade::FieldText(*query_temp, "cut_stock");
    line_.pro_qty = line_.pro_no == openedProductNo_ ? line_.pro_qty : 1;
    line_.unit_price = trade::FieldNumber(*query_temp, "pro_bprice");
    line_.discount = 0;
    line_.of_no = HomeOfficeNo;
    DBEdit19->SetText(trade::FieldText(*query_temp, "warn_term"));
  } else {
    line_.of_no = documentOffice_;
  }
  line_.s_price = 0;
  query_temp->Close();
  ShowStockTag(line_.cut_stock != "0");
  // The quantity before the user changes the box. Button2Click compares the new entry with it to
  // see how much of a received quantity is being taken back.
  lineOldQty_ = line_.pro_qty;
  // The balance is that of the line's lot plus the product's pro_total: 5 in the lot and a
  // pro_total of 10 give 15.
  if (lineMode_ == EntryMode::Adding || lineMode_ == EntryMode::Editing) lineBalance_ = ProductBalance(line_.pro_no, line_.attrib) + opening;
  Edit1->SetText(trade::EntryNumberText(lineBalance_));
  Label15->SetCaption("คงเหลือ : " + trade::EntryNumberText(lineBalance_));
  Edit5->SetText(trade::EntryNumberText(line_.pro_qty));
  Edit7->SetText(line_.pro_unit);
  Edit10->SetText(trade::EntryNumberText(line_.unit_price));
  Edit6->SetText(trade::EntryNumberText(line_.discount));
  Edit8->SetText(line_.exp_date);
  // Column 1 is the product name, so the box shows a name for that choice and the product number
  // for the others.
  MaskEdit1->SetText(choice == 1 ? line_.pro_name : line_.pro_no);
  DBEdit17->SetText(line_.attrib);
  DBEdit18->SetText(line_.attrib2);
}

// Runs on query_temp, so a caller must be finished with the row it has open there.
double Tinstock::ProductBalance(const std::string& productNo, const std::string& lot) {
  return LotStockBalance(*query_temp, productNo, lot, ServiceUse::NotCounted);
}

double Tinstock::LastPurchasePrice(const std::string& productNo, const std::string& lot) {
  trade::OpenReceivedLot(*query_temp, productNo, lot);
  const double price = trade::FieldNumber(*query_temp, "unit_price");
  query_temp->Close();
  return price;
}

// ---- lots and old prices ----

void Tinstock::Button23Click() {
  // A line being added has no lot of its own yet, so an empty one is passed.
  linePage->ToggleLots(trade::FieldText(*list_part, "pro_no"),
                        lineMode_ != EntryMode::Adding ? line_.attrib : std::string(), Language == "1");
}

void Tinstock::DBGrid6CellClick() {
  // ApplyPickedLot reads the lot from DBEdit17, so the pick has to be taken before it runs.
  linePage->TakePickedLot(trade::LineEntryPage::ClosedLotsCaption(Language == "1"));
  ApplyPickedLot();
  Edit5->SetFocus();
}

// Any key takes the lot under the cursor, not only Enter.
void Tinstock::DBGrid6KeyPress(char32_t& key) {
  key = 0;
  linePage->TakePickedLot(trade::LineEntryPage::ClosedLotsCaption(false));
  ApplyPickedLot();
  DBEdit17->SetFocus();
}

// Applies a lot to the line. The product comes from the list row and the lot from DBEdit17; an
// empty search box means no product was chosen and nothing happens. Unit, price and tax rate are
// taken from the product again and the discount is cleared, even for an edited line.
void Tinstock::ApplyPickedLot() {
  if (MaskEdit1->Text().empty()) return;
  const std::string productNo = trade::FieldText(*list_part, "pro_no");
  trade::OpenProductByCode(*query_temp, productNo);
  line_.pro_no = productNo;
  line_.pro_name = trade::FieldText(*list_part, "pro_name");
  line_.attrib = DBEdit17->Text();
  // A new line starts at 1. An edited line of 5 keeps 5 for the same product but drops to 0 for
  // another one, so the quantity has to be entered anew.
  if (lineMode_ == EntryMode::Adding)
    line_.pro_qty = 1;
  else
    line_.pro_qty = line_.pro_no == openedProductNo_ ? line_.pro_qty : 0;
  line_.pro_unit = trade::FieldText(*query_temp, "pro_unit");
  line_.unit_price = trade::FieldNumber(*query_temp, "pro_bprice");
  productTaxRate_ = trade::FieldNumber(*query_temp, "tax_rate");
  query_temp->Close();
  // Comes after the close because the price lookup reuses query_temp. ApplyProductToLine sets
  // s_price to 0, so choosing a product again drops this price.
  line_.s_price = LastPurchasePrice(productNo, line_.attrib);
  line_.discount = 0;
  lineBalance_ = ProductBalance(productNo, line_.attrib);
  Edit1->SetText(trade::EntryNumberText(lineBalance_));
  Edit5->SetText(trade::EntryNumberText(line_.pro_qty));
  Edit7->SetText(line_.pro_unit);
  Edit10->SetText(trade::EntryNumberText(line_.unit_price));
  Edit6->SetText("0");
  DBEdit18->SetText(line_.attrib2);
}

void Tinstock::Button12Click() {
  linePage->OpenEarlierPrices(kind_->lineTable, trade::FieldText(*list_part, "pro_no"), PartyNo);
  DBGrid3->Show();
}

void Tinstock::Button14Click() { linePage->TakeEarlierPrice(); }

void Tinstock::Button13Click() { linePage->CloseEarlierPrices(); }

void Tinstock::Edit5KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  // A line that moves stock goes straight to the price; another one stops at the unit first.
  if (movesStock_)
    Edit10->SetFocus();
  else
    Edit7->SetFocus();
}

// ---- confirming a line ----

void Tinstock::Button2Click() {
  if (!linePage->ProductTyped(SpeaksEnglish())) return;
  for (vcl::TEdit* number : {Edit5, Edit1, Edit6, Edit10}) {
    // The boxes are read with NumberOrZero further on, so text that is no number is stopped here.
    if (!IsValidNumber(number->Text())) return;
  }
  const double quantity = trade::NumberOrZero(Edit5->Text());
  // Received goods may already have been used, so an edited line can shrink only by what is left.
  // With 10 saved and a balance of 4 the least allowed is 10 - 4 = 6: 6 passes and 5 is refused.
  if (kind_->MovesStockIn() && lineMode_ == EntryMode::Editing && quantity < lineOldQty_ - lineBalance_) {
    vcl::ShowMessage(Message("จำนวนไม่พอ...", "Quantity not enauge..."));
    return;
  }
  // A negative percent would raise the line above quantity x price while
  // the totals count it at quantity x price.
  if (trade::NumberOrZero(Edit6->Text()) < 0) {
    vcl::ShowMessage(Message("ส่วนลด ต้องไม่ติดลบ...", "Discount cannot be negative..."));
    return;
  }
  // The product's present default lot stands unless the user agrees to replace it with the lot in
  // DBEdit17.
  std::string lotForDefault = productLotDefault_;
  if (kind_->MovesStockIn() && lineMode_ == EntryMode::Adding) {
    if (vcl::Confirm(Message("ต้องการให้ Lot No. หรือ S/N นี้ เป็น ค่าปริยาย ที่จะขาย/ซ่อม หรือไม่... ",
                             "Use Lot No. or S/N as lot default for Sale or Service ? ... "))) {
      lotForDefault = DBEdit17->Text();
    } else {
      vcl::ShowMessage(Message("ใช้  ", "Use  ") + productLotDefault_ + Message("  เป็น Lot Default...", "  as Lot Default..."));
    }
  }
  // Kept before the save because the reload can move the table's cursor and so replace line_
  // through DataSource4DataChange. The number finds the edited line again afterwards.
  const std::int64_t editedLine = line_.auto_;
  // The save reloads the lines and rewrites the totals.
  if (!SaveDocumentLine(lotForDefault)) return;
  if (lineMode_ == EntryMode::Editing) {
    Table1->Locate("auto", data::Variant(editedLine), {});
  } else {
    Table1->Last();
  }
  // The returned mode decides what follows: Browsing closes the panel, another mode leaves it open
  // for more entry.
  lineMode_ = trade::LineEntryPage::AfterLineSaved(lineMode_, [this] { StartNewLine(); });
  if (lineMode_ == EntryMode::Browsing) {
    linePage->Close();
    SpeedButton9->SetEnabled(true);
  }
  DBEdit17->Clear();
}

// Returns false when the line was not written; lines and totals are then not reloaded, and
// Button2Click leaves the panel and its mode as they are.
bool Tinstock::SaveDocumentLine(const std::string& lotForDefault) {
  if (!movesStock_) Edit1->SetText(Edit5->Text());
  const bool adding = lineMode_ == EntryMode::Adding;
  if (adding) line_.inv_no = documentNo_;
  line_.tax = 0;
  line_.pro_qty = trade::NumberOrZero(Edit5->Text());
  line_.pro_unit = Edit7->Text();
  // The warranty runs from today, the day of this save, so saving an edited line again sets the
  // end date anew.
  line_.warn_date = trade::WarrantyEndDate(DateToThaiText(Today()), DBEdit19->Text());
  line_.unit_price = trade::NumberOrZero(Edit10->Text());
  line_.discount = trade::NumberOrZero(Edit6->Text());
  line_.tax_rate = productTaxRate_;
  if (kind_->MovesStockIn()) {
    line_.exp_date = Edit8->Text();
    line_.stk_post = kind_->stockPost;
  }
  // Follows the copying of quantity, price, discount and tax rate, so the amounts are worked out
  // from what is in the boxes now.
  trade::SetLineAmounts(line_, kind_->WithVat(), vatMode_);
  DBGrid2->SetSelectedIndex(4);
  // The lot is taken from the box last, so one typed by hand replaces the one a product or lot
  // choice put into line_.
  line_.attrib = DBEdit17->Text();
  line_.attrib2 = DBEdit18->Text();
  // Date, time and party are repeated from the header on the line, so a saved line carries the
  // values the header has at that moment.
  line_.inv_date = header_.inv_date;
  line_.inv_time = documentTime_;
  line_.cust_no = PartyNo;
  if (line_.of_no.empty()) line_.of_no = documentOffice_;

  // A new received line makes its lot the product's default lot, with the line.
  const bool setsDefaultLot = adding && kind_->MovesStockIn();
  if (!lineSave_->WriteLine(line_, adding, SpeaksEnglish(), [&] {
        if (setsDefaultLot) trade::SetProductDefaultLot(*query_temp, line_.pro_no, lotForDefault);
      }))
    return false;
  // The reload comes first because the totals are summed from the rows of Table1 and must include
  // the line just written.
  ReloadLines();
  ComputeDocumentTotals();
  const std::string number = adding ? documentNo_ : line_.inv_no;
  // The line is already stored here, so a false result from the totals write only holds back the
  // saved notice; the method still returns true.
  if (lineSave_->WriteTotals(header_, totals_, number, SpeaksEnglish())) linePage->ShowSaved();
  return true;
}

void Tinstock::BitBtn2Click() {
  if (!MayChangeSavedLine(*Table1, "ไม่มีรายการลบ...", "No Data...")) return;
  // A copy of the row, because the callback below reloads the table it came from.
  const trade::TradeLine line = trade::ReadTradeLine(*Table1);
  // Deleting a receipt takes its whole quantity out of the lot. With 10 received and 6 left it is
  // refused; with exactly 10 left it is allowed.
  if (kind_->MovesStockIn() && line.pro_qty > ProductBalance(line.pro_no, line.attrib)) {
    vcl::ShowMessage(Message("ไม่สามารถลบได้ จำนวนที่เหลือไม่พอ... ", "Cannot Delete... Product not enought."));
    return;
  }
  lineSave_->DeleteLine(line, header_, documentNo_,
                        [this] {
                          ReloadLines();
                          ComputeDocumentTotals();
                          return totals_;
                        },
                        SpeaksEnglish());
}

void Tinstock::ReloadLines() { OpenLines(documentNo_); }

void Tinstock::Button1Click() {
  lineMode_ = EntryMode::Browsing;
  linePage->Close();
  if (Table1->Active() && Table1->State() != data::dsBrowse) Table1->Cancel();
  DBGrid2->SetFocus();
}

void Tinstock::Timer1Timer() { linePage->HideSaved(); }

// ---- totals ----

void Tinstock::ComputeDocumentTotals() {
  std::vector<TradeTotalsLine> lines;
  if (Table1->Active()) {
    // The loop leaves the cursor at the end, so the place is marked and restored if the mark is
    // still valid.
    const data::TBookmark here = Table1->GetBookmark();
    for (Table1->First(); !Table1->Eof(); Table1->Next()) {
      lines.push_back({trade::FieldNumber(*Table1, "pro_qty"), trade::FieldNumber(*Table1, "unit_price"), trade::FieldNumber(*Table1, "discount"),
                       trade::FieldNumber(*Table1, "tax_rate")});
    }
    if (Table1->BookmarkValid(here)) Table1->GotoBookmark(here);
  }
  // The document discount comes from its box, so a changed discount counts before the header is
  // saved.
  totals_ = ComputeTradeDocumentTotals(lines, kind_->WithVat(), vatMode_, trade::NumberOrZero(DBEdit6->Text()));
  ShowTotals();
}

void Tinstock::ShowTotals() {
  // A purchase order shows no VAT even when its kind is one with VAT.
  amounts.ShowVat(kind_->WithVat() && !kind_->IsPurchaseOrder());
  amounts.Show(totals_.total, totals_.discount, totals_.vat, totals_.grandTotal);
}
