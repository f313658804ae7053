#pragma once
// TPrnChequeLayout: one cheque on a single title band (50.0 x 210.3 mm) that
// prints once, with no data rows: the crossing lines and their words, the
// date in eight boxes (two day, two month, four year digits) or as one text,
// the payee, the marks that strike out the or-bearer words, the amount in
// Thai words and in figures. TPrnChequeUpright and TPrnChequeSideways place the same
// elements for a cheque fed upright or sideways.
//
// Each print the cheque tool hands over what it shows (Fill) and the print
// position of the installation (PlaceOnPaper): the page's top and left
// margins, in millimetres from the paper's top left corner.

#include <array>
#include <string>

#include "platform/data/datetime.h"
#include "platform/report/band.h"
#include "platform/report/quick_rep.h"
#include "platform/report/shape.h"
#include "platform/report/text_elements.h"

namespace trade {

// What the cheque says, as the cheque tool's window holds it.
struct TPrnChequeContent {
  enum Crossing { NoCrossing = 0, TwoLines = 1, AndCo = 2, PayeeOnly = 3 };
  Crossing crossing = NoCrossing;
  bool strikeBearer = false;  // strike out the or-bearer words
  bool strikeHigh = false;    // the bank's form has them high
  bool dateInBoxes = false;   // one character per box, else one text
  data::TDateTime date = 0;
  std::string payee;
  // Plain digits, no separators; a number up to 999,999,999.99.
  std::string amount;
};

// Where one layout puts its elements, in millimetres on the band, and the
// names its design gives them.
struct TPrnChequeDesign {
  struct Place {
    const char* name;
    double left;
    double top;
    double width;
    double height;
  };
  bool sideways;
  Place crossingLines;
  Place crossingText;
  std::array<Place, 8> dateBoxes;
  Place dateText;
  Place payee;
  Place strike;  // at its low place
  double strikeHighTop;
  Place words;
  Place figures;
};

class TPrnChequeLayout : public report::TQuickRep {
 public:
  void PlaceOnPaper(double topMm, double leftMm);
  void Fill(const TPrnChequeContent& cheque);

  report::TQRBand* TitleBand;
  report::TQRShape* CrossingLines;
  report::TQRLabel* CrossingText;
  std::array<report::TQRLabel*, 8> DateBoxes;
  report::TQRLabel* DateText;
  report::TQRLabel* Payee;
  report::TQRLabel* Strike;
  report::TQRLabel* Words;
  report::TQRLabel* Figures;

 protected:
  TPrnChequeLayout(vcl::TComponent* owner, const TPrnChequeDesign& design);

 private:
  report::TQRLabel* AddLabel(const TPrnChequeDesign::Place& place, const vcl::TFont& font,
                             vcl::TAlignment alignment = vcl::taLeftJustify);

  double strikeLowTop_;
  double strikeHighTop_;
};

}  // namespace trade
