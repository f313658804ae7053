// INSERT, UPDATE and DELETE, and the functions and aggregates that read the changed rows, in
// this engine (a database file and the in-memory store) and in SQLite, over the same tables:
// after each change the rows it reports and the whole changed table must agree. Where the
// dialects differ a step carries SQLite's text of the same change:
// - a transaction starts with START TRANSACTION, SQLite's with BEGIN;
// - a null first operand of "+" takes the value of the second (null + 1 is 1): SQLite adds
//   COALESCE;
// - the in-memory store keeps no undo, so ROLLBACK is compared on the database file only;
// - MIN and MAX of text ignore letter case in the engine; the compared columns hold texts of
//   one letter case at each position, where both orders agree;
// - a column's range is MINVALUE / MAXVALUE in the engine, a CHECK rule in SQLite.
// A change refused part of the way through its rows (a range, NOT NULL or a unique key) must
// fail in both and leave the whole table as it was, also inside a transaction.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine_database.h"
#include "sqlite_database.h"

namespace ldb::differential {
namespace {

struct Step {
  std::string Engine;
  std::string Table;     // compared whole after the step; empty: the step's own rows
  std::string Sqlite{};  // empty: the engine's text
  bool NeedsUndo = false;  // rolls back: left out on the in-memory store
  bool Fails = false;      // refused by both
};

const Step kSteps[] = {
    // Money meeting integers, before any change.
    {"select prod_id, price from products where price > 250", ""},
    {"select prod_id, price * 3, price / 4, 2 * price, price - 1 from products where price between 100 and 200", ""},
    {"select prod_id from products where price >= 400 and price < 401", ""},
    {"select sum(price), min(price), max(price) from products where prod_id < 40", ""},
    {"select count(*) from order_lines l join products p on l.prod_id = p.prod_id where l.price = p.price", ""},
    // LENGTH and MIN / MAX of stored texts.
    {"select cust_id, length(name), length(city) from customers where cust_id < 30", ""},
    {"select city, length(city) from customers where length(city) > 6 and cust_id < 40", ""},
    {"select min(city), max(city), min(name), max(name), min(status) from customers, orders"
     " where customers.cust_id = orders.cust_id and orders.order_id < 100",
     ""},
    {"select category, min(title), max(title) from products group by category", ""},
    // DISTINCT inside aggregates.
    {"select count(distinct city), count(city), count(distinct grade), sum(distinct grade), avg(distinct grade)"
     " from customers",
     ""},
    {"select city, count(distinct grade), sum(distinct grade) from customers group by city", ""},
    {"select o.status, count(distinct o.cust_id), count(distinct l.prod_id) from orders o"
     " join order_lines l on o.order_id = l.order_id group by o.status",
     ""},
    // Changes, each compared on the whole table.
    {"update products set price = price * 2 where category = 'Toys'", "products"},
    {"update products set price = price + 1 where price > 250", "products"},
    {"update order_lines set qty = qty + 1 where qty > 5", "order_lines"},
    {"delete from order_lines where qty > 9", "order_lines"},
    {"delete from orders where status = 'void'", "orders"},
    {"update customers set city = 'Korat' where city is null", "customers"},
    {"update customers set grade = grade + 1", "customers", "update customers set grade = coalesce(grade, 0) + 1"},
    {"update order_lines set line_no = line_no + 10", "order_lines"},
    {"insert into products (prod_id, title, price, category) values (100, 'Prod0100', 12.5, 'Books')", "products"},
    {"insert into customers (cust_id, name, grade) select order_id + 1000, status, 1 from orders where order_id < 20",
     "customers"},
    {"delete from customers where cust_id > 250", "customers"},
    {"update products set title = title || 'x', price = price / 2 where prod_id in (select prod_id from order_lines"
     " where qty = 3)",
     "products"},
    {"delete from order_lines where order_id in (select order_id from orders where cust_id < 50)", "order_lines"},
    {"select count(distinct prod_id), sum(distinct qty), min(price), max(price) from order_lines", ""},
    // Changes in a transaction: kept by COMMIT, undone by ROLLBACK.
    {"start transaction", "", "begin"},
    {"delete from orders where cust_id < 100", "orders"},
    {"update products set price = price * 3 where category = 'Food'", "products"},
    {"commit", "orders", "commit"},
    {"start transaction", "", "begin", true},
    {"delete from orders where cust_id < 200", "orders", "", true},
    {"update customers set grade = 0", "customers", "", true},
    {"insert into products (prod_id, title, price, category) values (101, 'Prod0101', 1, 'Books')", "products", "",
     true},
    {"rollback", "orders", "rollback", true},
    {"select count(*) from customers where grade = 0", "", "", true},
    {"select count(*) from products where prod_id = 101", "", "", true},
    // Changes refused part of the way through their rows. Rows 1..60: qty = k = item.
    {"create table levels (item integer, qty smallint minvalue 0 maxvalue 100, code varchar(10) not null,"
     " k integer unique)",
     "",
     "create table levels (item integer, qty integer check (qty between 0 and 100), code text not null,"
     " k integer unique)"},
    {"insert into levels select prod_id, prod_id, 'c', prod_id from products where prod_id <= 60", "levels"},
    {"update levels set qty = qty + 50, code = 'u'", "levels", "", false, true},
    {"update levels set code = case when item < 40 then 'd' end where item > 30", "levels", "", false, true},
    {"update levels set k = case when item = 30 then 60 else k + 100 end", "levels", "", false, true},
    {"insert into levels select item + 100, qty * 2, code, k + 100 from levels", "levels", "", false, true},
    {"start transaction", "", "begin"},
    {"update levels set qty = 0, code = 'kept' where item < 5", "levels"},
    {"update levels set qty = qty + 50, code = 'u'", "levels", "", false, true},
    {"insert into levels select item + 100, qty * 2, code, k + 100 from levels", "levels", "", false, true},
    {"commit", "levels", "commit"},
    {"drop table levels", ""},
    // Every row at once.
    {"update orders set status = 'done'", "orders"},
    {"delete from order_lines", "order_lines"},
};

class ChangeDifferential : public ::testing::TestWithParam<Storage> {};

TEST_P(ChangeDifferential, EveryChangeLeavesTheTablesAsInSQLite) {
  const std::vector<Table> tables = SalesTables();
  SqliteDatabase sqlite(tables);
  EngineDatabase engine(GetParam(), tables);
  for (const Step& step : kSteps) {
    if (step.NeedsUndo && GetParam() == Storage::Memory) continue;
    SCOPED_TRACE(step.Engine);
    const std::string sqliteText = step.Sqlite.empty() ? step.Engine : step.Sqlite;
    try {
      if (step.Fails) {
        EXPECT_ANY_THROW(sqlite.Exec(sqliteText)) << "SQLite took it";
        EXPECT_ANY_THROW(engine.Run(step.Engine)) << "the engine took it";
        const std::string all = "select * from " + step.Table;
        EXPECT_EQ(Sorted(engine.Query(all)), Sorted(sqlite.Query(all))) << "table " << step.Table;
        continue;
      }
      const bool reads = step.Engine.rfind("select", 0) == 0;
      if (reads) {
        EXPECT_EQ(Sorted(engine.Query(step.Engine)), Sorted(sqlite.Query(sqliteText)));
        continue;
      }
      const std::int64_t expectedCount = sqlite.Exec(sqliteText);
      const std::int64_t count = engine.Run(step.Engine);
      if (step.Sqlite.empty()) {
        EXPECT_EQ(count, expectedCount) << "rows changed";
      }
      if (step.Table.empty()) continue;
      const std::string all = "select * from " + step.Table;
      EXPECT_EQ(Sorted(engine.Query(all)), Sorted(sqlite.Query(all))) << "table " << step.Table;
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, ChangeDifferential, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::differential
