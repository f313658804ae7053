/*
 * Turns a text or a dataset field into barcode bars and text lines on the page, shifting each from
 * its place in the box to its place on the paper.
 */
#include "platform/report/barcode_element.h"

#include "platform/barcode/barcode_error.h"
#include "platform/barcode/drawing.h"
#include "platform/data/field.h"
#include "platform/report/print_font.h"
#include "platform/report/text_block.h"

namespace report {

std::string TQRBarcode::Value() const {
  if (dataSet_ == nullptr) return text_;
  // A bound dataset without a current record gives an empty value, which Render() takes as nothing
  // to print; text_ is no fallback here.
  if (!dataSet_->Active() || dataSet_->IsEmpty()) return {};
  return dataSet_->FieldByName(dataField_)->AsString();
}

void TQRBarcode::Render(RenderContext& context) {
  // Cleared first, so the error of an earlier print does not outlive a render that succeeds or has
  // no value.
  encodeError_.clear();
  const std::string value = Value();
  if (value.empty()) return;
  barcode::Symbol symbol;
  try {
    symbol = barcode::Encode(value, options_);
  } catch (const barcode::EBarcodeError& error) {
    encodeError_ = error.what();
    context.page.missingCodes.push_back({Name(), value, barcode::SymbologyName(options_.symbology)});
    return;
  }
  const TRectMm box = PaperBox(context);
  const barcode::BarcodeDrawing drawing = barcode::Layout(symbol, box.width, box.height);

  PageBars bars{Name(), box, {}};
  for (const barcode::Bar& bar : drawing.bars) {
    bars.bars.push_back({box.left + bar.x, box.top + bar.y, bar.width, bar.height});
  }
  context.page.bars.push_back(std::move(bars));

  for (const barcode::TextRun& run : drawing.texts) {
    TPrintFont font = PrintFontOf(font_);
    // The run's height in millimetres becomes a size in points: 2.54 mm is a tenth of an inch, so
    // 7.2 points.
    font.size = run.height * kPointsPerInch / kMillimetresPerInch;
    const TextBlock block{Name(), {box.left + run.x, box.top + run.y, run.width, run.height}, font,
                          vcl::taCenter, false};
    PlaceLines(context.page, block, {run.text}, context.measurer);
  }
}

}  // namespace report
