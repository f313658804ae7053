#pragma once
// The elements that print a text, all laid out by the one text rule
// (text_block.h): a font, an alignment, one line unless WordWrap, narrowed
// or cut by TextFit when it is wider than the box, and with AutoStretch a
// wrapped text that grows downwards, its band with it. A box that reaches
// past the printable width of the page ends at its edge.
//  - TQRLabel: a fixed caption that handlers may change.
//  - TQRDBText: a field of any dataset, read from that dataset's current
//    record when the element prints. With a Mask, a number field prints
//    through the number mask and any other field through the text mask;
//    without one, the value prints as stored. A closed or empty dataset
//    prints nothing; a field the dataset lacks raises data::EDatabaseError.
//  - TQRMemo: lines of text that wrap within the box.

#include <string>
#include <vector>

#include "platform/data/dataset.h"
#include "platform/report/printable.h"
#include "platform/report/text_block.h"
#include "platform/vcl/types.h"

namespace report {

class TQRCustomLabel : public TQRPrintable {
 public:
  explicit TQRCustomLabel(vcl::TComponent* owner) : TQRPrintable(owner) {}

  const vcl::TFont& Font() const { return font_; }
  void SetFont(const vcl::TFont& font) { font_ = font; }
  vcl::TAlignment Alignment() const { return alignment_; }
  void SetAlignment(vcl::TAlignment alignment) { alignment_ = alignment; }
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }
  bool AutoStretch() const { return autoStretch_; }
  void SetAutoStretch(bool autoStretch) { autoStretch_ = autoStretch; }
  TTextFit TextFit() const { return textFit_; }
  void SetTextFit(TTextFit fit) { textFit_ = fit; }

  // The text the element prints now.
  virtual std::string PrintText(const RenderContext& context) const = 0;

  double PrintHeightMm(const RenderContext& context) const override;
  void Render(RenderContext& context) override;

 private:
  TextBlock Block(const RenderContext& context) const;

  vcl::TFont font_{"Arial", 10, vcl::clBlack, false, false, false};
  vcl::TAlignment alignment_ = vcl::taLeftJustify;
  bool wordWrap_ = false;
  bool autoStretch_ = false;
  TTextFit textFit_ = tfNarrowFigures;
};

class TQRLabel : public TQRCustomLabel {
 public:
  explicit TQRLabel(vcl::TComponent* owner) : TQRCustomLabel(owner) {}
  std::string ClassName() const override { return "TQRLabel"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

  std::string PrintText(const RenderContext&) const override { return caption_; }

 private:
  std::string caption_;
};

class TQRDBText : public TQRCustomLabel {
 public:
  explicit TQRDBText(vcl::TComponent* owner) : TQRCustomLabel(owner) {}
  std::string ClassName() const override { return "TQRDBText"; }

  data::TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(data::TDataSet* dataSet) { dataSet_ = dataSet; }
  const std::string& DataField() const { return dataField_; }
  void SetDataField(std::string dataField) { dataField_ = std::move(dataField); }
  const std::string& Mask() const { return mask_; }
  void SetMask(std::string mask) { mask_ = std::move(mask); }

  // The field's text as it prints.
  std::string FieldText() const;
  std::string PrintText(const RenderContext&) const override { return FieldText(); }

 private:
  data::TDataSet* dataSet_ = nullptr;
  std::string dataField_;
  std::string mask_;
};

class TQRMemo : public TQRCustomLabel {
 public:
  explicit TQRMemo(vcl::TComponent* owner) : TQRCustomLabel(owner) { SetWordWrap(true); }
  std::string ClassName() const override { return "TQRMemo"; }

  const std::vector<std::string>& Lines() const { return lines_; }
  void SetLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
  void AddLine(std::string line) { lines_.push_back(std::move(line)); }
  void Clear() { lines_.clear(); }

  std::string PrintText(const RenderContext&) const override;

 private:
  std::vector<std::string> lines_;
};

}  // namespace report
