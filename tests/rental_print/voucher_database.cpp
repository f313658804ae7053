/*
 * Builds the surroundings the rental layouts are tested in: a customer, a data folder and the
 * global hand-off values, on top of the tables the base class provides. The bill and customer
 * numbers in the default lines agree with those SetUp writes, so a line added without overrides
 * belongs to the voucher the globals name. The line helpers lay the caller's columns over a full
 * default row and pass it to Insert. TearDown closes the connection before the folder is removed.
 */
#include "tests/rental_print/voucher_database.h"

#include <atomic>
#include <cstdint>
#include <fstream>

#include <unistd.h>

#include "common/globals.h"
#include "tests/support/small_bitmap.h"
#include "tests/support/table_rows.h"

namespace rental_print_test {

namespace {

std::filesystem::path NewDataFolder() {
  // The process id keeps test programs running side by side apart, the counter the tests within
  // one program, whose folders end in _0, _1 and so on.
  static std::atomic<int> counter{0};
  auto folder = std::filesystem::temp_directory_path() /
                ("veltorent_rental_print_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(folder);
  return folder;
}

}  // namespace

void VoucherDatabaseTest::SetUp() {
  BusinessTablesTest::SetUp();
  // After a skip in the base class nothing below may run, as it needs the connection; dataFolder
  // then stays empty.
  if (IsSkipped()) return;
  Insert("customer", {{"cust_no", "C0001"},
                      {"cust_name", "  บริษัท ทดสอบ จำกัด "},
                      {"cust_add1", "12 ถนนสุขุมวิท"},
                      {"cust_add2", "แขวงคลองเตย"},
                      {"cust_add4", "กรุงเทพฯ"},
                      {"cust_zip", "10110"},
                      {"cust_tel", "02-111-2222"},
                      {"cust_fax", ""},
                      {"cust_card", "3100500123456"},
                      {"cust_favorite", "VIP"}});

  dataFolder = NewDataFolder();
  BusinessConnectionString = ConnectionString();
  ::DatabaseKind = DatabaseKind();
  // Ends in a slash because file names such as "logo.bmp" are appended to it directly.
  AppPath = dataFolder.string() + "/";
  // These globals outlive a test, so all of them are set anew each time; otherwise a number or
  // column mode changed by one test would reach the next.
  PrintRentNo = "RENT0000001";
  PrintReturnNo = "RETN0000001";
  RentNo = "RENT0000001";
  ReturnSlipKind = ReturnSlip::ReturnVoucher;
  RentSlipColumnMode = SlipColumn::ProductCode;
  DepositSlipColumnMode = SlipColumn::ProductCode;
  Language = "0";
  CustomerLayoutSet = TCustomerLayoutSet::None;
}

void VoucherDatabaseTest::TearDown() {
  connection.Close();
  // The path is empty when SetUp was skipped before the folder was made.
  if (!dataFolder.empty()) std::filesystem::remove_all(dataFolder);
}

void VoucherDatabaseTest::AddLine(const Row& values) {
  // The defaults describe a line still out on rent: r_bill, d_return and t_return are empty until
  // the caller fills them.
  Row row = {{"v_bill", "RENT0000001"}, {"r_bill", ""},          {"v_code", "P001"},
             {"v_name", "เต็นท์"},        {"m_code", "C0001"},     {"m_name", "บริษัท ทดสอบ จำกัด"},
             {"attrib", ""},             {"attrib2", ""},         {"d_borrow", "01/02/2567"},
             {"d_limit", "05/02/2567"},  {"d_return", ""},        {"v_date", "01/02/2567"},
             {"v_time", "09:30:00"},     {"t_borrow", "09:30:00"}, {"t_return", ""},
             {"qty", 1.0},               {"p_per_u", 100.0},      {"price", 100.0},
             {"m_disper", 0.0},          {"earn", 0.0},           {"tax_rate", 0.0},
             {"total", 100.0},           {"tax", 0.0},            {"grand_total", 100.0},
             {"fine_bath", 0.0},         {"ref_order", ""},       {"rent_memo", ""},
             {"return_memo", ""},        {"f_end", "1"},          {"f_ok", "0"}};
  // Replaces a default or adds a column the defaults lack: passing only earn 400.0 changes that
  // one figure and keeps the rest.
  for (const auto& [column, value] : values) row[column] = value;
  Insert("v_rent", row);
}

void VoucherDatabaseTest::AddOfferLine(const std::string& table, const Row& values) {
  // Any table other than "tmp_rent" gets the booking number.
  Row row = {{"v_bill", table == "tmp_rent" ? "TRNN1000001" : "BOKN1000001"},
             {"m_code", "C0001"},     {"m_name", "บริษัท ทดสอบ จำกัด"},
             {"v_code", "P001"},      {"v_name", "เต็นท์"},
             {"attrib2", ""},         {"d_borrow", "01/05/2567"},
             {"d_limit", "05/05/2567"}, {"v_date", "10/01/2567"},
             {"qty", 1.0},            {"p_per_u", 100.0},
             {"m_disper", 0.0},       {"earn", 0.0},
             {"tax_rate", 7.0},       {"price", 100.0},
             {"total", 100.0},        {"tax", 0.0},
             {"grand_total", 100.0},  {"f_end", "1"},
             {"f_ok", "1"}};
  for (const auto& [column, value] : values) row[column] = value;
  Insert(table, row);
}

void VoucherDatabaseTest::Insert(const std::string& table, const Row& values) {
  testsupport::InsertRow(connection, table, {values.begin(), values.end()});
}

void VoucherDatabaseTest::WriteLogo() const {
  testsupport::WriteSmallBitmap(dataFolder / "logo.bmp");
}

}  // namespace rental_print_test
