/*
 * Fills a business database with trade documents and leaves the global settings that a layout
 * works from. SetUp inserts the office, the parties and the headers with their lines, then sets
 * the globals, and calls SaveTotals last because it computes the header totals from rows already
 * stored. A test may then change rows, run SaveTotals again if amounts depend on them, and call
 * HandOver before it prepares a layout. The two free functions at the end work on finished pages
 * and return the components that cross a boundary, so an empty list means none was found.
 */
#include "tests/trade_print/sales_documents.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

#include <unistd.h>

#include "common/globals.h"
#include "common/document_vat.h"
#include "common/trade_document_totals.h"
#include "platform/ado/ado_query.h"
#include "platform/data/field.h"
#include "tests/support/small_bitmap.h"
#include "tests/support/table_rows.h"

namespace trade_print_test {

namespace {

// The process id keeps test programs running side by side apart, and the atomic counter keeps the
// tests of one process apart: the first call's name ends in _0, the next in _1.
std::filesystem::path NewDataFolder() {
  static std::atomic<int> counter{0};
  auto folder = std::filesystem::temp_directory_path() /
                ("veltorent_trade_print_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

// A skip raised in the base SetUp only returns from that function, so it has to be asked for again
// here; otherwise the inserts would run without a usable database.
void SalesDocumentTest::SetUp() {
  BusinessTablesTest::SetUp();
  if (IsSkipped()) return;
  SetOffice("of_name", "ร้านค้าดี จำกัด");
  // The blanks around the address are deliberate test data: the layouts are expected to print it
  // trimmed. The empty of_add2 and of_fax likewise test how missing parts are joined.
  SetOffice("of_add1", " 99 ถนนพระราม 4 ");
  SetOffice("of_add2", "");
  SetOffice("of_add4", "กรุงเทพฯ");
  SetOffice("of_zip", "10500");
  SetOffice("of_tel", "02-999-0000");
  SetOffice("of_fax", "");
  SetOffice("of_email", "shop@example.com");
  SetOffice("of_taxid", "0105550001234");
  SetOffice("type_vat", "0");
  // The value reads the other way round from the column's name: with "1" the dates print, with "0"
  // they are left out.
  SetOffice("hide_date", "1");
  SetOffice("prn_top", 0.0);
  SetOffice("prn_left", 0.0);

  Insert("customer", {{"cust_no", "C0001"}, {"cust_name", "บริษัท ทดสอบ จำกัด"}, {"cust_attn", "คุณสมชาย"},
                      {"cust_card", "3100500123456"}, {"cust_add1", " 12 ถนนสุขุมวิท "}, {"cust_add2", "แขวงคลองเตย"},
                      {"cust_add4", "กรุงเทพฯ"}, {"cust_zip", "10110"}, {"cust_tel", "02-111-2222"},
                      {"cust_fax", ""}});
  // Has a cust_card value but an empty cust_attn and address. The layout tests expect the
  // short-form tax invoice title for this customer and the full title for C0001.
  Insert("customer", {{"cust_no", "C0002"}, {"cust_name", "ลูกค้าทั่วไป"}, {"cust_attn", ""},
                      {"cust_card", "3100500999999"}, {"cust_add1", ""}, {"cust_add2", ""}, {"cust_add4", ""},
                      {"cust_zip", ""}, {"cust_tel", ""}, {"cust_fax", ""}});
  Insert("supply", {{"cust_no", "S0001"}, {"cust_name", "ผู้ขายส่ง"}, {"cust_add1", "1 ถนนเพชรบุรี"},
                    {"cust_attn", ""}, {"cust_card", ""}});

  // The three lines come to 180.00 + 250.00 + 30.00 = 460.00, and the document discount of 50.00
  // leaves 410.00.
  AddHeader("invoice", {{"inv_no", kDeliveryNote}, {"discount", 50.0}});
  AddLine("invoice1", {{"inv_no", kDeliveryNote}, {"pro_no", "P001"}, {"pro_name", "ปากกา"}, {"pro_qty", 2.0},
                       {"unit_price", 100.0}, {"discount", 10.0}, {"price", 180.0}, {"attrib", "LOT-A"},
                       {"attrib2", "SN-0001"}});
  AddLine("invoice1", {{"inv_no", kDeliveryNote}, {"pro_no", "P002"}, {"pro_name", "สมุด"}, {"pro_qty", 1.0},
                       {"unit_price", 250.0}, {"price", 250.0}, {"attrib", "LOT-B"}});
  // A negative line discount has to count as none: 3 x 10.00 stays 30.00. Taken as minus 5 percent
  // it would give 31.50, and the expected total of 460.00 would no longer hold.
  AddLine("invoice1", {{"inv_no", kDeliveryNote}, {"pro_no", "P003"}, {"pro_name", "ยางลบ"}, {"pro_qty", 3.0},
                       {"unit_price", 10.0}, {"discount", -5.0}, {"price", 30.0}});

  // A unit price of 107.00 gives exact figures both ways: 7 percent on top of 214.00 is 14.98, and
  // the VAT inside 214.00 is 14.00.
  AddHeader("invoice", {{"inv_no", kTaxInvoice}, {"tax_rate", 7.0}});
  AddLine("invoice1", {{"inv_no", kTaxInvoice}, {"pro_qty", 2.0}, {"unit_price", 107.0}, {"tax_rate", 7.0},
                       {"price", 214.0}});

  AddHeader("order0", {{"inv_no", kGoodsReceived}, {"cust_no", "S0001"}, {"cust_name", "ผู้ขายส่ง"},
                       {"discount", 10.0}});
  AddLine("order1", {{"inv_no", kGoodsReceived}, {"pro_qty", 5.0}, {"unit_price", 100.0}, {"price", 500.0}});
  AddHeader("order0", {{"inv_no", kGoodsReceivedVat}, {"cust_no", "S0001"}, {"tax_rate", 7.0}});
  AddLine("order1", {{"inv_no", kGoodsReceivedVat}, {"pro_qty", 10.0}, {"unit_price", 100.0}, {"tax_rate", 7.0},
                     {"price", 1000.0}});
  // Orders and quotations belong to other layouts; they share the tables
  // and must not disturb the sales documents.
  AddHeader("order0", {{"inv_no", "PORD5000001"}, {"cust_no", "S0001"}});
  // The amount 999.00 occurs in no document meant for printing, so seeing it on a page shows that
  // the layout read the wrong table.
  AddLine("order1", {{"inv_no", "PORD5000001"}, {"pro_qty", 1.0}, {"unit_price", 999.0}, {"price", 999.0}});
  AddHeader("invoice", {{"inv_no", "QUOT8000001"}, {"tax_rate", 7.0}});
  AddLine("invoice1", {{"inv_no", "QUOT8000001"}, {"pro_qty", 1.0}, {"unit_price", 999.0}, {"price", 999.0}});

  AddHeader("tmpord", {{"inv_no", kPurchaseOrder}, {"cust_no", "S0001"}, {"cust_name", "ผู้ขายส่ง"},
                       {"discount", 10.0}});
  AddLine("tmpord1", {{"inv_no", kPurchaseOrder}, {"pro_qty", 1.0}, {"unit_price", 100.0}, {"price", 100.0}});
  AddHeader("tmpord", {{"inv_no", kPurchaseOrderVat}, {"cust_no", "S0001"}, {"cust_name", "ผู้ขายส่ง"},
                       {"tax_rate", 7.0}});
  // Lines with the lot only, the second attribute only, both and neither.
  for (const auto& [lot, serial] : std::vector<std::pair<std::string, std::string>>{
           {"LOT-1", ""}, {"", "SN-2"}, {"LOT-3", "SN-3"}, {"", ""}}) {
    // Four lines of 25.00 make 100.00 before VAT, one line for each combination of lot and second
    // attribute.
    AddLine("tmpord1", {{"inv_no", kPurchaseOrderVat}, {"pro_qty", 1.0}, {"unit_price", 25.0}, {"tax_rate", 7.0},
                        {"price", 25.0}, {"attrib", lot}, {"attrib2", serial}});
  }
  AddHeader("quotation", {{"inv_no", kQuotation}, {"tax_rate", 7.0}});
  AddLine("quotation1", {{"inv_no", kQuotation}, {"pro_qty", 1.0}, {"unit_price", 100.0}, {"tax_rate", 7.0},
                         {"price", 100.0}});

  AddHeader("invoice", {{"inv_no", kLongSale}});
  for (int i = 1; i <= kLongSaleLines; ++i) {
    // Adding 100 gives the codes L101 to L145, all of one length, so sorting them as text keeps
    // the order of entry.
    AddLine("invoice1", {{"inv_no", kLongSale}, {"pro_no", "L" + std::to_string(100 + i)}, {"pro_qty", 1.0},
                         {"unit_price", 10.0}, {"price", 10.0}});
  }

  dataFolder = NewDataFolder();
  // The layouts are constructed with nullptr, so what they print is chosen through these globals.
  // The leading :: below is needed because the fixture's own DatabaseKind() hides the global of
  // that name.
  BusinessConnectionString = ConnectionString();
  ::DatabaseKind = DatabaseKind();
  AppPath = dataFolder.string() + "/";
  Language = "0";
  HaveVat = "1";
  // A default hand-off lets a test lay out the delivery note at once, without calling HandOver
  // itself.
  HandOver(kDeliveryNote, 1, 1);
  SaveTotals();
}

// Goes through the four header tables with their line tables. For each document it reads the
// lines, the header discount and the office's VAT type, computes the totals and writes them back
// by inv_no. In INVV2000001 the character at index 4 is 2, which decides whether VAT is computed.
// One query object serves all steps, so it is closed before its SQL is replaced.
void SalesDocumentTest::SaveTotals() {
  ado::TADOQuery query;
  query.SetConnection(&connection);
  // NULL counts as zero, so a column that a row leaves unset adds nothing and does not stop the
  // calculation.
  const auto number = [](const data::TField* field) { return field->IsNull() ? 0.0 : field->AsFloat(); };
  for (const auto& [header, lines] : {std::pair{"invoice", "invoice1"}, std::pair{"order0", "order1"},
                                      std::pair{"tmpord", "tmpord1"}, std::pair{"quotation", "quotation1"}}) {
    for (const std::string& document : QueryColumn(std::string("select inv_no from ") + header)) {
      query.SQL().Clear();
      query.SQL().Add(std::string("select pro_qty, unit_price, discount, tax_rate from ") + lines +
                      " where inv_no = :number");
      query.ParamByName("number").SetAsString(document);
      query.Open();
      std::vector<TradeTotalsLine> figures;
      for (query.First(); !query.Eof(); query.Next()) {
        figures.push_back({number(query.FieldByName("pro_qty")), number(query.FieldByName("unit_price")),
                           number(query.FieldByName("discount")), number(query.FieldByName("tax_rate"))});
      }
      query.Close();
      // The series digit of the number is the document's kind.
      const bool withVat = document.size() > 4 && DocumentKindCarriesVat(document[4] - '0');
      query.SQL().Clear();
      query.SQL().Add(std::string("select discount from ") + header + " where inv_no = :number");
      query.ParamByName("number").SetAsString(document);
      query.Open();
      const double discount = number(query.FieldByName("discount"));
      query.Close();
      // The VAT type of the document's own office, else of the first office.
      std::string vatType = QueryText(std::string("select k.type_vat from keldasys k, ") + header +
                                      " h where k.of_no = h.of_no and h.inv_no = '" + document + "'");
      // An of_no without a keldasys row, such as 999, leaves vatType empty. The row with the
      // lowest of_no then decides, which is office 000 in this set.
      if (vatType.empty()) vatType = QueryText("select type_vat from keldasys order by of_no");
      // The discount belongs to the whole document and is passed apart from the line discounts.
      // The delivery note gives 460.00 less 50.00 = 410.00 without VAT; the kind 4 receipt gives
      // 1,000.00 plus 70.00 = 1,070.00.
      const TradeDocumentTotals totals = ComputeTradeDocumentTotals(figures, withVat, VatModeOf(vatType), discount);
      query.SQL().Clear();
      query.SQL().Add(std::string("update ") + header +
                      " set total = :total, tax = :tax, sum_total = :grand where inv_no = :number");
      query.ParamByName("total").SetAsFloat(totals.total);
      query.ParamByName("tax").SetAsFloat(totals.vat);
      query.ParamByName("grand").SetAsFloat(totals.grandTotal);
      query.ParamByName("number").SetAsString(document);
      query.ExecSQL();
    }
  }
}

// GoogleTest runs this after a skipped SetUp too. The folder name is then still empty, and the
// check keeps remove_all from being called with an empty path.
void SalesDocumentTest::TearDown() {
  connection.Close();
  if (!dataFolder.empty()) std::filesystem::remove_all(dataFolder);
}

// Sets only the globals and checks nothing, so an unknown number is accepted. Call it before
// Prepare, since a layout that already exists also takes up the new values there.
void SalesDocumentTest::HandOver(const std::string& number, int kind, int paper) {
  PrintDocNo = number;
  PrintDocKind = kind;
  PrintPaper = paper;
}

void SalesDocumentTest::Insert(const std::string& table, const Row& values) {
  testsupport::InsertRow(connection, table, {values.begin(), values.end()});
}

// Overrides replace single columns and may add ones without a default. Nothing is derived from
// them: passing only cust_no S0001 keeps the default customer's cust_name in the header.
void SalesDocumentTest::AddHeader(const std::string& table, const Row& values) {
  Row row = {{"of_no", "000"},        {"inv_date", "05/03/2567"}, {"due_date", "04/04/2567"},
             {"cust_no", "C0001"},    {"cust_name", "บริษัท ทดสอบ จำกัด"}, {"sale_no", "S01"},
             {"ref_order", "PO-77"},  {"cust_cre", "30 ว."},     {"cust_disc", 0.0},
             {"discount", 0.0},       {"tax_rate", 0.0},          {"total", 0.0},
             {"sum_total", 0.0}};
  for (const auto& [column, value] : values) row[column] = value;
  Insert(table, row);
}

// The price is stored as given and not worked out from quantity and unit price, so a caller that
// omits it gets 0.00.
void SalesDocumentTest::AddLine(const std::string& table, const Row& values) {
  Row row = {{"of_no", "000"},      {"pro_no", "P001"},  {"pro_name", "สินค้า"}, {"pro_qty", 1.0},
             {"pro_unit", "ชิ้น"},    {"unit_price", 0.0}, {"discount", 0.0},     {"price", 0.0},
             {"tax_rate", 0.0},      {"attrib", ""},      {"attrib2", ""}};
  for (const auto& [column, value] : values) row[column] = value;
  Insert(table, row);
}

// The defaults include of_id 2 and of_no 000, the first office's number. Pass an of_no for an
// office of its own, and another of_id for a further row.
void SalesDocumentTest::AddOffice(const Row& values) {
  Row row = {{"of_id", 2},        {"of_no", "000"},   {"of_name", "ร้านค้าดี จำกัด"},
             {"of_taxid", "0105550001234"}, {"type_vat", "0"}, {"hide_date", "1"},
             {"line1", "1"},     {"line4", "0"},     {"view1", "0"},
             {"prn_top", 0.0},   {"prn_left", 0.0}};
  for (const auto& [column, value] : values) row[column] = value;
  Insert("keldasys", row);
}

// SetUp does not call this, so a test starts without a logo file. The folder is the one AppPath
// names.
void SalesDocumentTest::WriteLogo() const {
  testsupport::WriteSmallBitmap(dataFolder / "logo.bmp");
}


// Looks at texts only, not at rules, frames or pictures. The tolerance absorbs rounding from the
// conversion of pixels to millimetres: on a page 210 wide, a right edge at 210.0000005 passes and
// one at 210.01 is reported.
std::vector<std::string> ClippedOrOffThePaper(const report::Page& page) {
  std::vector<std::string> faults;
  constexpr double kTolerance = 1e-6;
  for (const report::PageText& text : page.texts) {
    const bool off = text.clip.left < -kTolerance || text.clip.top < -kTolerance ||
                     text.clip.Right() > page.width + kTolerance || text.clip.Bottom() > page.height + kTolerance;
    if (text.clipped || off) faults.push_back(text.component + " \"" + text.text + "\"");
  }
  return faults;
}

// Returns one entry for each offending element, so a component that prints on several lines can
// appear more than once.
std::vector<std::string> PrintedOutside(const report::Page& page, const report::TRectMm& area) {
  constexpr double kTolerance = 1e-6;
  std::vector<std::string> outside;
  const auto check = [&](const std::string& component, double left, double top, double right, double bottom) {
    if (left < area.left - kTolerance || top < area.top - kTolerance || right > area.Right() + kTolerance ||
        bottom > area.Bottom() + kTolerance) {
      outside.push_back(component);
    }
  };
  for (const report::PageText& text : page.texts) {
    // Sideways the text's own position and width count, not its clip, so a text wider than its box
    // is found even where the box lies inside the area.
    check(text.component + " \"" + text.text + "\"", text.x, text.clip.top, text.x + text.width,
          text.clip.Bottom());
  }
  for (const report::PageLine& line : page.lines) {
    // A rule may be drawn from either end, so its ends are sorted before they are compared with
    // the area.
    check(line.component, std::min(line.x1, line.x2), std::min(line.y1, line.y2), std::max(line.x1, line.x2),
          std::max(line.y1, line.y2));
  }
  for (const report::PageBox& box : page.boxes) {
    check(box.component, box.rect.left, box.rect.top, box.rect.Right(), box.rect.Bottom());
  }
  for (const report::PageImage& image : page.images) {
    check(image.component, image.clip.left, image.clip.top, image.clip.Right(), image.clip.Bottom());
  }
  for (const report::PageBars& bars : page.bars) {
    check(bars.component, bars.rect.left, bars.rect.top, bars.rect.Right(), bars.rect.Bottom());
  }
  return outside;
}

}  // namespace trade_print_test
