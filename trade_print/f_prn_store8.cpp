/*
 * Prints a sale as a Letter-size requisition. The constructor places labels, bound fields and
 * shapes on three bands; PrepareReport then loads the document, writes the captions that depend on
 * it and switches groups of elements on or off; PrepareLine sizes the detail band for a line. The
 * four vectors hold pointers to elements placed in the constructor, so that visibility is switched
 * by group. Later visibility steps override earlier ones, so their order in PrepareReport matters.
 */
#include "trade_print/f_prn_store8.h"

#include "common/globals.h"
#include "trade_print/layout_constants.h"

namespace trade_print {

namespace {

// Detail heights that match the tops of the rows placed in the constructor: the attribute fields
// start at 21 and 42. A height of 20 ends before the first of them, and 64 leaves 22 for the one
// at 42. If those fields move, these heights must follow.
constexpr double kOneRowDetail = 20;
constexpr double kThreeRowDetail = 64;

}  // namespace

TfPrnSTORE8::TfPrnSTORE8(vcl::TComponent* owner) : TSalesReport(owner) {
  Page().SetPaperSize(report::Letter);
  Page().SetRightMargin(kRightMarginMm);
  PageHeader->SetHeight(344);
  QRBand2->SetHeight(65);
  PageFooter->SetHeight(241);

  report::TQRBand* band = PageHeader;
  const vcl::TFont caption = Eucrosia(14, true);
  const vcl::TFont value = Eucrosia(12);
  AddLogo(band, 13, 17, 60);
  Title = AddCaption(band, "Title", "ใบเบิกสินค้า", "REQUISITION", 223, 4, 313, Eucrosia(18, true), vcl::taCenter);
  OfficeName = AddLabel(band, "OfficeName", "", kOfficeNameWithLogo, 58, 669, Eucrosia(18));
  OfficeAddress = AddLabel(band, "OfficeAddress", "", kOfficeNameWithLogo, 88, 669, value);
  OfficeContact = AddLabel(band, "OfficeContact", "", kOfficeNameWithLogo, 108, 669, value);
  OfficeTaxId = AddLabel(band, "OfficeTaxId", "", kOfficeNameWithLogo, 128, 669, value);
  titleAndOffice_ = {Title, OfficeName, OfficeAddress, OfficeContact, OfficeTaxId};

  frames_.push_back(AddShape(band, "PartyBox", report::qrsRectangle, 0, 152, kBandWidth, 124));
  frames_.push_back(AddShape(band, "PartyDivider", report::qrsVertLine, 506, 152, 1, 124));
  // Rows are 20 apart: row(0) is 154 and row(4) is 234, inside the box that spans 152 to 276. Row
  // 3 has no caption because it holds the second address line.
  const auto row = [](int index) { return 154.0 + index * 20; };
  captions_ = {
      AddCaption(band, "CustomerCodeCaption", "รหัสลูกค้า", "Cust No", 6, row(0), 130, caption),
      AddCaption(band, "CustomerNameCaption", "ชื่อลูกค้า", "Name", 6, row(1), 130, caption),
      AddCaption(band, "AddressCaption", "ที่อยู่", "Address", 6, row(2), 130, caption),
      AddCaption(band, "ReferenceCaption", "อ้างถึง", "Ref.", 6, row(4), 130, caption),
      AddCaption(band, "DateCaption", "วันที่", "Date", 512, row(0), 110, caption),
      AddCaption(band, "NumberCaption", "เลขที่", "No.", 512, row(1), 110, caption),
      AddCaption(band, "SaleCaption", "พนักงานขาย", "Sale", 512, row(2), 110, caption),
  };
  AddField(band, "CustomerCode", Query1, "CUST_NO", 140, row(0), 362, value);
  AddField(band, "CustomerName", Query1, "CUST_NAME", 140, row(1), 362, value);
  CustomerAddress1 = AddLabel(band, "CustomerAddress1", "", 140, row(2), 362, value);
  CustomerAddress2 = AddLabel(band, "CustomerAddress2", "", 140, row(3), 362, value);
  AddField(band, "Reference", Query1, "REF_ORDER", 140, row(4), 362, value);
  DocumentDate = AddField(band, "DocumentDate", Query1, "INV_DATE", 626, row(0), 135, value);
  DocumentNumber = AddLabel(band, "DocumentNumber", "", 626, row(1), 135, value);
  AddField(band, "SaleNo", Query1, "SALE_NO", 626, row(2), 135, value);

  frames_.push_back(AddShape(band, "HeadingBox", report::qrsRectangle, 0, 294, kBandWidth, 47));
  for (auto* heading : {AddCaption(band, "FirstColumnHeading", "รหัสสินค้า", "Code", 4, 306, 116, caption, vcl::taCenter),
                        AddCaption(band, "NameHeading", "รายการ", "Description", 122, 306, 440, caption, vcl::taCenter),
                        AddCaption(band, "QtyHeading", "จำนวน", "Qty", 566, 306, 100, caption, vcl::taCenter),
                        AddCaption(band, "UnitHeading", "หน่วย", "Unit", 670, 306, 90, caption, vcl::taCenter)}) {
    // Appended after captions_ was assigned above; the other way round the assignment would drop
    // the headings from the group.
    captions_.push_back(heading);
  }

  AddField(QRBand2, "LineCode", Query2, "PRO_NO", 4, 0, 116, value, {}, vcl::taCenter);
  AddField(QRBand2, "LineName", Query2, "PRO_NAME", 122, 0, 440, value);
  LineAttrib = AddField(QRBand2, "LineAttrib", Query2, "ATTRIB", 122, 21, 440, value);
  LineAttrib2 = AddField(QRBand2, "LineAttrib2", Query2, "ATTRIB2", 122, 42, 440, value);
  AddField(QRBand2, "LineQty", Query2, "PRO_QTY", 566, 0, 100, value, kLineAmountMask, vcl::taCenter);
  AddField(QRBand2, "LineUnit", Query2, "PRO_UNIT", 670, 0, 90, value, {}, vcl::taCenter);

  frames_.push_back(AddShape(PageFooter, "FooterRule", report::qrsHorLine, 0, 0, kBandWidth, 1));
  AddCaption(PageFooter, "Statement", "** ได้รับสินค้าตามรายการข้างบนนี้แล้ว",
             "** Received above goods in good order and condition", 6, 4, 600, Eucrosia(12, true));
  // Of the four signature places only the second and the fourth are used.
  for (const auto& [name, thai, english, left] :
       {std::tuple{"OfficerSignature", "เจ้าหน้าที่", "Officer", 210.0},
        std::tuple{"RequesterSignature", "ผู้เบิก", "Predecessor", 599.0}}) {
    auto* line = AddShape(PageFooter, std::string(name) + "Line", report::qrsHorLine, left, 180, 160, 1);
    line->SetPenStyle(report::psDot);
    signatureRules_.push_back(line);
    AddCaption(PageFooter, name, thai, english, left, 186, 160, Eucrosia(12, true), vcl::taCenter);
  }
}

void TfPrnSTORE8::PrepareReport() {
  StartPreparation(PrintDocKind, PrintPaper);
  // The office, customer and header values read below come from the document opened here.
  OpenDocument(PrintDocNo);
  OfficeName->SetLeft(LoadLogo(Office("LINE4") != "0") ? kOfficeNameWithLogo : kOfficeNameWithoutLogo);
  SetMargins(kTopAndBottomMarginMm);
  DocumentNumber->SetCaption(PrintedNumber(PrintDocNo));

  const std::string line1 = Office("LINE1");
  // LINE1 "0" hides boxes, captions and signature lines, "1" shows boxes and captions, and another
  // value changes no visibility here.
  if (line1 == "0" || line1 == "1") {
    Show(frames_, line1 == "1");
    Show(captions_, line1 == "1");
    if (line1 == "0") Show(signatureRules_, false);
    Show(titleAndOffice_, true);
  }
  // Must follow the LINE1 step: with LINE1 "1" the frames and captions have just been shown, and
  // paper 0 takes them away again. The office lines stay.
  if (Paper() == 0) {
    Show(frames_, false);
    Show(captions_, false);
    Show(signatureRules_, false);
    Title->SetVisible(false);
  }

  OfficeName->SetCaption(Office("OF_NAME"));
  OfficeAddress->SetCaption(OfficeAddressText());
  OfficeContact->SetCaption(OfficeContactText(" Tel. "));
  const std::string taxId = Office("OF_TAXID");
  // Without a tax id the label is emptied, so the prefix does not print alone.
  OfficeTaxId->SetCaption(taxId.empty() ? std::string() : (English() ? "Tax Id.  " : "เลขประจำตัวผู้เสียภาษี  ") + taxId);
  CustomerAddress1->SetCaption(CustomerAddressLine1());
  CustomerAddress2->SetCaption(CustomerAddressLine2());
  DocumentDate->SetVisible(Office("HIDE_DATE") != "0");
}

void TfPrnSTORE8::PrepareLine() {
  const bool attributes = !LineText("ATTRIB2").empty();
  // ATTRIB2 decides for both attribute rows, so height and visibility change together: a set value
  // gives 64 with both fields shown, an empty one gives 20 with both hidden. Both are set anew for
  // a line, as the band and its fields are reused from line to line.
  QRBand2->SetHeight(attributes ? kThreeRowDetail : kOneRowDetail);
  Show({LineAttrib, LineAttrib2}, attributes);
}

}  // namespace trade_print
