/*
 * Prints a sale as a half-letter requisition with one row for a line. The constructor places the
 * elements and sorts them into groups; PrepareReport opens the document, picks the title and name
 * caption from kind and paper, switches the groups by LINE1 and by paper, and then writes the
 * office and customer texts; PrepareLine joins the product name and second attribute into one
 * label. The paper 0 step comes after the LINE1 step so that its hiding prevails.
 */
#include "trade_print/f_prn_store9s.h"

#include "common/globals.h"
#include "platform/text/utf8.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

TfPrnSTORE9s::TfPrnSTORE9s(vcl::TComponent* owner) : TSalesReport(owner) {
  Page().SetPaperSize(report::Custom);
  // Half letter in millimetres: 8.5 in x 25.4 = 215.9 wide and 5.5 in x 25.4 = 139.7 long. The
  // right margin of 5.08 is 0.2 in.
  Page().SetWidth(215.9);
  Page().SetLength(139.7);
  Page().SetRightMargin(5.08);
  PageHeader->SetHeight(161);
  QRBand2->SetHeight(20);
  PageFooter->SetHeight(89);

  report::TQRBand* band = PageHeader;
  const vcl::TFont caption = Eucrosia(12, true);
  const vcl::TFont value = Cordia(12);
  AddLogo(band, 8, 4, 44);
  OfficeName = AddLabel(band, "OfficeName", "", kOfficeWithLogo, 0, 430, Eucrosia(14, true));
  OfficeAddress = AddLabel(band, "OfficeAddress", "", kOfficeWithLogo, 22, 430, Eucrosia(12));
  OfficeContact = AddLabel(band, "OfficeContact", "", kOfficeWithLogo, 40, 430, Eucrosia(12));
  // Starts at the edge used without a logo, and the loop that moves the other office labels leaves
  // it out.
  OfficeTaxId = AddLabel(band, "OfficeTaxId", "", kOfficeWithoutLogo, 58, 480, Eucrosia(12));
  officeBlock_ = {OfficeName, OfficeAddress, OfficeContact, OfficeTaxId};
  vcl::TFont titleFont = Eucrosia(14, true);
  titleFont.italic = true;
  Title = AddLabel(band, "Title", "", 500, 0, 265, titleFont, vcl::taRightJustify);
  captions_ = {
      AddCaption(band, "NumberCaption", "เลขที่", "No.", 500, 22, 60, caption),
      AddCaption(band, "DateCaption", "วันที่", "Date", 500, 40, 60, caption),
  };
  DocumentNumber = AddLabel(band, "DocumentNumber", "", 565, 22, 200, value);
  DocumentDate = AddField(band, "DocumentDate", Query1, "INV_DATE", 565, 40, 200, value);

  rules_.push_back(AddShape(band, "OfficeRule", report::qrsHorLine, 0, 79, kBandWidth, 1));
  NameCaption = AddCaption(band, "NameCaption", "ผู้เบิก", "Name", 6, 84, 100, caption);
  // Kept as a member as well as in the group, since its text depends on the kind while its
  // visibility follows the other captions.
  captions_.push_back(NameCaption);
  captions_.push_back(AddCaption(band, "AddressCaption", "สังกัด", "Address", 6, 104, 100, caption));
  AddField(band, "CustomerName", Query1, "CUST_NAME", 110, 84, 650, value);
  CustomerLine = AddLabel(band, "CustomerLine", "", 110, 104, 650, value);
  rules_.push_back(AddShape(band, "HeadingTopRule", report::qrsHorLine, 0, 135, kBandWidth, 1));
  for (auto* heading : {AddCaption(band, "FirstColumnHeading", "รหัส", "Code", 4, 137, 116, caption, vcl::taCenter),
                        AddCaption(band, "NameHeading", "รายการ", "Description", 122, 137, 440, caption, vcl::taCenter),
                        AddCaption(band, "QtyHeading", "จำนวน", "Qty", 566, 137, 100, caption, vcl::taCenter),
                        AddCaption(band, "UnitHeading", "หน่วย", "Unit", 670, 137, 90, caption, vcl::taCenter)}) {
    captions_.push_back(heading);
  }
  rules_.push_back(AddShape(band, "HeadingBottomRule", report::qrsHorLine, 0, 159, kBandWidth, 1));

  AddField(QRBand2, "LineCode", Query2, "PRO_NO", 4, 0, 116, value, {}, vcl::taCenter);
  LineDescription = AddLabel(QRBand2, "LineDescription", "", 122, 0, 440, value);
  AddField(QRBand2, "LineQty", Query2, "PRO_QTY", 566, 0, 100, value, kLineAmountMask, vcl::taCenter);
  AddField(QRBand2, "LineUnit", Query2, "PRO_UNIT", 670, 0, 90, value, {}, vcl::taCenter);

  rules_.push_back(AddShape(PageFooter, "FooterRule", report::qrsHorLine, 0, 0, kBandWidth, 1));
  for (const auto& [name, thai, english, left] :
       {std::tuple{"LeftSignature", "เจ้าหน้าที่", "Officer", 60.0},
        std::tuple{"RightSignature", "ผู้เบิก", "Predecessor", 400.0}}) {
    signatures_.push_back(
        AddCaption(PageFooter, name, thai, english, left, 40, 120, caption, vcl::taRightJustify));
    // The caption is right-justified in a width of 120, so the line starts 5 after it: for left 60
    // the caption ends at 180 and the line runs from 185 to 365; for left 400 the line runs from
    // 525 to 705.
    auto* line = AddShape(PageFooter, std::string(name) + "Line", report::qrsHorLine, left + 125, 58, 180, 1);
    line->SetPenStyle(report::psDot);
    // The dotted lines go with the rules and the captions into signatures_, so LINE1 "0" hides the
    // lines but keeps the names.
    rules_.push_back(line);
  }
}

void TfPrnSTORE9s::PrepareReport() {
  StartPreparation(PrintDocKind, PrintPaper);
  OpenDocument(PrintDocNo);
  const bool withLogo = LoadLogo(Office("LINE4") != "0");
  SetMargins(kHalfLetterTopAndBottomMarginMm);
  DocumentNumber->SetCaption(PrintedNumber(PrintDocNo));

  // Titles and the name caption by kind and paper.
  Title->SetCaption("");
  const bool kindOneDelivery = Kind() == 1 && Paper() == 1;
  const bool requisition = (Kind() == 1 && Paper() == 2) || (Kind() == 2 && (Paper() == 1 || Paper() == 2));
  // Kind 2 on paper 0 enters for the name caption alone; its title stays empty. Other
  // combinations, such as kind 1 on paper 0, skip the block and keep the empty title.
  if (kindOneDelivery || requisition || (Kind() == 2 && Paper() == 0)) {
    if (English()) {
      Title->SetCaption(Paper() == 0 ? "" : "REQUISITION");
    } else if (Paper() != 0) {
      Title->SetCaption(kindOneDelivery ? "ใบส่งของชั่วคราว" : "ใบเบิกสินค้า");
    }
    NameCaption->SetCaption(English() ? "Name" : (requisition ? "ผู้เบิก" : "ชื่อลูกค้า"));
  }

  const std::string line1 = Office("LINE1");
  if (line1 == "0" || line1 == "1") {
    Show(rules_, line1 == "1");
    Show(captions_, line1 == "1");
    Show(signatures_, true);
    Show(officeBlock_, true);
    Title->SetVisible(true);
  }
  if (Paper() == 0) {
    Show(rules_, false);
    Show(captions_, false);
    Show(signatures_, false);
    Title->SetVisible(false);
    Show(officeBlock_, true);
  }

  OfficeName->SetCaption(Office("OF_NAME"));
  OfficeAddress->SetCaption(OfficeAddressText());
  OfficeContact->SetCaption(OfficeContactText("Tel. "));
  const std::string taxId = Office("OF_TAXID");
  OfficeTaxId->SetCaption(taxId.empty() ? std::string() : (English() ? "Tax Id.  " : "เลขประจำตัวผู้เสียภาษี  ") + taxId);
  const double left = withLogo ? kOfficeWithLogo : kOfficeWithoutLogo;
  for (report::TQRLabel* label : {OfficeName, OfficeAddress, OfficeContact}) label->SetLeft(left);
  std::string line = text::Trim(Customer("CUST_ADD1"));
  // PrefixedWhenSet adds the blank together with the value, so an unset column leaves no double
  // blank: "12 Road", "", "District", "10000" gives "12 Road District 10000". The last trim
  // removes the leading blank left when the first line is empty.
  for (const char* column : {"CUST_ADD2", "CUST_ADD4", "CUST_ZIP"}) line += PrefixedWhenSet(" ", Customer(column));
  CustomerLine->SetCaption(text::Trim(line));
  DocumentDate->SetVisible(Office("HIDE_DATE") != "0");
}

void TfPrnSTORE9s::PrepareLine() { LineDescription->SetCaption(LineText("PRO_NAME") + " " + LineText("ATTRIB2")); }

}  // namespace trade_print
