#pragma once
// TLabel_drug: the dialog that prints the medicine labels (A12 sheet) of the
// product shown in the product register. The user ticks which of the twelve
// labels to print (two columns of six, as on the sheet; the selection group
// ticks none, the top half, the bottom half or all), picks the directions
// level and the sheet's top and left margins in millimetres, and prints: the
// dialog hands its choices over (LabelProductCode, LabelUsageLevel,
// LabelTopMargin, LabelLeftMargin, LabelPositionFlags) and opens the sheet
// (Tbarcode_a12) in its preview. A margin that is not a number stops the
// print with the conversion error. "กลับ" closes the dialog.

#include <array>
#include <string>

#include "platform/vcl/buttons.h"
#include "platform/vcl/containers.h"
#include "platform/vcl/edits.h"
#include "platform/vcl/form.h"
#include "platform/vcl/label.h"
#include "platform/vcl/lists.h"

class TLabel_drug : public vcl::TForm {
 public:
  static constexpr int kLabels = 12;

  explicit TLabel_drug(vcl::TComponent* owner);

  vcl::TLabel* Label1;              // the title
  vcl::TRadioGroup* RadioGroup1;    // none, top half, bottom half, all
  vcl::TRadioGroup* RadioGroup2;    // directions level
  vcl::TGroupBox* GroupBox1;        // printer settings
  vcl::TLabel* Label2;
  vcl::TEdit* Edit1;                // top margin
  vcl::TLabel* Label3;
  vcl::TEdit* Edit2;                // left margin
  std::array<vcl::TCheckBox*, kLabels> Positions{};
  std::array<vcl::TEdit*, kLabels> PositionCodes{};
  vcl::TButton* Button23;           // print
  vcl::TButton* Button24;           // back

  void FormCreate();
  void FormClose(vcl::TCloseAction& action);
  void RadioGroup1Click();
  void Button23Click();
  void Button24Click();

 private:
  std::string productCode_;
};
