#pragma once
// TQRBarcode: a barcode symbol filling the element's box, its quiet zones
// included, with the human-readable text under the bars when asked for. The
// value is the Text, or the field of a dataset's current record when the
// element is bound to one. An empty value prints nothing, and so does a value
// the symbology cannot carry: the report still prints, the page records the
// missing code (the report tells the user which codes it could not print)
// and EncodeError() tells why the symbol is missing.

#include <string>

#include "platform/barcode/symbol.h"
#include "platform/data/dataset.h"
#include "platform/report/printable.h"
#include "platform/vcl/types.h"

namespace report {

class TQRBarcode : public TQRPrintable {
 public:
  explicit TQRBarcode(vcl::TComponent* owner) : TQRPrintable(owner) {}
  std::string ClassName() const override { return "TQRBarcode"; }

  barcode::Symbology Symbology() const { return options_.symbology; }
  void SetSymbology(barcode::Symbology symbology) { options_.symbology = symbology; }
  bool CheckCharacter() const { return options_.checkCharacter; }
  void SetCheckCharacter(bool check) { options_.checkCharacter = check; }
  bool ShowText() const { return options_.showText; }
  void SetShowText(bool show) { options_.showText = show; }
  // The face of the human-readable text; its size follows the box.
  const vcl::TFont& Font() const { return font_; }
  void SetFont(const vcl::TFont& font) { font_ = font; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  data::TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(data::TDataSet* dataSet) { dataSet_ = dataSet; }
  const std::string& DataField() const { return dataField_; }
  void SetDataField(std::string dataField) { dataField_ = std::move(dataField); }

  // The value the symbol carries now, before check characters.
  std::string Value() const;
  // Why the last print drew no symbol ("" when it did or the value was empty).
  const std::string& EncodeError() const { return encodeError_; }

  void Render(RenderContext& context) override;

 private:
  barcode::BarcodeOptions options_;
  vcl::TFont font_{"Arial", 8, vcl::clBlack, false, false, false};
  std::string text_;
  data::TDataSet* dataSet_ = nullptr;
  std::string dataField_;
  std::string encodeError_;
};

}  // namespace report
