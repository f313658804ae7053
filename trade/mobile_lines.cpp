// The sales window's line-entry panel: opening it for a new or a saved line,
// finding the product in the incremental list, an item without a product
// code, the price by quantity, the purchase cost of a lot, earlier prices
// of the customer, and the re-pricing of mixed-goods groups.

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/globals.h"
#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/vcl/events.h"
#include "trade/document_queries.h"
#include "trade/line_amounts_restatement.h"
#include "trade/mobile.h"
#include "trade/mobile_fields.h"
#include "trade/mobile_messages.h"
#include "trade/product_list.h"
#include "trade/product_queries.h"
#include "trade/quantity_price.h"

namespace {

// Line entry depends on lineMode_, which the opening buttons set before OpenLineEntry places
// list_part and fills the boxes. Enter in the search box or the product list leads to
// ShowProductOnLine, which copies the product at the list's cursor into line_ and the boxes; Enter
// on an empty search box leads to StartItemWithoutCode. The price, cost and group lookups share
// query_temp, so one must be finished before the next begins. RepriceMixGroup works on the saved
// rows instead of line_, in one transaction.
int SearchChoice(const vcl::TRadioGroup& group) { return std::clamp(group.ItemIndex(), 0, 2); }

}  // namespace

// ---- opening the panel ----

void Tmobile::BitBtn1Click() {
  // The mode comes first because BeginLineEntry does nothing unless it is Adding, and
  // OpenLineEntry then reads the line it has reset.
  lineMode_ = EntryMode::Adding;
  BeginLineEntry();
  OpenLineEntry();
}

void Tmobile::BitBtn3Click() {
  if (!MayChangeSavedLine(*Table4, "ไม่มีรายการแก้ไข...", trade::kNoDataEnglish)) return;
  // line_ is not reset here: it already holds the grid's current line, whose key and product
  // OpenLineEntry remembers.
  lineMode_ = EntryMode::Editing;
  Panel2->SetEnabled(false);
  OpenLineEntry();
}

void Tmobile::BeginLineEntry() {
  // This also runs as the callback after a save, where the guard protects a line that is not being
  // added.
  if (lineMode_ != EntryMode::Adding) return;
  Panel2->SetEnabled(false);
  Panel8->Show();
  // The whole line is reset, so nothing of the previous item, such as its lot or group, passes
  // into the new one.
  line_ = {};
  line_.inv_no = DBEdit2->Text();
  line_.pro_qty = 1;
  line_.earn = 1;
  line_.discount = PickedDiscount;
  line_.v_status = "0";
  // Until a product is chosen the line counts as one that moves no stock.
  line_.cut_stock = "0";
  lineWarrantyTerm_.clear();
  productTaxRate_ = 0;
  MaskEdit1->SetFocus();
}

void Tmobile::OpenProductList() {
  trade::OpenProductList(*list_part, SearchChoice(*RadioGroup1));
}

void Tmobile::OpenLineEntry() {
  linePage->Open();
  Label1->Show();
  Label18->Show();
  Label58->SetCaption("กด Enter ว่าง สำหรับคีย์ข้อมูลสด");
  // Button2Click uses the key to return to this line after saving, and editProNo_ tells later
  // whether the product was changed.
  lineBookmark_ = line_.auto_;
  editProNo_ = line_.pro_no;
  if (!list_part->Active()) OpenProductList();
  // ShowProductOnLine takes the product from the list's cursor, so an edited line's product must
  // be located before it is called.
  list_part->Locate("pro_no", data::Variant(line_.pro_no), {data::loCaseInsensitive});
  if (lineMode_ == EntryMode::Editing) {
    DBGrid3->SetReadOnly(true);
    ShowProductOnLine();
    MaskEdit1->SetFocus();
    return;
  }
  if (lineMode_ != EntryMode::Adding) return;
  Button2->SetEnabled(true);
  DBGrid3->SetReadOnly(false);
  // A new line starts with the unit, warranty term and balance of whatever product the list stands
  // on. This is display only: line_ gets no product until one is chosen.
  const std::string productNo = trade::FieldText(*list_part, "pro_no");
  trade::OpenProductByCode(*TBPart, productNo);
  Edit5->SetText("1");
  Edit7->SetText(trade::FieldText(*TBPart, "pro_unit"));
  Edit10->SetText("0");
  Edit6->SetText(trade::EntryNumberText(PickedDiscount));
  SetSearchText("");
  DBEdit17->Clear();
  DBEdit18->Clear();
  DBEdit19->SetText(trade::FieldText(*TBPart, "warn_term"));
  // No lot is chosen yet, so the balance is that of the default lot.
  balance_ = ProductBalance(productNo, defaultLot_);
  Edit1->SetText(trade::EntryNumberText(balance_));
  MaskEdit1->SetFocus();
}

// ---- finding the product ----

void Tmobile::RadioGroup1Click() {
  OpenProductList();
  MaskEdit1->SetFocus();
}

void Tmobile::SetSearchText(const std::string& text) {
  // The handler is taken off while the text is set; otherwise MaskEdit1Change would search for the
  // new text and could move list_part to another product.
  auto handler = std::exchange(MaskEdit1->OnChange, nullptr);
  MaskEdit1->SetText(text);
  MaskEdit1->OnChange = std::move(handler);
}

void Tmobile::MaskEdit1Change() {
  if (MaskEdit1->Text().empty() || !list_part->Active()) return;
  // Case is ignored and a beginning is enough: typing "ab" goes to a row whose search column
  // starts with "AB". The column follows the radio group.
  list_part->Locate(trade::kProductColumns[SearchChoice(*RadioGroup1)], data::Variant(MaskEdit1->Text()),
                    {data::loCaseInsensitive, data::loPartialKey});
}

void Tmobile::MaskEdit1Enter() {
  Edit1->Show();
  DBEdit19->Show();
  Label12->Show();
  // Kinds up to 4 begin with the stock tag before any product is known. Edit5KeyPress reads the
  // tag to choose the next box, and StartItemWithoutCode sets it to "0".
  if (kind_->kind <= 4) {
    stockTag_ = "1";
    Shape4->SetBrushColor(vcl::clBlue);
    Label25->SetCaption(" <Update Stock>");
  }
  DBGrid3->SetEnabled(true);
}

void Tmobile::MaskEdit1KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  if (MaskEdit1->Text().empty()) {
    StartItemWithoutCode();
    return;
  }
  // Replaces the typed beginning with the full name or code of the row the list stands on.
  SetSearchText(trade::FieldText(*list_part, SearchChoice(*RadioGroup1) == 1 ? "pro_name" : "pro_no"));
  // ShowProductOnLine sets oldQty_ again when it finds the product; the typed quantity stays only
  // if it returns early.
  oldQty_ = 0;
  double typed = 0;
  if (data::TryTextToFloat(Edit5->Text(), typed)) oldQty_ = typed;
  ShowProductOnLine();
  DBGrid3->SetFocus();
}

void Tmobile::DBGrid3KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  ShowProductOnLine();
  Edit5->SetFocus();
}

void Tmobile::ShowStockTag(const std::string& cutStock) {
  const bool moves = cutStock != "0";
  Shape4->SetBrushColor(moves ? vcl::clBlue : vcl::clWhite);
  Label25->SetCaption(moves ? "  <Update Stock>" : "  <Not Update Stock>");
}

void Tmobile::ShowProductOnLine() {
  const std::string productNo = trade::FieldText(*list_part, "pro_no");
  trade::OpenProductByCode(*TBPart, productNo);
  // With no product behind the code, line_ and the boxes stay as they were.
  if (TBPart->IsEmpty()) return;

  // A missing or unreadable picture must not stop the entry: temp.jpg is tried next, and if that
  // fails too the picture is cleared.
  try {
    Image2->Picture().LoadFromFile(AppPath + "picture/" + productNo + ".jpg");
  } catch (const std::exception&) {
    try {
      Image2->Picture().LoadFromFile(AppPath + "picture/temp.jpg");
    } catch (const std::exception&) {
      Image2->Picture().Clear();
    }
  }

  // An edited line proposes what it holds while its product stays.
  const trade::TradeLine stored = lineMode_ == EntryMode::Editing ? trade::ReadTradeLine(*Table4) : trade::TradeLine{};
  line_.pro_no = productNo;
  line_.pro_name = trade::FieldText(*TBPart, "pro_name");
  line_.pro_mix = trade::FieldText(*TBPart, "pro_mix");
  line_.cut_stock = trade::FieldText(*TBPart, "cut_stock");
  // The line starts with the product's default lot; picking another in the lot list rebuilds it
  // through ApplyLotToLine.
  line_.attrib = trade::FieldText(*TBPart, "lot_default");
  line_.pro_unit = trade::FieldText(*TBPart, "pro_unit");
  lineWarrantyTerm_ = trade::FieldText(*TBPart, "warn_term");
  productTaxRate_ = trade::FieldNumber(*TBPart, "tax_rate");
  ShowStockTag(line_.cut_stock);
  // The stored quantity is proposed only while the product is the one the line was opened with. A
  // stored 4 stays 4 for the same code and becomes 0 for another, while a new line starts at 1.
  if (lineMode_ == EntryMode::Editing)
    line_.pro_qty = productNo == editProNo_ ? stored.pro_qty : 0;
  else
    line_.pro_qty = 1;
  oldQty_ = line_.pro_qty;
  // Needs line_.attrib from above, since the purchase cost belongs to a lot and not to the product
  // alone.
  line_.s_price = LotUnitCost(productNo, line_.attrib);
  line_.unit_price = lineMode_ == EntryMode::Editing ? stored.unit_price : trade::FieldNumber(*TBPart, "pro_sprice");
  line_.discount = PickedDiscount;
  balance_ = trade::FieldNumber(*TBPart, "pro_total") + ProductBalance(productNo, line_.attrib);

  Edit1->SetText(trade::EntryNumberText(balance_));
  Edit5->SetText(trade::EntryNumberText(line_.pro_qty));
  Edit7->SetText(line_.pro_unit);
  Edit10->SetText(trade::EntryNumberText(line_.unit_price));
  Edit6->SetText(trade::EntryNumberText(line_.discount));
  const int choice = SearchChoice(*RadioGroup1);
  if (choice != 2) SetSearchText(choice == 1 ? line_.pro_name : line_.pro_no);
  DBEdit17->SetText(line_.attrib);
  DBEdit18->SetText(line_.attrib2);
  DBEdit19->SetText(trade::EntryNumberText(line_.s_price));
}

// ---- an item without a product code ----

void Tmobile::StartItemWithoutCode() {
  // No product stands behind the item: its price comes from what is typed.
  TBPart->Close();
  // With TBPart closed, QuantityScalePrice returns no value and leaves the typed price alone. The
  // "0" tag sends Enter in Edit5 on to Edit7, which is unlocked below so that a unit can be typed.
  stockTag_ = "0";
  line_.cut_stock = "0";
  line_.pro_mix.clear();
  line_.attrib.clear();
  lineWarrantyTerm_.clear();
  RadioGroup1->SetItemIndex(1);
  OpenProductList();
  Label1->Hide();
  Label18->Hide();
  Edit1->SetText("0");
  Edit7->Clear();
  Edit7->SetReadOnly(false);
  Edit5->SetText("1");
  Edit10->SetText("0");
  Edit6->SetText("0");
  Shape4->SetBrushColor(vcl::clRed);
  Label25->SetCaption(" <Not Update Stock>");
  // ShowModal returns only when the form is closed, so the line and boxes have to be ready before
  // it.
  vcl::Application->CreateForm("Tinput_none")->ShowModal();
}

void Tmobile::SetLineProduct(const std::string& code, const std::string& name) {
  line_.pro_no = code;
  line_.pro_name = name;
  // Without a group the line never starts RepriceMixGroup, and with cut_stock "0" SaveDocumentLine
  // posts no stock for it.
  line_.pro_mix.clear();
  line_.cut_stock = "0";
}

// ---- price by quantity ----

std::optional<std::string> Tmobile::QuantityScalePrice(const std::string& quantityText) {
  double quantity = 0;
  // There are three results: no value when there is no open product or the quantity is unreadable,
  // an empty string when the product has no price for that quantity, and otherwise the price as
  // text. ApplyQuantityPrice writes the last two into Edit10 and ignores the first.
  if (!TBPart->Active() || TBPart->IsEmpty() || !data::TryTextToFloat(quantityText, quantity)) return std::nullopt;
  const std::optional<double> price = trade::QuantityLevelPrice(quantity, scale_, trade::ProductLevelPrices(*TBPart));
  return price ? trade::EntryNumberText(*price) : std::string();
}

void Tmobile::ApplyQuantityPrice() {
  if ((kind_->kind != 1 && kind_->kind != 2) || MaskEdit1->Text().empty()) return;
  // An item without code has no product, and keeps the price typed for it.
  if (const std::optional<std::string> price = QuantityScalePrice(Edit5->Text())) Edit10->SetText(*price);
}

void Tmobile::Edit5KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  key = 0;
  ApplyQuantityPrice();
  if (stockTag_ == "1")
    Edit10->SetFocus();
  else
    Edit7->SetFocus();
}

// Covers leaving the box by Tab or mouse. After Enter it runs a second time with the same quantity
// and gives the same price.
void Tmobile::Edit5Exit() { ApplyQuantityPrice(); }

double Tmobile::LotUnitCost(const std::string& productNo, const std::string& lot) {
  trade::OpenReceivedLot(*query_temp, productNo, lot);
  const double price = trade::FieldNumber(*query_temp, "unit_price");
  // The received line's discount is a percentage: a price of 200 with discount 10 gives a cost of
  // 180.
  const double cost = price - trade::FieldNumber(*query_temp, "discount") * price / 100;
  query_temp->Close();
  return cost;
}

// ---- earlier prices ----

void Tmobile::Button12Click() {
  linePage->OpenEarlierPrices(kind_->lineTable, trade::FieldText(*list_part, "pro_no"), PartyNo);
}

void Tmobile::Button14Click() { linePage->TakeEarlierPrice(); }

void Tmobile::Button13Click() { linePage->CloseEarlierPrices(); }

// ---- mixed-goods groups ----

double Tmobile::MixGroupQtyInDocument(const std::string& number, const std::string& mixGroup) {
  return trade::MixGroupQuantityOf(*query_temp, kind_->lineTable, number, mixGroup);
}

double Tmobile::ProductQtyInDocument(const std::string& number, const std::string& productNo) {
  trade::OpenProductLinesOf(*query_temp, kind_->lineTable, number, productNo);
  // Rounding is done per line, before adding: lines of 2.5 and 3.5 count as 2 and 4, together 6.
  double total = 0;
  // Each line counts in whole units, halves to even.
  for (query_temp->First(); !query_temp->Eof(); query_temp->Next())
    total += std::nearbyint(trade::FieldNumber(*query_temp, "pro_qty"));
  query_temp->Close();
  return total;
}

std::optional<double> Tmobile::MixUnitPrice(const std::string& productNo, double groupQty,
                                            const std::array<double, 3>& thresholds) {
  trade::OpenProductMixPrices(*query_temp, productNo);
  std::optional<double> price;
  if (!query_temp->IsEmpty()) {
    // The highest level is tested first. With thresholds 10, 20 and 50, a group quantity of 25
    // takes price2_mix and 50 takes price3_mix. Quantities below the first threshold also give
    // price1_mix, so the caller must rule them out.
    const char* column = groupQty >= thresholds[2]   ? "price3_mix"
                         : groupQty >= thresholds[1] ? "price2_mix"
                                                     : "price1_mix";
    price = trade::FieldNumber(*query_temp, column);
  }
  query_temp->Close();
  return price;
}

std::optional<double> Tmobile::OwnUnitPrice(const std::string& number, const std::string& productNo) {
  // Counted before the price query opens, because both use query_temp.
  const double quantity = ProductQtyInDocument(number, productNo);
  trade::OpenProductLevelPrices(*query_temp, productNo);
  std::optional<double> price;
  if (!query_temp->IsEmpty())
    price = trade::QuantityLevelPrice(quantity, trade::LevelThresholds(*query_temp),
                                      trade::ProductLevelPrices(*query_temp));
  query_temp->Close();
  return price;
}

void Tmobile::RepriceMixGroup(const std::string& number, const std::string& mixGroup) {
  // Needs the automatic mixing setting and a group; otherwise the saved prices stay untouched.
  if (autoMix_ != "1" || mixGroup.empty()) return;
  const double groupQty = MixGroupQtyInDocument(number, mixGroup);
  std::array<double, 3> thresholds{};
  trade::OpenMixGroupLevels(*query_temp, mixGroup);
  // The levels are copied out because the price lookups in the loop reuse query_temp.
  thresholds = {trade::FieldNumber(*query_temp, "pro_qty1"), trade::FieldNumber(*query_temp, "pro_qty2"),
                trade::FieldNumber(*query_temp, "pro_qty3")};
  query_temp->Close();
  // One decision holds for the whole group. With a first level of 10, products of 6 and 5 make 11
  // and both take mixed prices; if the 5 becomes 3, the sum is 9 and each product is priced by its
  // own quantity.
  const bool mixPrices = groupQty >= thresholds[0];

  // The loop and the update need queries of their own, since MixUnitPrice and OwnUnitPrice reopen
  // query_temp for each line.
  ado::TADOQuery groupLines;
  groupLines.SetConnection(Database1);
  ado::TADOQuery update;
  update.SetConnection(Database1);
  try {
    // Line prices, restated amounts and header totals are saved together or not at all.
    Database1->BeginTrans();
    trade::OpenMixGroupLines(groupLines, kind_->lineTable, number, mixGroup);
    for (groupLines.First(); !groupLines.Eof(); groupLines.Next()) {
      trade::TradeLine line = trade::ReadTradeLine(groupLines);
      const std::optional<double> found =
          mixPrices ? MixUnitPrice(line.pro_no, groupQty, thresholds) : OwnUnitPrice(number, line.pro_no);
      // Below every level of its own the line keeps the price it has.
      line.unit_price = found.value_or(line.unit_price);
      // Follows the new unit price, from which the line's amounts are worked out before they are
      // written.
      trade::SetLineAmounts(line, kind_->WithVat(), vatMode_);
      trade::UpdateLinePrice(update, kind_->lineTable, line);
    }
    groupLines.Close();
    trade::RestateLineAmounts(update, kind_->lineTable, number, kind_->WithVat(), vatMode_);
    // Reads the lines through the same connection, so it sees the new prices before the commit. It
    // must come after the restatement and before the header is filled.
    ComputeDocumentTotals();
    trade::SetHeaderTotals(header_, totals_);
    trade::PrepareTotalsUpdate(update, kind_->headerTable, header_, number);
    update.ExecSQL();
    Database1->CommitTrans();
  } catch (const std::exception&) {
    // BeginTrans itself may have failed, in which case there is nothing to roll back.
    if (Database1->InTransaction()) Database1->RollbackTrans();
    vcl::ShowMessage("ไม่สามารถบันทึกข้อมูลได้ได้ ข้อมูลถูกยกเลิก...  ต้องทำรายการนี้ใหม่อีกครั้ง ... ");
  }
  // Done after success and failure alike, so the grid shows the rows as they are stored now.
  ReloadLines();
  Table4->Last();
}
