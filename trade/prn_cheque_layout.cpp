/*
 * Builds a one-band cheque report from a table of millimetre positions and puts one cheque's
 * contents into it. The constructor sets up the page, creates the title band and then hangs the
 * shape and the labels on it, turning millimetres into pixels on the way. Fill later changes
 * captions, visibility and a few positions of those same elements, while PlaceOnPaper shifts the
 * whole band by changing two page margins. The two touch different settings, so either may be
 * called first.
 */
#include "trade/prn_cheque_layout.h"

#include "common/amount_words.h"
#include "common/thai_date.h"
#include "platform/data/variant.h"
#include "platform/report/units.h"
#include "platform/text/format_mask.h"

namespace trade {

namespace {

constexpr double kBandHeightMm = 50.0;
// The date text stands on the line of the date boxes.
constexpr double kDateTextTopMm = 2.1;
constexpr double kDateTextLeftMm = 134.9;
constexpr double kCrossingPenWidth = 3;
// The characters of "dd/mm/yyyy" that go into the eight boxes.
constexpr std::array<int, 8> kDateBoxCharacters = {0, 1, 3, 4, 6, 7, 8, 9};

vcl::TFont Face(const char* family, int points, bool bold) {
  return {family, points, vcl::clBlack, bold, false, false};
}
// The design's 21 and 19 pixel faces.
const vcl::TFont kLargeFigures = Face("CordiaUPC", 16, true);
const vcl::TFont kFigures = Face("CordiaUPC", 14, true);
const vcl::TFont kText = Face("EucrosiaUPC", 14, false);
const vcl::TFont kCrossingFont = Face("EucrosiaUPC", 16, true);

// NoCrossing and TwoLines both give an empty text. Fill hides the words for these two and tells
// them apart by the crossing lines alone.
const char* CrossingWords(TPrnChequeContent::Crossing crossing) {
  switch (crossing) {
    case TPrnChequeContent::AndCo: return "&CO";
    case TPrnChequeContent::PayeeOnly: return "A/C PAYEE ONLY";
    default: return "";
  }
}

}  // namespace

TPrnChequeLayout::TPrnChequeLayout(vcl::TComponent* owner, const TPrnChequeDesign& design)
    : report::TQuickRep(owner),
      strikeLowTop_(report::MmToPixels(design.strike.top)),
      strikeHighTop_(report::MmToPixels(design.strikeHighTop)) {
  SetUnits(report::MM);
  Page().SetPaperSize(report::Custom);
  if (design.sideways) {
    // The #9 envelope, turned.
    Page().SetWidth(98.4);
    // Width and length describe the sheet before it is turned; landscape then lays the 225.4 mm
    // side along the cheque.
    Page().SetLength(225.4);
    Page().SetOrientation(report::poLandscape);
  } else {
    Page().SetWidth(225.3);
    Page().SetLength(98.6);
    Page().SetOrientation(report::poPortrait);
  }
  // The top and left margins hold until PlaceOnPaper replaces them; the right and bottom ones
  // stay. On the upright page 225.3 - 5.1 - 9.9 leaves 210.3 mm across for the band.
  Page().SetTopMargin(1.3);
  Page().SetLeftMargin(5.1);
  Page().SetRightMargin(9.9);
  Page().SetBottomMargin(9.9);
  SetFirstPageHeader(true);
  SetLastPageFooter(true);
  // No data set feeds this report, so it has to print even when it counts as empty.
  SetPrintIfEmpty(true);

  // The band comes before all other elements, because the shape and AddLabel use it as the place
  // they are created on.
  TitleBand = Create<report::TQRBand>("TitleBand");
  TitleBand->SetBandType(report::rbTitle);
  TitleBand->SetHeight(report::MmToPixels(kBandHeightMm));
  report::PlaceIn(*TitleBand, *this);

  const auto& lines = design.crossingLines;
  CrossingLines = Create<report::TQRShape>(TitleBand, lines.name);
  CrossingLines->SetBounds(report::MmToPixels(lines.left), report::MmToPixels(lines.top),
                           report::MmToPixels(lines.width), report::MmToPixels(lines.height));
  CrossingLines->SetShape(report::qrsTopAndBottom);
  CrossingLines->SetPenWidth(kCrossingPenWidth);
  CrossingText = AddLabel(design.crossingText, kCrossingFont, vcl::taCenter);
  for (std::size_t box = 0; box < DateBoxes.size(); ++box)
    DateBoxes[box] = AddLabel(design.dateBoxes[box], kFigures, vcl::taCenter);
  DateText = AddLabel(design.dateText, kFigures);
  Payee = AddLabel(design.payee, kText);
  // The payee is never cut: a long name is narrowed to its field.
  Payee->SetTextFit(report::tfNarrow);
  Strike = AddLabel(design.strike, kLargeFigures);
  Strike->SetCaption("/  /  /  /  /  / ");
  // Every mark strikes: the marks are narrowed to their box, never cut.
  Strike->SetTextFit(report::tfNarrow);
  Words = AddLabel(design.words, kText);
  Figures = AddLabel(design.figures, kLargeFigures);
}

// Relies on TitleBand being set already. The place is measured from the band's corner, so a change
// of page margins moves the label along with the band.
report::TQRLabel* TPrnChequeLayout::AddLabel(const TPrnChequeDesign::Place& place, const vcl::TFont& font,
                                          vcl::TAlignment alignment) {
  auto* label = Create<report::TQRLabel>(TitleBand, place.name);
  label->SetBounds(report::MmToPixels(place.left), report::MmToPixels(place.top), report::MmToPixels(place.width),
                   report::MmToPixels(place.height));
  label->SetFont(font);
  label->SetAlignment(alignment);
  return label;
}

void TPrnChequeLayout::PlaceOnPaper(double topMm, double leftMm) {
  SetUnits(report::MM);
  Page().SetTopMargin(topMm);
  Page().SetLeftMargin(leftMm);
}

// Visibility is written for both outcomes of each choice, so a layout filled a second time keeps
// nothing of the cheque before.
void TPrnChequeLayout::Fill(const TPrnChequeContent& cheque) {
  CrossingLines->SetVisible(cheque.crossing != TPrnChequeContent::NoCrossing);
  CrossingText->SetCaption(CrossingWords(cheque.crossing));
  CrossingText->SetVisible(cheque.crossing == TPrnChequeContent::AndCo ||
                           cheque.crossing == TPrnChequeContent::PayeeOnly);

  // Only the top differs between the two bank forms; left, width and height stay as the design set
  // them.
  Strike->SetTop(cheque.strikeHigh ? strikeHighTop_ : strikeLowTop_);
  Strike->SetVisible(cheque.strikeBearer);

  const std::string date = DateToThaiText(cheque.date);
  DateText->SetCaption(date);
  DateText->SetTop(report::MmToPixels(kDateTextTopMm));
  DateText->SetLeft(report::MmToPixels(kDateTextLeftMm));
  DateText->SetVisible(!cheque.dateInBoxes);
  for (std::size_t box = 0; box < DateBoxes.size(); ++box) {
    // Characters 2 and 5 are the slashes and are left out: "25/12/2567" fills the boxes with 2, 5,
    // 1, 2, 2, 5, 6, 7. The text needs at least nine characters, since substr throws when its
    // start lies past the end.
    DateBoxes[box]->SetCaption(date.substr(kDateBoxCharacters[box], 1));
    DateBoxes[box]->SetVisible(cheque.dateInBoxes);
  }

  Payee->SetCaption(cheque.payee);
  Words->SetCaption("***" + AmountToThaiWords(cheque.amount) + "***");
  // The stars close the amount on both sides: "1234.5" prints as ***1,234.50***.
  Figures->SetCaption("***" + text::FormatFloat("###,###,##0.00", data::TextToFloat(cheque.amount)) + "***");
}

}  // namespace trade
