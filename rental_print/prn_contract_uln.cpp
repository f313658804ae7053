/*
 * Lays out a rental contract with a fixed lessor and fills in the lessee, the place of use and the
 * name under the signature. The constructor stacks rule, parties and clauses at fixed tops and
 * puts the signatures in the footer band, leaving the changing labels empty. FillContract writes
 * the customer's address and the office block, BeforeHeader places the office address and writes
 * the place of use, and BeforeFooter writes the lessee's signature name. The last two both ask
 * HasRepresentative, so contract text and signature agree on whether someone acts for the
 * customer.
 */
#include "rental_print/prn_contract_uln.h"

#include <initializer_list>
#include <utility>

#include "platform/text/utf8.h"

namespace rental_print {

namespace {

// The lessor as the installation writes it into its contracts.
constexpr char kLessorShortName[] = "หจก. ยู แอล เอ็น";
constexpr char kLessorLegalName[] = "ห้างหุ้นส่วนจำกัด ยู แอล เอ็น";
// Address and province are separate because the sentence breaks between them: the address ends one
// printed line and the province begins the next.
constexpr char kLessorAddress[] = "88/8 หมู่ 8 ถนนกาญจนาภิเษก ตำบลบางม่วง อำเภอบางใหญ่";
constexpr char kLessorProvince[] = "จังหวัดนนทบุรี";
constexpr char kLessorSignatory[] = "( หุ้นส่วนผู้จัดการ )";

// The clauses after the place of use, one printed line each.
const std::vector<TClauseLine> kClauses = {
     {"และทั้งสองฝ่ายตกลงให้ถือเป็นส่วนหนึ่งของสัญญานี้ด้วย"},
     {"ข้อ 2. ผู้ให้เช่าตกลงชำระค่าเช่า เงินประกันความเสียหาย และประกันการชำระค่าเช่าตามสัญญานี้ ผู้เช่าตกลงให้ถือเอาเงินประกัน"},
     {"ที่ผู้เช่ามอบให้ไว้แก่ผู้ให้เช่า เพื่อประกันความเสียหายและประกันการชำระค่าเช่าตามสัญญานี้ด้วย"},
     {"ข้อ 3. ผู้เช่าตกลงสัญญาดังนี้"},
     {"ข้อ 3.1 ผู้เช่าจะใช้ทรัพย์สินที่เช่าตามวัตถุประสงค์ที่แจ้งไว้ในหนังสือสัญญาเช่า", false},
     {"ข้อ 3.2 ผู้เช่าจะดูแลและรักษาทรัพย์สินที่เช่ามิให้ชำรุด สูญหาย ไม่ทำการดัดแปลง (เชื่อม อ๊อก) ต่อเติม หรือกระทำการ", false},
     {"ใด ๆ ต่อทรัพย์สินที่ให้เช่าให้เสียหายหรือผิดไปจากสภาพเดิมไม่ว่าทั้งหมดหรือบางส่วน"},
     {"ข้อ 3.3 ผู้เช่ายอมให้ผู้ให้เช่าหรือตัวแทนเข้าตรวจดูทรัพย์สินได้ทุกเวลา ภายหลังที่ผู้ให้เช่าได้แจ้งความประสงค์ให้ผู้เช่าทราบแล้ว", false},
     {"ข้อ 3.4 ผู้เช่าไม่มีสิทธินำทรัพย์สินที่เช่าออกให้ผู้อื่นเช่าช่วง หรือทำนิติกรรมใด ๆ กับผู้อื่นในอันที่จะเป็นผลก่อให้เกิดความผูกพันในทรัพย์สินที่เช่า ", false},
     {"ข้อ 3.5 ผู้เช่าต้องนำทรัพย์สินที่เช่าส่งคืนผู้ให้เช่าตามกำหนดไว้ในรายการแนบท้ายหนังสือสัญญาฉบับนี้ หากไม่สามารถ", false},
     {"ส่งทรัพย์สินคืนแก่ผู้ให้เช่าได้ตามกำหนดไม่ว่าด้วยสาเหตุใดๆ ให้ผู้เช่าแจ้งผู้ให้เช่าทราบ และนำเงิน"},
     {"ค่าเช่ามาชำระแก่ผู้ให้เช่าตามระยะเวลาที่ทรัพย์สินอยู่กับผู้เช่า"},
     {"ข้อ 4. เมื่อผู้เช่ากระทำผิดสัญญาข้อหนึ่งข้อใด หรือทำให้ผู้ให้เช่าต้องได้รับความเสียหายด้วยประการใด ๆ ผู้ให้เช่ามีสิทธิบอก"},
     {"เลิกสัญญา และถือว่าสัญญาฉบับนี้เป็นอันสิ้นสุดลง และผู้ให้เช่ามีสิทธินำทรัพย์สินที่เช่ากลับคืนได้ทันทีโดยไม่ต้องแจ้งให้ผู้เช่าทราบล่วงหน้า ", false},
     {"และผู้เช่ายอมชดใช้ ค่าเสียหาย ค่าฤชาธรรมเนียมกับค่าทนายความ ตลอดจนค่าพาหนะขนส่ง ค่าใช่จ่ายในการติดต่อทวงถาม จนครบถ้วน และ"},
     {"ผู้เช่าตกลงให้ผู้ให้เช่าหักเงินประกันเพื่อชดเชยความเสียหายได้ในจำนวนเท่าที่ผู้ให้เช่าเสียหายตามเงื่อนไขที่ได้ตกลงกันไว้ก่อนแล้ว และถ้า"},
     {"หากเงินประกันเหลืออยู่อีกเท่าใด ผู้ให้เช่าจะคืนให้ผู้เช่าทันที แต่หากจำนวนความเสียหายของผู้ให้เช่ามากกว่าจำนวนเงินที่วางประกันไว้"},
     {"ผู้เช่าตกลงยอมรับผิดชอบชดใช้ให้จนเต็มจำนวน"},
     {"ข้อ 5.ผู้เช่าได้ตรวจดูทรัพย์สินที่เช่าแล้วเห็นว่าทุกสิ่งอยู่ในสภาพเรียบร้อยใช้การได้อย่างสมบูรณ์ จึงตกลงเช่าและพร้อมที่จะ"},
     {"ปฏิบัติตามข้อตกลงทั้งสิ้น"},
     {"ในวันทำสัญญานี้ ผู้ให้เช่าได้ส่งมอบทรัพย์สินที่เช่าให้แก่ผู้เช่าแล้ว และผู้เช่าได้ตรวจดูทรัพย์สินที่เช่าแล้วเห็นว่าถูกต้องครบถ้วน"},
     {"ตรงตามเจตนาแห่งตนทุกประการ และทั้งสองฝ่ายเข้าใจข้อความแห่งสัญญานี้ทั้งหมดแล้ว จึงลงลายมือชื่อไว้เป็นสำคัญต่อหน้าพยาน และ"},
     {"ต่างฝ่ายต่างถือไว้ฝ่ายละฉบับ", false},
};

constexpr double kLineHeight = 21;
// Full text width: from left edge 4 the lines end at 764, and where several labels share a line
// the last one is sized to end there too.
constexpr double kWidth = 760;
constexpr double kOfficeLeft = 4;
constexpr double kLogoSize = 60;
// A long office address stops this far right of the logo.
constexpr double kLogoSpace = 6;

}  // namespace

TPrnContractUln::TPrnContractUln(vcl::TComponent* owner) : TContractLayout(owner, 218, 2.4, 47) {
  AddOfficeElements({0, 0, kLogoSize, kLogoSize}, 0, kWidth);
  // These are starting places; BeforeHeader sets the left edge and width of the address again,
  // depending on whether the logo shows.
  SetOfficePlacement({kOfficeLeft, kOfficeLeft, kOfficeLeft, kOfficeLeft});
  // The office prints its address where the design puts it, right-aligned,
  // and its tax number; never its name or telephone line.
  OfficeAddress->SetAlignment(vcl::taRightJustify);
  OfficeName->SetVisible(false);
  OfficeContact->SetVisible(false);

  vcl::TFont placeFont = CaptionFont(14, true);
  AddLabel(DetailBand1, "PlaceOfWriting", std::string("เขียนที่ ") + kLessorShortName, {484, 0, 280, 26}, placeFont,
           vcl::taRightJustify);
  const vcl::TFont text = CaptionFont(13);
  const vcl::TFont data = DataFont(13);
  FormCaption("NumberCaption", "เลขที่", {4, 94, 50, 22}, text);
  AddField(DetailBand1, "Number", Query1, "V_BILL", {56, 94, 160, 22}, data);
  AddLabel(DetailBand1, "DateCaption", "วันที่", {560, 94, 50, 22}, text);
  AddField(DetailBand1, "ContractDate", Query1, "V_DATE", {612, 94, 150, 22}, data);
  PrintOnBlankPaperOnly(AddShape(DetailBand1, "Rule", report::qrsHorLine, {4, 120, kWidth, 2}));
  AddLessee(126);
  // The 6 is the number of lines AddLessee places, with tops from 126 to 231, so the clauses start
  // at 126 + 6 * 21 = 252. AddLessee returns no position, so a line added there needs this factor
  // raised as well.
  AddClauses(126 + 6 * kLineHeight);
  AddSignatures();
}

void TPrnContractUln::AddLessee(double top) {
  const vcl::TFont text = CaptionFont(13);
  const vcl::TFont data = DataFont(13);
  report::TQRLabel* lessor =
      FormCaption("LessorParagraph",
                  std::string("โดยหนังสือสัญญาฉบับนี้   ") + kLessorLegalName + "  ตั้งอยู่เลขที่ " + kLessorAddress,
                  {4, top, kWidth, kLineHeight}, text);
  lessor->SetTextFit(report::tfNarrow);
  top += kLineHeight;
  AddLabel(DetailBand1, "LessorProvince",
           std::string(kLessorProvince) + " ซื่งต่อไปในสัญญานี้เรียกว่า \"ผู้ให้เช่า\" ฝ่ายหนึ่ง กับ ชื่อ/บริษัท/ห้าง/ร้าน",
           {4, top, 470, kLineHeight}, text)
      ->SetTextFit(report::tfNarrow);
  AddField(DetailBand1, "LesseeName", Query2, "CUST_NAME", {478, top, 286, kLineHeight}, data);
  top += kLineHeight;
  FormCaption("AddressCaption", "ที่อยู่เลขที่", {4, top, 80, kLineHeight}, text);
  // Left empty for FillContract, which joins four customer columns into this one line.
  CustomerAddress = AddLabel(DetailBand1, "CustomerAddress", "", {86, top, 678, kLineHeight}, data);
  top += kLineHeight;
  AddLabel(DetailBand1, "CardCaption", "ทะเบียนการค้า/บัตรประชาชน/ใบอนุญาตขับรถยนต์  เลขที่", {4, top, 290, kLineHeight},
           text);
  // Card number, issue date and expiry share one line, at 296 to 456, 532 to 632 and 662 to 764,
  // with captions in the gaps. Widening one means moving those to its right.
  AddField(DetailBand1, "CustomerCard", Query2, "CUST_CARD", {296, top, 160, kLineHeight}, data);
  AddLabel(DetailBand1, "CardIssuedCaption", "วันที่ในบัตร", {460, top, 70, kLineHeight}, text);
  AddField(DetailBand1, "CardIssued", Query2, "CUST_APPROVE", {532, top, 100, kLineHeight}, data);
  AddLabel(DetailBand1, "CardExpiresCaption", "ถีง", {636, top, 24, kLineHeight}, text);
  AddField(DetailBand1, "CardExpires", Query2, "CUST_EXPIRE", {662, top, 102, kLineHeight}, data);
  top += kLineHeight;
  // Kept as a member because BeforeHeader hides it for a customer without a representative.
  RepresentativeCaption = AddLabel(DetailBand1, "RepresentativeCaption", "โดย", {4, top, 40, kLineHeight}, text);
  AddField(DetailBand1, "Representative", Query2, "CUST_EMAIL", {46, top, 718, kLineHeight}, data);
  top += kLineHeight;
  AddLabel(DetailBand1, "LesseeSentence",
           "ซึ่งต่อไปในสัญญานี้เรียกว่า \"ผู้เช่า\" อีกฝ่ายหนึ่ง   ทั้งสองฝ่ายตกลงทำสัญญากันดังมีข้อความต่อไปนี้",
           {4, top, kWidth, kLineHeight}, text);
}

double TPrnContractUln::AddClauses(double top) {
  const vcl::TFont text = CaptionFont(13);
  const vcl::TFont data = DataFont(13);
  // Clause 1 is one sentence spread over four pieces: this line, the purpose, the place of use,
  // and the first entry of kClauses, which ends it. Their order must stay as it is for the
  // sentence to read on.
  top = AddClauseLines("Clause",
                       {{"ข้อ 1. ผู้ให้เช่าตกลงให้เช่าและผู้เช่าตกลงเช่าทรัพย์สินดังปรากฎตามใบเช่าทรัพย์สินแนบท้ายหนังสือสัญญาฉบับนี้ "
                         "ซึ่งต่อไปในสัญญานี้"}},
                       {4, top, kWidth, kLineHeight}, text);
  AddLabel(DetailBand1, "PurposeCaption", "เรียกว่า \"ทรัพย์สิน\" โดยจะนำทรัพย์สินนี้ไปใช้เพี่อ",
           {4, top, 250, kLineHeight}, text);
  // The column M_DRIVER supplies the purpose of use here, whatever its name suggests.
  AddField(DetailBand1, "Purpose", Query1, "M_DRIVER", {256, top, 508, kLineHeight}, data);
  top += kLineHeight;
  AddLabel(DetailBand1, "SiteCaption", "ที่", {4, top, 20, kLineHeight}, text);
  SitePlace = AddLabel(DetailBand1, "SitePlace", "", {26, top, 738, kLineHeight}, data);
  top += kLineHeight;
  // The 2 continues the label names after the single line passed to the first call.
  return AddClauseLines("Clause", kClauses, {4, top, kWidth, kLineHeight}, text, 2);
}

void TPrnContractUln::AddSignatures() {
  const vcl::TFont text = CaptionFont(13);
  // Places one signature block and returns its dotted line and caption, so that the caller can
  // restrict them to blank paper; only the right witness makes use of that. The name below is
  // added by the caller at left + 42 and top + 22: for the lessee at 4 and 10 that is 46 and 32.
  const auto signLine = [&](std::string_view name, double left, double top, std::string caption) {
    AddLabel(QRBand1, std::string(name) + "SignCaption", "ลงชื่อ", {left, top, 40, 20}, text);
    auto* line = AddShape(QRBand1, std::string(name) + "SignLine", report::qrsHorLine, {left + 42, top + 14, 200, 4},
                          report::psDot);
    auto* label =
        AddLabel(QRBand1, std::string(name) + "Caption", std::move(caption), {left + 246, top, 90, 20}, text);
    return std::pair<report::TQRPrintable*, report::TQRPrintable*>{line, label};
  };
  signLine("Lessee", 4, 10, "ผู้เช่า");
  LesseeSignatureName = AddLabel(QRBand1, "LesseeSignatureName", "", {46, 32, 200, 20}, text, vcl::taCenter);
  signLine("Lessor", 400, 10, "ผู้ให้เช่า");
  AddLabel(QRBand1, "LessorSignatory", kLessorSignatory, {442, 32, 200, 20}, text, vcl::taCenter);
  signLine("LeftWitness", 4, 84, "พยาน");
  AddLabel(QRBand1, "LeftWitnessName", "(                                )", {46, 106, 200, 20}, text, vcl::taCenter);
  const auto [rightLine, rightCaption] = signLine("RightWitness", 400, 84, "พยาน");
  // Only the line and the caption of this witness are restricted; the bracketed name below them is
  // not.
  PrintOnBlankPaperOnly(rightLine);
  PrintOnBlankPaperOnly(rightCaption);
  AddLabel(QRBand1, "RightWitnessName", "(                                )", {442, 106, 200, 20}, text, vcl::taCenter);
}

// Trimming makes a column of blanks count as no representative.
bool TPrnContractUln::HasRepresentative() const { return !text::Trim(Customer("CUST_EMAIL")).empty(); }

void TPrnContractUln::FillContract() {
  std::string address;
  // An empty column still adds its space: "A", "", "C" and "10" give "A  C 10 ".
  for (const char* column : {"CUST_ADD1", "CUST_ADD2", "CUST_ADD4", "CUST_ZIP"})
    address += text::Trim(Customer(column)) + " ";
  CustomerAddress->SetCaption(address);
  // The texts stand before postal code, telephone, fax and tax number, in that order.
  FillOfficeBlock({" รหัสไปรษณีย์ ", " Tel. ", " Fax. ", "เลขประจำตัวผู้เสียภาษี "});
}

void TPrnContractUln::BeforeHeader() {
  // The address keeps its right-aligned place; a long one keeps off the logo.
  const double addressLeft = Logo->Visible() ? kLogoSize + kLogoSpace : kOfficeLeft;
  // Left edge and width change together so that the right edge stays at 764: 66 and 698 with the
  // logo, 4 and 760 without it.
  OfficeAddress->SetLeft(addressLeft);
  OfficeAddress->SetWidth(kOfficeLeft + kWidth - addressLeft);
  RepresentativeCaption->SetVisible(HasRepresentative());
  std::string site = Line("M_HOTEL");
  for (const auto& [prefix, column] : std::initializer_list<std::pair<const char*, const char*>>{
           {"  ", "M_ADD1"}, {"  ", "M_ADD2"}, {"  ", "M_ADD4"}, {"  รหัส ปณ. ", "M_ZIP"}}) {
    // An empty column drops its prefix too: place "A" with first address "B", postal code "11" and
    // the rest empty gives "A  B  รหัส ปณ. 11".
    if (const std::string part = Line(column); !part.empty()) site += prefix + text::Trim(part);
  }
  SitePlace->SetCaption(site);
}

void TPrnContractUln::BeforeFooter() {
  const std::string name = "( " + Customer("CUST_NAME") + " )";
  // With a representative the text reads "ในนาม ( A )", on behalf of A, since somebody else signs;
  // otherwise it is just "( A )".
  LesseeSignatureName->SetCaption(HasRepresentative() ? "ในนาม " + name : name);
}

}  // namespace rental_print
