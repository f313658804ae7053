/*
 * Draws both sides of a card once in the constructor and fills in the values only when the band is
 * about to print. PreviewCard stores the holder in holder_ and starts the preview; the band's
 * BeforePrint event then leads to QRBand1BeforePrint, which copies holder_ and the shop's global
 * settings into the labels, the photo and the bars. The elements are children of QRBand1, so the
 * band has to exist before AddText or AddFrame is called. Fixed captions are set while drawing and
 * are not touched again.
 */
#include "registers/member_card.h"

#include "common/globals.h"
#include "platform/report/shape.h"
#include "platform/vcl/errors.h"
#include "platform/vcl/picture.h"

namespace registers {

namespace {

// Both names are joined to AppPath without a separator, so the folder keeps its trailing slash and
// AppPath must bring its own.
constexpr char kPhotoFolder[] = "pict_cust/";
constexpr char kPlaceholder[] = "temp.jpg";

void PlaceMm(report::TQRPrintable& element, double left, double top, double width, double height) {
  element.SetBounds(report::MmToPixels(left), report::MmToPixels(top), report::MmToPixels(width),
                    report::MmToPixels(height));
}

}  // namespace

TMemberCard::TMemberCard(vcl::TComponent* owner) : report::TQuickRep(owner) {
  SetUnits(report::MM);
  Page().SetPaperSize(report::A4);
  // No data set is attached here; the values come from holder_, so printing must not depend on
  // there being rows.
  SetPrintIfEmpty(true);
  QRBand1 = Create<report::TQRBand>("QRBand1");
  QRBand1->SetBandType(report::rbDetail);
  // The band must hold the frames, which end at 10.3 + 50.0 = 60.3 mm.
  QRBand1->SetHeight(report::MmToPixels(62));
  PlaceIn(*QRBand1, *this);

  AddFrame("FrontFrame", 10.1, 10.3, 79.9, 50.0);
  // The shop's name keeps clear of the frame's sides, however long it is.
  FrontTitle = AddText("FrontTitle", 11.6, 11.4, 76.5, 16, true, vcl::taCenter);
  AddText("NumberCaption", 13.0, 27.5, 10, 14, false, vcl::taLeftJustify, "เลขที่");
  Number = AddText("Number", 23.0, 27.5, 44, 14, false);
  AddText("NameCaption", 12.7, 35.2, 6.4, 14, false, vcl::taLeftJustify, "ชื่อ");
  Name = AddText("Name", 19.1, 35.2, 48, 14, false);
  AddText("IdCardCaption", 12.7, 42.3, 32, 14, false, vcl::taLeftJustify, "เลขประจำตัวประชาชน");
  IdCard = AddText("IdCard", 45.0, 42.3, 44, 14, false);
  Photo = Create<report::TQRImage>(QRBand1, "Photo");
  PlaceMm(*Photo, 68.3, 19.8, 16.1, 22.2);
  Photo->SetStretch(true);
  AddFrame("IssueFrame", 11.6, 50.5, 37.0, 7.7);
  AddText("IssueCaption", 13.0, 51.6, 14, 12, false, vcl::taLeftJustify, "วันออกบัตร");
  Issued = AddText("Issued", 27.3, 51.6, 21, 12, false);
  AddFrame("ExpiryFrame", 49.5, 50.5, 38.9, 7.7);
  AddText("ExpiryCaption", 50.5, 51.6, 16.5, 12, false, vcl::taLeftJustify, "บัตรหมดอายุ");
  Expires = AddText("Expires", 67.2, 51.6, 21, 12, false);

  // The front frame ends at 10.1 + 79.9 = 90.0 mm, so the two sides share this edge. Moving one
  // frame means moving the other and everything inside it.
  AddFrame("BackFrame", 90.0, 10.3, 79.9, 50.0);
  BackTitle = AddText("BackTitle", 91.5, 11.4, 76.5, 16, true, vcl::taCenter);
  // Each line has the same left edge and width as its caption below (101.1 and 136.8, 21.4 wide),
  // so the two must be moved together.
  for (auto [rule, left] : {std::pair{"ApproverLine", 101.1}, std::pair{"HolderLine", 136.8}}) {
    auto* line = Create<report::TQRShape>(QRBand1, rule);
    line->SetShape(report::qrsHorLine);
    PlaceMm(*line, left, 31.8, 21.4, 1.0);
  }
  AddText("ApproverCaption", 101.1, 34.9, 21.4, 10, true, vcl::taCenter, "ผู้อนุมัติ");
  AddText("HolderCaption", 136.8, 34.9, 21.4, 10, true, vcl::taCenter, "เจ้าของบัตร");
  AddText("Notice", 91.3, 41.8, 77.3, 10, true, vcl::taCenter, "โปรดนำบัตรนี้มาแสดงทุกครั้งที่ใช้งาน");
  NumberBars = Create<report::TQRBarcode>(QRBand1, "NumberBars");
  PlaceMm(*NumberBars, 93.4, 49.7, 72.8, 8.7);
  NumberBars->SetSymbology(barcode::Symbology::Code39);
  // The bars then carry just the member's number, with nothing appended.
  NumberBars->SetCheckCharacter(false);
  NumberBars->SetShowText(false);

  QRBand1->BeforePrint = [this](bool&) { QRBand1BeforePrint(); };
}

report::TQRLabel* TMemberCard::AddText(const char* name, double left, double top, double width, int points, bool bold,
                                       vcl::TAlignment alignment, const char* caption) {
  auto* text = Create<report::TQRLabel>(QRBand1, name);
  // The height follows the font size: 16 points give 7.2 mm, a little more than the 5.6 mm that 16
  // points measure.
  PlaceMm(*text, left, top, width, points * 0.45);
  text->SetFont({"EucrosiaUPC", points, vcl::clBlack, bold, false, false});
  text->SetAlignment(alignment);
  text->SetCaption(caption);
  return text;
}

void TMemberCard::AddFrame(const char* name, double left, double top, double width, double height) {
  auto* frame = Create<report::TQRShape>(QRBand1, name);
  frame->SetShape(report::qrsRectangle);
  PlaceMm(*frame, left, top, width, height);
}

// The holder is copied because the band reads it later, during the preview, so the assignment has
// to come before Preview.
void TMemberCard::PreviewCard(const TCardHolder& holder) {
  holder_ = holder;
  Preview();
}

void TMemberCard::QRBand1BeforePrint() {
  FrontTitle->SetCaption(OfficeName);
  BackTitle->SetCaption(OfficeName);
  const std::string folder = AppPath + kPhotoFolder;
  // A photo that fails to load gives false, and the placeholder is then loaded from the same
  // folder.
  if (!Photo->LoadFromFile(folder + holder_.photoFile)) Photo->SetBitmap(vcl::LoadBitmapFile(folder + kPlaceholder));
  // The bars and the printed number take the same code, so they cannot differ.
  NumberBars->SetText(holder_.code);
  Number->SetCaption(holder_.code);
  Name->SetCaption(holder_.name);
  IdCard->SetCaption(holder_.idCard);
  Issued->SetCaption(holder_.issued);
  Expires->SetCaption(holder_.expires);
}

}  // namespace registers
