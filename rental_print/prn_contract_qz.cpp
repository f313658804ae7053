/*
 * Lays out a rental contract between a fixed shop and the customer, then writes in the parts that
 * change from one contract to the next. The constructor places the heading, the parties and the
 * clauses from top to bottom and the signatures in the footer band. FillContract writes the
 * customer line from the customer's record, while BeforeHeader writes the site and the rental
 * period from entry_. SetWindowEntry must therefore have been called before the header prints, or
 * both show what a default entry_ holds.
 */
#include "rental_print/prn_contract_qz.h"

#include <cmath>
#include <initializer_list>
#include <utility>

#include "common/thai_date.h"
#include "platform/text/utf8.h"

namespace rental_print {

namespace {

// The shop as the installation writes it into its contracts.
constexpr char kShopName[] = "ร้านคิว แซด แบบเหล็ก";
constexpr char kShopStreet[] = "ถนนเพชรเกษม";
constexpr char kShopAddress[] = "99/1 หมู่ 3 ถนนเพชรเกษม ตำบลอ้อมน้อย อำเภอกระทุ่มแบน จังหวัดสมุทรสาคร 74130";
// Follows directly on the word "โดย" in the lessor's second line, so it has to begin with who acts
// for the shop.
constexpr char kOwner[] = "เจ้าของร้าน บ้านเลขที่ 99/1 หมู่ 3 ตำบลอ้อมน้อย อำเภอกระทุ่มแบน จังหวัดสมุทรสาคร";

// The clauses after the rental period, one printed line each.
const std::vector<TClauseLine> kQzClauses = {
     {"ข้อ 3. ก่อนครบกำหนดอายุสัญญานี้ หากผู้เช่ามีความประสงค์จะต่ออายุสัญญา หรือ บอกเลิกสัญญา ผู้เช่าจะต้องแจ้งให้ผู้ให้เช่าทราบล่วงหน้า อย่างน้อย 1 วัน ก่อนครบ"},
     {"อย่างน้อย 1 วัน ก่อนครบกำหนดอายุตามสัญญานี้"},
     {"ข้อ 4. หากส่งคืนเกินกำหนดเวลาที่กำหนด คิดเพิ่มตามระยะเวลาที่ยังไม่ได้ส่งคืนสินค้าตามสัญญา", false},
     {"ข้อ 5. กรณีสินค้าชำรุด เสียหาย ผู้เช่าต้องชำระค่าซ่อมแซมสินค้าให้กลับอยู่ในสภาพเดิม", false},
     {"ข้อ 6. ในกรณีทำสินค้าสูญหาย ผู้เช่าต้องชำระค่าสินค้าสูญหายตามราคาขายของร้าน", false},
     {"ข้อ 7. ราคาเช่าสินค้านึ้ ไม่รวมค่าขนย้ายสินค้า ค่าขนส่งสินค้า ผู้เช่าต้องทำการขนย้ายและส่งสินค้าเอง", false},
     {"ข้อ 8. เพื่อเป็นประกันการปฏิบัติตามสัญญานี้ ผู้เช่าตกลงจะวางเงินประกันให้แก่ผู้ให้เช่า ตามการแสดงรายละเอียดการเช่าสินค้าข้างต้นนี้", false},
     {"เงินจำนวนดังกล่าว ผู้ให้เช่าจะคืนให้แก่ผู้เช่า โดยไม่มีดอกเบี้ยเมื่อครบกำหนดเวลาตามสัญญาเช่า  และผู้เช่าหลุดพ้นจากความรับผิดชอบใดๆ "},
     {"ตามสัญญานี้"},
     {"ข้อ 9. ในกรณีผู้เช่าปฏิบัติผิดสัญญานี้ ข้อหนึ่งข้อใด ผู้เช่ายินยอมให้ผู้ให้เช่าริบเงินประกันข้างต้นทั้งหมดทันทื โดยผู้เช่าจะไม่โต้แย้ง ทักท้วง หรือเรียกร้องคืนไม่ว่ากรณีใดๆ ทั้งนี้การริบเงิน"},
     {"หรือเรียกร้องคืนไม่ว่ากรณีใดๆ ทั้งนี้การริบเงินประกันในกรณีดังกล่าว ไม่เป็นการตัดสิทธิ์ของผู้ให้เช่าจะฟ้องร้อง  หรือ เรียกร้องจากผู้เช่า", false},
     {"สำหรับความเสียหายใดๆ อันเกิดจากผู้ให้เช่าได้"},
     {"ข้อ 10. หากเช่าสินค้าแล้วค่าเช่ารวมต่อสัญญา ไม่ถึงสองร้อยบาท ทางร้านขอคิดค่าเช่าขั้นต่ำสองร้อยบาท"},
     {"         สัญญานี้ทำขึ้นเป็นสองฉบับมีความถูกต้องตรงกัน      คู่สัญญาได้อ่านแล้วเข้าใจอันข้อความในสัญญาดีโดยตลอดแล้ว     เห็นว่าถูกต้อง"},
     {"ตามเจตนาของตน จึงลงลายมือชื่อไว้เป็นสำคัญ"},
};

// Serves as label height and as the step to the next line, so parties and clauses move together
// when it changes.
constexpr double kQzLineHeight = 21;
constexpr double kQzWidth = 760;

// The parts that are not empty, each after its separator.
std::string Joined(std::string first, std::initializer_list<std::string> parts, const std::string& separator) {
  // Skipping empty parts keeps separators from doubling: "A" with the parts "" and "B" and the
  // separator " " gives "A B". The first text is taken as it is, even when empty.
  for (const std::string& part : parts)
    if (!part.empty()) first += separator + part;
  return first;
}

}  // namespace

TPrnContractQz::TPrnContractQz(vcl::TComponent* owner) : TContractLayout(owner, 226, 2.4, 40) {
  AddOfficeElements({0, 0, 60, 60}, 0, kQzWidth);
  // The shop's name and address come from the constants above, so the office labels are hidden.
  // This has to follow AddOfficeElements, which creates them.
  for (report::TQRLabel* office : {OfficeName, OfficeAddress, OfficeContact, OfficeTaxId}) office->SetVisible(false);

  const vcl::TFont text = CaptionFont(13);
  const vcl::TFont data = DataFont(13);
  FormCaption("NumberCaption", "เลขที่", {560, 0, 50, 22}, text);
  AddField(DetailBand1, "Number", Query1, "V_BILL", {612, 0, 150, 22}, data);
  AddLabel(DetailBand1, "PlaceOfWriting", std::string("เขียนที่ ") + kShopName + " " + kShopStreet,
           {300, 30, 464, 26}, CaptionFont(14, true), vcl::taRightJustify);
  AddLabel(DetailBand1, "DateCaption", "วันที่", {560, 58, 50, 22}, text);
  AddField(DetailBand1, "ContractDate", Query1, "V_DATE", {612, 58, 150, 22}, data);
  PrintOnBlankPaperOnly(AddShape(DetailBand1, "Rule", report::qrsHorLine, {4, 84, kQzWidth, 2}));
  // AddParties returns the first free top: five lines from 90 at 21 each give 195, where clause 1
  // starts.
  AddClauses(AddParties(90));
  AddSignatures();
}

double TPrnContractQz::AddParties(double top) {
  const vcl::TFont text = CaptionFont(13);
  const vcl::TFont data = DataFont(13);
  FormCaption("BetweenCaption", "สัญญานี้ทำขึ้นระหว่าง  ", {4, top, 120, kQzLineHeight}, text);
  AddLabel(DetailBand1, "Lessor", std::string(kShopName) + " " + kShopAddress, {126, top, 638, kQzLineHeight}, text)
      ->SetTextFit(report::tfNarrow);
  top += kQzLineHeight;
  AddLabel(DetailBand1, "LessorOwner",
           std::string("โดย") + kOwner + "   ซึ่งต่อไปในสัญญาเรียกว่า \"ผู้ให้เช่า\"  ฝ่ายหนึ่ง",
           {4, top, kQzWidth, kQzLineHeight}, text)
      ->SetTextFit(report::tfNarrow);
  top += kQzLineHeight;
  FormCaption("CustomerCaption", "กับ", {4, top, 30, kQzLineHeight}, text);
  CustomerLine = AddLabel(DetailBand1, "CustomerLine", "", {36, top, 728, kQzLineHeight}, data);
  top += kQzLineHeight;
  AddLabel(DetailBand1, "SiteCaption", "ที่ตั้งไซค์", {4, top, 60, kQzLineHeight}, text);
  SiteLine = FormCaption("SiteLine", "", {66, top, 698, kQzLineHeight}, data);
  top += kQzLineHeight;
  AddLabel(DetailBand1, "LesseeSentence",
           "ซึ่งต่อไปในสัญญาเรียกว่า \"ผู้เช่า\" อีกฝ่ายหนึ่ง  ทั้งสองฝ่ายได้ตกลงตามสัญญาเช่าสินค้า มีข้อความสำคัญดังต่อไปนี้",
           {4, top, kQzWidth, kQzLineHeight}, text);
  return top + kQzLineHeight;
}

void TPrnContractQz::AddClauses(double top) {
  const vcl::TFont text = CaptionFont(13);
  top = AddClauseLines(
      "Clause", {{"ข้อ 1. ผู้ให้เช่าตกลงให้เช่า และผู้เช่าตกลงเช่า โดยรายละเอียดการเช่าสินค้า ได้ระบุไว้ในรายละเอียดแนบสัญญานี้"}},
      {4, top, kQzWidth, kQzLineHeight}, text);
  // Clause 2 gets a label of its own because its text holds the dates and the number of days,
  // which are written in only when BeforeHeader runs.
  RentalPeriod = AddLabel(DetailBand1, "Clause2", "", {4, top, kQzWidth, kQzLineHeight}, text);
  RentalPeriod->SetTextFit(report::tfNarrow);
  // The top still points at clause 2, so one line height is added to clear it: with clause 2 at
  // 216, these lines start at 237. The 3 continues the label names after Clause2.
  AddClauseLines("Clause", kQzClauses, {4, top + kQzLineHeight, kQzWidth, kQzLineHeight}, text, 3);
}

void TPrnContractQz::AddSignatures() {
  const vcl::TFont text = CaptionFont(13);
  // Builds one signature block with offsets from its top: for the lessor at 8, the dotted line
  // lies at 22 and the name brackets at 30. The name prefix keeps the labels of the two blocks
  // distinct.
  const auto signature = [&](std::string_view name, double top, std::string caption) {
    AddLabel(QRBand1, std::string(name) + "SignCaption", "ลงชื่อ", {300, top, 40, 20}, text);
    AddShape(QRBand1, std::string(name) + "SignLine", report::qrsHorLine, {342, top + 14, 220, 4}, report::psDot);
    AddLabel(QRBand1, std::string(name) + "Caption", std::move(caption), {566, top, 90, 20}, text);
    AddLabel(QRBand1, std::string(name) + "Name", "(                                      )",
             {342, top + 22, 220, 20}, text, vcl::taCenter);
  };
  signature("Lessor", 8, "ผู้ให้เช่า");
  signature("Lessee", 70, "ผู้เช่า");
}

void TPrnContractQz::FillContract() {
  std::string customer = text::Trim(Customer("CUST_NAME")) + " ";
  // Each part brings its own space behind it and empty ones are skipped: name "A", first address
  // "B", the rest empty and telephone "02" give "A B Tel. 02".
  for (const char* column : {"CUST_ADD1", "CUST_ADD2", "CUST_ADD4", "CUST_ZIP"})
    if (const std::string part = text::Trim(Customer(column)); !part.empty()) customer += part + " ";
  if (const std::string tel = text::Trim(Customer("CUST_TEL")); !tel.empty()) customer += "Tel. " + tel;
  CustomerLine->SetCaption(customer);
}

void TPrnContractQz::BeforeHeader() {
  SiteLine->SetCaption(
      Joined(entry_.deliveryPlace,
             {entry_.address1, entry_.address2, entry_.province, entry_.postalCode, entry_.telephone}, " "));
  // The period in whole days between the two dates the window shows.
  const long days = std::lround(std::floor(entry_.due) - std::floor(entry_.start));
  // Each date loses its time of day before the subtraction: start 45000.75 and due 45003.25 give
  // 45003 - 45000 = 3, where the plain difference would be 2.5. A due date on the starting day
  // gives 0.
  RentalPeriod->SetCaption("ข้อ 2.ระยะเวลาการเช่า มีกำหนด " + std::to_string(days) + " วัน นับตั้งแต่ วันที่ " +
                           DateToThaiText(entry_.start) + "ถึงวันที่ " + DateToThaiText(entry_.due));
}

}  // namespace rental_print
