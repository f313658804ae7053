#pragma once
// A business database holding one set of trade documents to print: a
// delivery note (kind 1) with a document discount and line discounts, a tax
// invoice (kind 2), a goods-received document of each kind 3 and 4 in the
// purchase tables, purchase orders of kinds 5 and 6 (tmpord), a quotation of
// kind 8 (quotation), and a sale of kind 1 long enough for several pages.
// The orders' and the quotation's numbers are also found, with other
// amounts, in the sales and purchase tables. Two customers (one with attention name and tax
// id, one without), a supplier, and the installation office "000". Each test
// gets a data folder of its own (AppPath) where it may put a logo.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/data/variant.h"
#include "platform/report/page.h"
#include "tests/support/business_tables_test.h"
#include "tests/support/page_texts.h"

namespace trade_print_test {

// A layout position in mm, from the report's pixels.
inline double Mm(double pixels) { return report::PixelsToMm(pixels); }

using Row = std::map<std::string, data::Variant>;

// The documents of the set.
inline constexpr char kDeliveryNote[] = "INVN1000001";  // kind 1: lines 460.00, discount 50.00
inline constexpr char kTaxInvoice[] = "INVV2000001";    // kind 2: 2 x 107.00 at 7 %
inline constexpr char kGoodsReceived[] = "ORDN3000001"; // kind 3: lines 500.00, discount 10.00
inline constexpr char kGoodsReceivedVat[] = "ORDV4000001";  // kind 4: 10 x 100.00 at 7 %
inline constexpr char kLongSale[] = "INVN1000002";      // kind 1: 45 lines of 10.00
inline constexpr int kLongSaleLines = 45;
inline constexpr char kPurchaseOrder[] = "PORD5000001";     // kind 5: 1 x 100.00, discount 10.00
inline constexpr char kPurchaseOrderVat[] = "PORD6000001";  // kind 6: lines 100.00 at 7 %, lots
inline constexpr char kQuotation[] = "QUOT8000001";         // kind 8: 1 x 100.00 at 7 %

// The tax invoice's figures as printed, by the office's TYPE_VAT: the VAT on
// top of its 214.00 ("0") or inside it ("1").
struct TaxInvoiceVat {
  const char* typeVat;
  const char* total;
  const char* vat;
  const char* grandTotal;
};
inline constexpr TaxInvoiceVat kTaxInvoiceVat[] = {{"0", "214.00", "14.98", "228.98"},
                                                   {"1", "200.00", "14.00", "214.00"}};

class SalesDocumentTest : public testsupport::BusinessTablesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A second office row: the first office's settings overridden by `values`.
  void AddOffice(const Row& values);
  void Insert(const std::string& table, const Row& values);
  // A header / a line: the defaults of the set overridden by `values`.
  void AddHeader(const std::string& table, const Row& values);
  void AddLine(const std::string& table, const Row& values);
  void WriteLogo() const;
  // Writes the totals of every document into its header, computed from its
  // lines as a window does when it saves them, under its office's TYPE_VAT
  // (the even series digits carry VAT): the set is saved so at the start,
  // and again by a test that changes what they are computed from.
  void SaveTotals();
  // The hand-off a window leaves before printing.
  static void HandOver(const std::string& number, int kind, int paper);

  std::filesystem::path dataFolder;
};

using testsupport::TextOf;
using testsupport::TextsOf;
// Components whose texts were cut or lie off the paper.
std::vector<std::string> ClippedOrOffThePaper(const report::Page& page);
// Components that printed anything (text as wide as it printed, rule, frame,
// picture or barcode) outside `area`, a rectangle of the page in millimetres.
std::vector<std::string> PrintedOutside(const report::Page& page, const report::TRectMm& area);

}  // namespace trade_print_test
