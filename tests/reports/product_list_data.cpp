/*
 * Extends the shared trade data with costs, reorder points and extra stock lines, chosen so that
 * each product list has to give a different balance for the same product. The base data goes in
 * first, since the updates change its products.
 */
#include "tests/reports/product_list_data.h"

#include "platform/ado/ado_connection.h"
#include "tests/support/table_rows.h"

namespace reports_test {

using testsupport::InsertRow;

void ProductListTest::SetUp() {
  TradeReportTest::SetUp();
  // A skip in the base SetUp returns only from that call, so without this check the statements
  // below would still run.
  if (IsSkipped()) return;
  Execute("update product set pro_bprice = 10, pro_rorder = 100, pro_brand = 'Acme', pro_type = 'A-1', "
          "pro_search = 'เขียนกระดาษ', pro_function = 'b' where pro_no = 'P1'");
  // The point equals 50 received less 8 sold, the case of a product exactly at its limit.
  Execute("update product set pro_bprice = 20, pro_rorder = 42, pro_brand = 'Acme', pro_type = 'B-2', "
          "pro_search = 'จดบันทึก', pro_function = 'a' where pro_no = 'P2'");
  Execute("update product set pro_bprice = 4, pro_total = 10, pro_rorder = 13, pro_brand = 'Bee', "
          "pro_type = 'A-1', pro_function = 'c' where pro_no = 'P3'");
  ado::TADOConnection connection;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(ConnectionString());
  // Stock flag 0 separates the two receipt totals of P1: 147 with this line, 140 without.
  InsertRow(connection, "order1",
            {{"inv_no", std::string("ORDV4000003")}, {"inv_date", std::string("01/01/2567")},
             {"of_no", std::string("000")}, {"pro_no", std::string("P1")}, {"pro_name", std::string("ปากกา")},
             {"pro_unit", std::string("อัน")}, {"attrib", std::string("L3")}, {"pro_qty", 7.0},
             {"price", 70.0}, {"total", 74.9}, {"stk_post", 0.0}});
  InsertRow(connection, "service1",
            {{"serv_no", std::string("SERV1000003")}, {"spr_no", std::string("P1")}, {"attrib", std::string("L2")},
             {"qty", 2.0}, {"stk_post", 1.0}});
  // The lower-case code tests matching to P2: the register deducts these 2 and shows 40.
  InsertRow(connection, "v_rent",
            {{"v_bill", std::string("RENT1000003")}, {"v_code", std::string("p2")}, {"attrib", std::string("L1")},
             {"qty", 2.0}, {"stk_post", 1.0}});
  InsertRow(connection, "v_rent",
            {{"v_bill", std::string("RENT1000004")}, {"v_code", std::string("P3")}, {"attrib", std::string("L1")},
             {"qty", 1.0}, {"stk_post", 1.0}});
}

}  // namespace reports_test
