// The sticker window's handlers.

#include "registers/print_barcode.h"

#include "common/globals.h"
#include "platform/barcode/check_characters.h"
#include "platform/data/field.h"
#include "platform/data/variant.h"
#include "platform/text/utf8.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "registers/barcode_preview.h"

namespace {

constexpr const char* kEan13OnlyMessage = "พิมพ์เฉพาะรหัส EAN 13 เท่านั้น ...";
constexpr const char* kEvenLengthOnlyMessage =
    "พิมพ์รหัสเฉพาะที่มีจำนวนหลักเป็นเลขคู่ เท่านั้น  เช่น 2, 4 , 6, 8, 10, หรือ 12 หลัก ...";
constexpr std::size_t kEan13Digits = 13;
constexpr std::size_t kLongestCode128 = 12;

// Counts characters, not UTF-8 bytes, so a Thai letter of three bytes counts as one. An empty code
// fits neither symbology: 0 is not 13 and is below the minimum of 2.
bool LengthFits(barcode::Symbology symbology, const std::string& code) {
  const std::size_t length = text::Utf8Length(code);
  if (symbology == barcode::Symbology::Ean13) return length == kEan13Digits;
  return length >= 2 && length <= kLongestCode128 && length % 2 == 0;
}

}  // namespace

void Tprint_barcode::FormCreate() {
  SetLeft(1);
  SetTop(1);
  Database1->SetConnectionString(BusinessConnectionString);
}

// Activation can come again whenever the window regains focus. The flag limits this setup to the
// first time, so the ticks, the page and the chosen product survive a visit to another window.
void Tprint_barcode::FormActivate() {
  if (!firstActivation_) return;
  firstActivation_ = false;
  PageControl1->SetActivePage(Tab_Data);
  for (auto* page : {&A4Positions, &A9Positions, &A10Positions}) {
    for (vcl::TCheckBox* box : *page) box->SetChecked(true);
  }
  Database1->Close();
  OpenProducts();
  Edit5->SetFocus();
}

void Tprint_barcode::FormClose(vcl::TCloseAction& action) {
  Query1->Close();
  Database1->Close();
  action = vcl::caFree;
}

// Serves both as sort order and as the column Locate searches, so the list is sorted by what the
// user searches for. An index other than 0 means the name.
std::string Tprint_barcode::SearchColumn() const { return RadioGroup6->ItemIndex() == 0 ? "pro_no" : "pro_name"; }

// The statement is rebuilt on each call because its order by clause depends on the search choice.
// Only the two fixed column names enter the SQL text; what the user types goes to Locate instead.
void Tprint_barcode::OpenProducts() {
  Query1->Close();
  Query1->SQL().Clear();
  Query1->SQL().Add(" select pro_no, pro_name from product ");
  Query1->SQL().Add(" order by " + SearchColumn() + " ");
  Query1->Open();
  ShowCurrentProduct();
}

void Tprint_barcode::RadioGroup6Click() {
  OpenProducts();
  Edit5->SetFocus();
}

void Tprint_barcode::Edit5KeyPress(char32_t& key) {
  if (key != vcl::kKeyEnter) return;
  // Clearing the key marks Enter as handled, so the edit does not process it further.
  key = 0;
  // The partial key lets the beginning of a code or name find a product: "10" matches a code such
  // as 1001.
  Query1->Locate(SearchColumn(), data::Variant(Edit5->Text()), data::TLocateOptions{data::loPartialKey});
  ShowCurrentProduct();
}

void Tprint_barcode::DBGrid1CellClick() {
  if (Query1->IsEmpty()) return;
  const std::string value = Query1->FieldByName(SearchColumn())->AsString();
  Edit5->SetText(value);
  Query1->Locate(SearchColumn(), data::Variant(value), data::TLocateOptions{data::loCaseInsensitive});
  ShowCurrentProduct();
}

// A closed or empty query blanks both fields instead of reading a row that does not exist.
// Completion comes last, so the previews are drawn from the code as stored, while PrintSheet later
// reads the completed one from Edit1.
void Tprint_barcode::ShowCurrentProduct() {
  const bool any = Query1->Active() && !Query1->IsEmpty();
  Edit1->SetText(any ? Query1->FieldByName("pro_no")->AsString() : std::string());
  Edit4->SetText(any ? Query1->FieldByName("pro_name")->AsString() : std::string());
  ShowPreviews();
  CompleteCodeWhenAsked();
}

void Tprint_barcode::Edit1Exit() {
  ShowPreviews();
  CompleteCodeWhenAsked();
}

void Tprint_barcode::ShowPreviews() {
  registers::ShowBarcode(*Ean1, Edit1->Text(), {.symbology = barcode::Symbology::Ean13});
  registers::ShowBarcode(*Ean2, Edit1->Text(), {.symbology = barcode::Symbology::Code128});
}

// The choice has no click handler of its own. A change takes effect the next time a product is
// shown or Edit1 loses the focus.
void Tprint_barcode::CompleteCodeWhenAsked() {
  if (RadioGroup2->ItemIndex() == 1) Edit1->SetText(barcode::CompleteEan13(Edit1->Text()));
}

void Tprint_barcode::PrintSheet(barcode::Symbology symbology, const std::vector<vcl::TCheckBox*>& positions,
                                const char* sheetClass) {
  if (!LengthFits(symbology, Edit1->Text())) {
    vcl::ShowMessage(symbology == barcode::Symbology::Ean13 ? kEan13OnlyMessage : kEvenLengthOnlyMessage);
    return;
  }
  // Both margins are converted before the first global is written, so a text that is not a number
  // leaves the values of the previous print untouched.
  const double top = data::TextToFloat(Edit2->Text());
  const double left = data::TextToFloat(Edit3->Text());
  StickerTopMargin = top;
  StickerLeftMargin = left;
  StickerPrintLines = RadioGroup1->ItemIndex();
  StickerPrintName = RadioGroup3->ItemIndex();
  StickerAlignment = RadioGroup4->ItemIndex();
  StickerCode = Edit1->Text();
  StickerName = Edit4->Text();
  // Only as many flags are written as the page has boxes: 30 for A4 and A9, but entries 0 to 23
  // for A10.
  for (std::size_t position = 0; position < positions.size(); ++position) {
    LabelPositionFlags[position] = positions[position]->Checked();
  }
  // The sheet is created by class name and gets no arguments, so the globals above must be filled
  // first.
  vcl::Application->CreateForm(sheetClass);
}

void Tprint_barcode::Button1Click() { PrintSheet(barcode::Symbology::Ean13, A4Positions, "Tbarcode_a4_ean13"); }
void Tprint_barcode::Button6Click() { PrintSheet(barcode::Symbology::Code128, A4Positions, "Tbarcode_a4_128"); }
void Tprint_barcode::Button2Click() { PrintSheet(barcode::Symbology::Ean13, A9Positions, "Tbarcode_a9_ean13"); }
void Tprint_barcode::Button7Click() { PrintSheet(barcode::Symbology::Code128, A9Positions, "Tbarcode_a9_128"); }
void Tprint_barcode::Button3Click() { PrintSheet(barcode::Symbology::Ean13, A10Positions, "Tbarcode_a10_ean13"); }
void Tprint_barcode::Button4Click() { PrintSheet(barcode::Symbology::Code128, A10Positions, "Tbarcode_a10_128"); }
