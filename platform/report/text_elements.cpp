/*
 * Turns captions, dataset fields and memos into lines on a page. The height query and the drawing
 * build the same block and break the same text, so both must see the same text and measurer for
 * the reserved height to match what is drawn. A subclass supplies its text through PrintText.
 */
#include "platform/report/text_elements.h"

#include <algorithm>

#include "platform/data/field.h"
#include "platform/report/print_font.h"
#include "platform/text/format_mask.h"

namespace report {

TextBlock TQRCustomLabel::Block(const RenderContext& context) const {
  TRectMm box = PaperBox(context);
  // With left 150, width 80 and areaRight 200 the width becomes 50; a box that starts beyond the
  // edge gets 0 instead of a negative width.
  box.width = std::max(0.0, std::min(box.Right(), context.areaRight) - box.left);
  return {Name(), box, PrintFontOf(font_), alignment_, wordWrap_, textFit_};
}

double TQRCustomLabel::PrintHeightMm(const RenderContext& context) const {
  if (!autoStretch_ || !wordWrap_) return BoundsMm().height;
  const TextBlock block = Block(context);
  const auto lines = BlockLines(block, PrintText(context), context.measurer);
  return std::max(BoundsMm().height, LinesHeightMm(block, lines.size(), context.measurer));
}

void TQRCustomLabel::Render(RenderContext& context) {
  TextBlock block = Block(context);
  const auto lines = BlockLines(block, PrintText(context), context.measurer);
  if (autoStretch_ && wordWrap_) {
    // Without this growth PlaceLines would drop the further lines that end below the designed box.
    block.box.height = std::max(block.box.height, LinesHeightMm(block, lines.size(), context.measurer));
  }
  PlaceLines(context.page, block, lines, context.measurer);
}

std::string TQRDBText::FieldText() const {
  if (dataSet_ == nullptr || !dataSet_->Active() || dataSet_->IsEmpty()) return {};
  const data::TField* field = dataSet_->FieldByName(dataField_);
  // Null is settled before the mask, so a mask is never applied to a missing value.
  if (field->IsNull()) return {};
  if (mask_.empty()) return field->AsString();
  const auto type = field->DataType();
  if (data::IsFloatFieldType(type) || data::IsIntegerFieldType(type)) {
    return text::FormatFloat(mask_, field->AsFloat());
  }
  return text::FormatMaskText(mask_, field->AsString());
}

std::string TQRMemo::PrintText(const RenderContext&) const {
  std::string joined;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // The break goes between entries, so a blank entry in the middle keeps its own empty line.
    if (i > 0) joined += '\n';
    joined += lines_[i];
  }
  return joined;
}

}  // namespace report
