/*
 * Builds a sheet of equal price labels in two stages. The constructor places empty texts, symbols
 * and rules from the design's millimetre measures and keeps pointers to them by label index. When
 * the band is about to print, its handler reads the product register's edit fields once and writes
 * the same values into each label. The register window must therefore still be open at that
 * moment, not just when the sheet is created.
 */
#include "registers/price_label_sheet.h"

#include <algorithm>

#include "platform/data/variant.h"
#include "platform/text/format_mask.h"
#include "platform/vcl/application.h"
#include "platform/vcl/edits.h"

namespace registers {

namespace {

constexpr double kRowPitchMm = 21.4;
constexpr double kTitleTopMm = 13.0;
constexpr double kTitleWidthMm = 100.5;
constexpr double kTitleHeightMm = 7.0;
constexpr double kRuleAboveRowMm = 1.5;
// One rule above each of the ten rows and one below the last.
constexpr int kRules = 11;
constexpr double kTextHeightMm = 5.0;
constexpr double kNameHeightMm = 4.0;

const char kRegisterClass[] = "TRef_Part_Sql";

// A text of the product register's field ("" when the register is not open).
std::string RegisterField(std::string_view field) {
  vcl::TForm* productRegister = vcl::Application->FindForm(kRegisterClass);
  if (productRegister == nullptr) return {};
  auto* edit = productRegister->Find<vcl::TCustomEdit>(field);
  // An edit that is missing from the open window also gives "", just like a closed window.
  return edit != nullptr ? edit->Text() : std::string();
}

}  // namespace

// The zeros in the mask force digits, so 0.5 prints as 0.50, while 1234.5 prints as 1,234.50.
std::string PriceLabelText(double price) { return "ราคา  " + text::FormatFloat("###,###,##0.00", price); }

TPriceLabelSheet::TPriceLabelSheet(vcl::TComponent* owner, std::string_view reportName, const TLabelDesign& design)
    : TSheetWindow(owner, reportName) {
  Report()->Page().SetPaperSize(report::Letter);
  Report()->Page().SetOrientation(report::poPortrait);
  for (auto margin : {&report::TQRPage::SetTopMargin, &report::TQRPage::SetBottomMargin,
                      &report::TQRPage::SetLeftMargin, &report::TQRPage::SetRightMargin}) {
    (Report()->Page().*margin)(10);
  }
  const double bandWidth = Report()->Page().PrintAreaMm().width;
  // With firstRowTop 23.0 the band is 23 + 214 + 1 = 238 mm high, which still holds the last rule
  // at 21.5 + 214 = 235.5 mm.
  SheetBand()->SetHeight(report::MmToPixels(design.firstRowTop + 10 * kRowPitchMm + 1));

  Title = AddText("QRLabel_Title", {design.columnLefts[0], kTitleTopMm, kTitleWidthMm, kTitleHeightMm},
                  PixelFont("EucrosiaUPC", 19));
  for (int rule = 0; rule < kRules; ++rule) {
    AddRule("QRShape" + std::to_string(rule + 1), 0, design.firstRowTop - kRuleAboveRowMm + rule * kRowPitchMm,
            bandWidth);
  }

  // The bars keep clear of the name above them and of the texts below.
  const double barsTop = std::max(design.symbol.top, kNameHeightMm);
  // A design without a code box has only the price below the bars, so the price's top alone sets
  // the limit.
  const double textsTop = std::min(design.price.top, design.code ? design.code->top : design.price.top);
  const double barsBottom = std::min(design.symbol.Bottom(), textsTop);
  for (int i = 0; i < kLabels; ++i) {
    // Labels run across, then down: i = 4 is column 1, row 1, which on the Code 39 sheet puts its
    // corner at 68.3, 44.4 mm.
    const double left = design.columnLefts[static_cast<std::size_t>(i % 3)];
    const double top = design.firstRowTop + (i / 3) * kRowPitchMm;
    const std::string number = std::to_string(i + 1);
    Names[i] = AddText("Name" + number, {left, top, design.nameWidth, kNameHeightMm},
                       PixelFont("EucrosiaUPC", design.nameFontPixels), vcl::taCenter);
    Symbols[i] = AddSymbol("QrEan" + number,
                           {left + design.symbol.left, top + barsTop, design.symbol.width, barsBottom - barsTop},
                           design.symbology, design.digitsUnderBars);
    Symbols[i]->SetCheckCharacter(design.symbology != barcode::Symbology::Code39);
    Prices[i] = AddText("Price" + number, {left + design.price.left, top + design.price.top, design.price.width,
                                           kTextHeightMm},
                        PixelFont("CordiaUPC", 15), vcl::taRightJustify);
    // Without a code box the Codes entries stay null, which QRBand1BeforePrint tests before it
    // writes to them.
    if (design.code) {
      Codes[i] = AddText("Code" + number, {left + design.code->left, top + design.code->top, design.code->width,
                                           kTextHeightMm},
                         PixelFont("EucrosiaUPC", 15));
    }
  }
  SheetBand()->BeforePrint = [this](bool&) { QRBand1BeforePrint(); };
}

void TPriceLabelSheet::QRBand1BeforePrint() {
  const std::string code = RegisterField("DBEdit6");
  for (report::TQRBarcode* symbol : Symbols) symbol->SetText(code);
  // Converted before the loop, so a failing conversion leaves before any caption is written.
  const double price = data::TextToFloat(RegisterField("DBEdit4"));
  const std::string name = RegisterField("DBEdit7");
  Title->SetCaption(name);
  for (int i = 0; i < kLabels; ++i) {
    Prices[i]->SetCaption(PriceLabelText(price));
    Names[i]->SetCaption(name);
    if (Codes[i] != nullptr) Codes[i]->SetCaption(code);
  }
}

}  // namespace registers
