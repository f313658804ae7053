#pragma once
// A business database with the schema and its installation rows, a customer
// and the hand-off values a rental window leaves, for laying the rental
// layouts out over real rows. Each test gets a data folder of its own (AppPath)
// where it may put a logo.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ado/ado_connection.h"
#include "platform/data/variant.h"
#include "platform/report/page.h"
#include "tests/support/business_tables_test.h"
#include "tests/support/page_texts.h"

namespace rental_print_test {

using Row = std::map<std::string, data::Variant>;

class VoucherDatabaseTest : public testsupport::BusinessTablesTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  void SetRental(const std::string& column, const data::Variant& value) { Set("rent_sys", column, value); }
  // Inserts a v_rent line: the defaults of voucher "RENT0000001" of customer
  // "C0001", overridden by `values`.
  void AddLine(const Row& values);
  // Inserts a line of quotation TRNN1000001 (table "tmp_rent") or booking
  // BOKN1000001 ("tmp_book") of customer C0001, overridden by `values`.
  void AddOfferLine(const std::string& table, const Row& values);
  // Inserts a row with the values given, all bound as parameters.
  void Insert(const std::string& table, const Row& values);
  // Writes a small picture to AppPath + "logo.bmp".
  void WriteLogo() const;

  std::filesystem::path dataFolder;
};

using testsupport::TextOf;
using testsupport::TextsOf;

}  // namespace rental_print_test
