/*
 * Lays out the general contract as one tall page header, whose fixed wording comes from a Wording
 * value so that a derived contract can reuse the design with other texts. Its texts are filled at
 * three moments. The constructor places captions and fields bound to Query1, FillContract sets
 * what holds for the whole contract, and BeforeHeader rebuilds the customer address and place of
 * delivery each time a page header prints. The labels written in the last two steps are created
 * empty by AddContractBody.
 */
#include "rental_print/prn_contract3.h"

#include "platform/text/format_mask.h"
#include "platform/text/utf8.h"

namespace rental_print {

namespace {

constexpr char kAmountMask[] = "##,###,##0.00";
// The number and date block at the right of the office name and address.
constexpr double kContractNumberLeft = 560;
// Five lines left for conditions written by hand.
const std::vector<std::string> kHandwrittenLines(5, "--");

std::string Trimmed(const std::string& text) { return text::Trim(text); }

}  // namespace

TPrnContract3::TPrnContract3(vcl::TComponent* owner)
    : TPrnContract3(owner, {"สินค้า", "ข้อตกลง    (เงื่อนไขพิเศษ)", kHandwrittenLines, false}) {}

// Letter is 279.4 mm high and the two margins of 5.08 leave 269.24. Header, one detail band and
// footer take 214.6 + 7.1 + 43.4 = 265.1. The remaining 4.14 mm cannot hold a second band of 7.1,
// which is what sends the next line to a new page, so keep the remainder below the detail height
// when changing any of the three.
TPrnContract3::TPrnContract3(vcl::TComponent* owner, Wording wording)
    : TContractLayout(owner, 214.6, 7.1, 43.4), wording_(std::move(wording)) {
  // The logo takes the room left of the office name and above the address
  // line, which starts under it at the left edge.
  AddOfficeElements({0, 0, 60, 60}, 34, kContractNumberLeft);
  SetOfficePlacement({74, 4, 4, 4, kContractNumberLeft});
  AddContractBody();
  AddSignature(QRBand1, "LesseeSignature", "ผู้เช่า", {80, 90, 220, 4});
  // The lessor's signature prints on blank paper only, whereas the lessee's above prints on the
  // form too.
  for (report::TQRPrintable* element : AddSignature(QRBand1, "LessorSignature", "ผู้ให้เช่า", {460, 90, 220, 4}))
    PrintOnBlankPaperOnly(element);
}

report::TQRLabel* TPrnContract3::FormCaption(std::string_view name, std::string caption, TBox box) {
  // This overload hides the inherited one of the same name, so the call has to be qualified to
  // reach it. It fixes the font at 14 point for the captions of the body.
  return TContractLayout::FormCaption(name, std::move(caption), box, CaptionFont(14));
}

// The choice of call decides what the form shows: FormCaption makes a caption for blank paper
// only, AddLabel one that prints on both papers. From the goods down to the amount the rows are 26
// apart, from 244 to 426. wording_ must be set before this runs.
void TPrnContract3::AddContractBody() {
  const vcl::TFont data = DataFont(14);
  const vcl::TFont text = CaptionFont(14);
  FormCaption("NumberCaption", "เลขที่", {kContractNumberLeft, 34, 50, 24});
  AddField(DetailBand1, "Number", Query1, "V_BILL", {612, 34, 150, 24}, data);
  AddLabel(DetailBand1, "DateCaption", "วันที่", {kContractNumberLeft, 60, 50, 24}, text);
  AddField(DetailBand1, "ContractDate", Query1, "V_DATE", {612, 60, 150, 24}, data);
  PrintOnBlankPaperOnly(AddShape(DetailBand1, "Rule", report::qrsHorLine, {4, 150, 760, 2}));

  FormCaption("LesseeCaption", "ข้าพเจ้า", {4, 160, 70, 24});
  AddField(DetailBand1, "LesseeName", Query1, "M_NAME", {76, 160, 420, 24}, data);
  FormCaption("LesseeCodeCaption", "รหัสผู้เช่า", {500, 160, 80, 24});
  AddField(DetailBand1, "LesseeCode", Query1, "M_CODE", {582, 160, 180, 24}, data);
  FormCaption("AddressCaption", "ที่อยู่", {4, 186, 70, 24});
  CustomerAddress = AddLabel(DetailBand1, "CustomerAddress", "", {76, 186, 686, 24}, data);
  // Left empty because OpeningSentence is virtual: called during construction it would run this
  // class's version and not a derived override. FillContract sets the text once the object is
  // complete.
  Opening = FormCaption("Opening", "", {4, 212, 760, 24});

  FormCaption("GoodsCaption", wording_.goodsCaption, {4, 244, 70, 24});
  AddField(DetailBand1, "Goods", Query1, "V_NAME", {76, 244, 400, 24}, data);
  AddLabel(DetailBand1, "MachineCaption", "หมายเลขเครื่อง", {480, 244, 110, 24}, text);
  AddField(DetailBand1, "Machine", Query1, "ATTRIB", {592, 244, 170, 24}, data);
  FormCaption("RateCaption", "อัตราค่าเช่าต่อวัน", {4, 270, 130, 24});
  AddField(DetailBand1, "Rate", Query1, "P_PER_U", {136, 270, 110, 24}, data, kAmountMask, vcl::taRightJustify);
  AddLabel(DetailBand1, "RateBaht", "บาท", {250, 270, 40, 24}, text);
  AddLabel(DetailBand1, "LateRateCaption", "อัตราค่าเช่าต่อวัน นอกเหนือจากกำหนดวันที่เช่าตามสัญญา", {300, 270, 330, 24},
           text);
  AddField(DetailBand1, "LateRate", Query1, "FINE_C", {632, 270, 90, 24}, data, kAmountMask, vcl::taRightJustify);
  AddLabel(DetailBand1, "LateRateBaht", "บาท", {726, 270, 40, 24}, text);
  AddLabel(DetailBand1, "PeriodCaption", "ระยะเวลา", {4, 296, 70, 24}, text);
  AddField(DetailBand1, "Period", Query1, "RENT_D", {76, 296, 60, 24}, data, {}, vcl::taRightJustify);
  AddLabel(DetailBand1, "PeriodDays", "วัน", {140, 296, 30, 24}, text);
  AddLabel(DetailBand1, "StartCaption", "วันที่เช่า", {200, 296, 70, 24}, text);
  AddField(DetailBand1, "Start", Query1, "D_BORROW", {272, 296, 120, 24}, data);
  FormCaption("DueCaption", "วันครบกำหนด", {420, 296, 100, 24});
  AddField(DetailBand1, "Due", Query1, "D_LIMIT", {522, 296, 120, 24}, data);
  DepositCaption = AddLabel(DetailBand1, "DepositCaption", "เงินประกัน", {4, 322, 70, 24}, text);
  AddField(DetailBand1, "Deposit", Query1, "EARN", {76, 322, 110, 24}, data, kAmountMask, vcl::taRightJustify);
  AddLabel(DetailBand1, "DepositBaht", "บาท", {190, 322, 40, 24}, text);
  AddLabel(DetailBand1, "Payment", "การชำระเงิน ค่าเช่าจะชำระตั้งแต่วันส่งมอบ", {4, 348, 760, 24}, text);
  FormCaption("DeliveryCaption", "สถานที่ส่งมอบ", {4, 374, 100, 24});
  DeliveryPlace = AddLabel(DetailBand1, "DeliveryPlace", "", {106, 374, 656, 24}, data);
  FormCaption("ConditionCaption", "สภาพของเครื่อง", {4, 400, 100, 24});
  AddField(DetailBand1, "Condition", Query1, "M_DRIVER", {106, 400, 656, 24}, data);
  AddLabel(DetailBand1, "AmountCaption", "จำนวนเงิน", {4, 426, 70, 24}, text);
  Amount = AddLabel(DetailBand1, "Amount", "", {76, 426, 110, 24}, data, vcl::taRightJustify);
  AddLabel(DetailBand1, "AmountBaht", "บาท", {190, 426, 40, 24}, text);
  AmountInWords = AddAmountInWords(DetailBand1, {240, 426 + kCaptionBaselineDrop, 522, 24});

  vcl::TFont heading = CaptionFont(14, true);
  heading.underline = true;
  AddLabel(DetailBand1, "Agreement", wording_.agreementHeading, {4, 460, 300, 24}, heading);
  std::vector<TClauseLine> agreement;
  // Only the text is given, so printedOnForm keeps its default of true and these lines print on
  // the form as well.
  for (const std::string& line : wording_.agreementLines) agreement.push_back({line});
  AddClauseLines("AgreementLine", agreement, {4, 486, 760, 26}, text);
}

void TPrnContract3::FillContract() {
  FillOfficeBlock({" ", "โทร. ", " แฟ็กซ์ ", "เลขประจำตัวผู้เสียภาษี "});
  // The amount and its words state one sum: what the customer pays for the
  // whole contract, VAT included.
  const TVoucherSums sums = SumTotals({" select * from contract ", " Where v_bill=:r_bill "});
  // The sum covers all lines of the contract, so it is set once here and not in BeforeHeader with
  // the texts that change by page.
  Amount->SetCaption(text::FormatFloat(kAmountMask, sums.grandTotal));
  AmountInWords->SetCaption(ThaiWordsText(sums.grandTotal));
  Opening->SetCaption(OpeningSentence());
}

std::string TPrnContract3::OpeningSentence() const {
  return "ตกลงทำสัญญาเช่า   สินค้า กับ " + Office("OF_NAME") + " โดยมีเงื่อนไขและรายละเอียด ดังต่อไปนี้";
}

void TPrnContract3::BeforeHeader() {
  // Each of the four address parts is followed by a space even when it is empty, so a blank
  // CUST_ADD2 leaves two spaces in a row. That trailing space also separates "Tel. ", while " Fax.
  // " brings its own. Telephone and fax are trimmed before the test, so a value of blanks prints
  // no caption; the fax also needs addressWithFax, which the public constructor leaves off.
  std::string address;
  for (const char* column : {"CUST_ADD1", "CUST_ADD2", "CUST_ADD4", "CUST_ZIP"})
    address += Trimmed(Customer(column)) + " ";
  if (const std::string tel = Trimmed(Customer("CUST_TEL")); !tel.empty()) address += "Tel. " + tel;
  if (const std::string fax = Trimmed(Customer("CUST_FAX")); wording_.addressWithFax && !fax.empty())
    address += " Fax. " + fax;
  CustomerAddress->SetCaption(address);

  // M_HOTEL starts the text as it stands, and each later part brings its own prefix only when it
  // is not empty. With M_HOTEL "A", M_ZIP "10100" and the rest empty the result is "A รหัส ปณ.
  // 10100": the telephone caption disappears together with its number. These parts are not trimmed
  // here, unlike the customer address above.
  std::string delivery = Line("M_HOTEL");
  for (const auto& [prefix, column] : std::initializer_list<std::pair<const char*, const char*>>{
           {"  ", "M_ADD1"}, {" ", "M_ADD2"}, {" ", "M_ADD4"}, {" รหัส ปณ. ", "M_ZIP"}, {" โทร.", "M_TEL"}}) {
    if (const std::string part = Line(column); !part.empty()) delivery += prefix + part;
  }
  DeliveryPlace->SetCaption(delivery);
}

}  // namespace rental_print
