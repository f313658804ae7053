// The same SELECTs over the same few thousand rows in this engine (a database file and the
// in-memory store) and in SQLite: the results must agree, as multisets, or row for row where
// ORDER BY fixes the order on unique keys. Where the engine's own dialect differs the case
// carries SQLite's text of the same question:
// - TOP n[, m] is LIMIT n [OFFSET m-1];
// - "+" joins texts and leaves a null part out, SQLite's "||" with COALESCE does the same;
// - dates are compared with TODATE('...', 'YYYY-MM-DD'), SQLite's with ISO texts;
// - a comparison with a null operand is false except "<>", which is true: SQLite adds the
//   nulls with IS NULL;
// - IN over a subquery searches a null tested value like any other value: SQLite adds the
//   null that finds a null among the subquery's rows.
// Nulls sort first in ascending and last in descending order in both, so ORDER BY needs no
// second text.
// Left out as documented differences of the engine: a column outside GROUP BY (read from the
// group's last row), MIN and MAX over texts that differ in letter case only (they ignore letter
// case), and texts that differ in punctuation or letter case only (the engine orders texts by
// the locale's collation). Changes, LENGTH, MIN and MAX of text, money with integers and
// DISTINCT inside aggregates are compared in change_differential_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine_database.h"
#include "sqlite_database.h"

namespace ldb::differential {
namespace {

struct Case {
  std::string Engine;
  std::string Sqlite{};  // empty: the engine's text
  bool Ordered = false;  // the ORDER BY fixes every row's place
};

const Case kCases[] = {
    // Joins of every kind.
    {"select c.name, o.order_id, o.status from customers c, orders o where c.cust_id = o.cust_id"
     " and o.status = 'paid'"},
    {"select o.order_id, l.line_no, l.qty from orders o inner join order_lines l on o.order_id = l.order_id"
     " where l.qty > 7 and o.status = 'open'"},
    {"select c.cust_id, o.order_id from customers c left join orders o on c.cust_id = o.cust_id where c.grade = 2"},
    {"select c.cust_id, o.order_id from customers c left outer join orders o on c.cust_id = o.cust_id"
     " and o.status = 'void' where c.city = 'Phuket'"},
    {"select c.cust_id from customers c left join orders o on c.cust_id = o.cust_id where o.order_id is null"},
    {"select c.name, o.order_id from customers c right join orders o on c.cust_id = o.cust_id where o.order_id < 300"},
    {"select c.cust_id, o.order_id from customers c full outer join orders o on c.cust_id = o.cust_id"},
    {"select c.cust_id, p.prod_id from customers c cross join products p where c.cust_id < 4 and p.prod_id < 6"},
    {"select c.city, p.category, l.qty from customers c join orders o on c.cust_id = o.cust_id"
     " join order_lines l on o.order_id = l.order_id join products p on l.prod_id = p.prod_id"
     " where o.order_date >= TODATE('2024-06-01', 'YYYY-MM-DD')",
     "select c.city, p.category, l.qty from customers c join orders o on c.cust_id = o.cust_id"
     " join order_lines l on o.order_id = l.order_id join products p on l.prod_id = p.prod_id"
     " where o.order_date >= '2024-06-01'"},
    {"select o.order_id, p.title from orders o, order_lines l, products p where o.order_id = l.order_id"
     " and l.prod_id = p.prod_id and p.price > 480"},
    {"select l.order_id, l.line_no, p.title from order_lines l left join products p on l.prod_id = p.prod_id"
     " where l.order_id < 100"},
    {"select c.cust_id, d.cust_id from customers c join customers d on c.city = d.city"
     " where c.cust_id < 6 and d.grade = 1"},
    {"select l.order_id, l.line_no, p.prod_id from order_lines l join products p on l.price = p.price"
     " where l.order_id < 60"},
    {"select c.city, o.order_id from customers c join orders o on c.cust_id = o.cust_id where o.order_id < 100"
     " order by c.city desc, o.order_id",
     "", true},
    {"select a.order_id, a.line_no, b.line_no from order_lines a join order_lines b on a.order_id = b.order_id"
     " and a.prod_id = b.prod_id where a.line_no < b.line_no"},
    {"select c.cust_id, p.prod_id, o.order_id from customers c, products p, orders o where c.cust_id = o.cust_id"
     " and p.prod_id < 3 and c.cust_id < 10"},
    // A few rows against a table many times larger, found through its primary key.
    {"select l.order_id, l.line_no, o.status from order_lines l join orders o on l.order_id = o.order_id"
     " where l.order_id < 20"},
    {"select l.order_id, l.prod_id, o.order_id from order_lines l left join orders o on l.prod_id = o.order_id"
     " and o.status = 'paid' where l.order_id < 15"},
    {"select o.order_id, c.name from customers c right join orders o on c.cust_id = o.cust_id"
     " where o.order_id < 12"},
    // Join keys named only by the select list or only by the ORDER BY.
    {"select c.cust_id, o.cust_id, o.order_id from customers c join orders o on c.cust_id = o.cust_id"
     " where o.order_id < 40 order by o.cust_id, o.order_id",
     "", true},
    {"select o.order_id from customers c join orders o on c.cust_id = o.cust_id where o.order_id < 40"
     " order by c.cust_id desc, o.order_id",
     "", true},
    // Grouping with HAVING and aggregates.
    {"select cust_id, sum(order_id) as s from orders group by cust_id having sum(order_id) > 5000 order by s desc,"
     " cust_id",
     "", true},
    {"select cust_id from customers where grade > (select avg(grade) from customers)"},
    {"select city, count(*) as n from customers group by city having n > 40"},
    {"select count(*) from orders o where o.cust_id in (select cust_id from customers where city = 'Udon')"},
    {"select o.cust_id, count(*), sum(l.qty), min(l.price), max(l.price) from orders o"
     " join order_lines l on o.order_id = l.order_id group by o.cust_id having count(*) > 12"},
    {"select city, count(*), count(grade), sum(grade), avg(grade) from customers group by city"},
    {"select p.category, o.status, sum(l.qty * l.price), count(l.qty) from orders o join order_lines l"
     " on o.order_id = l.order_id join products p on l.prod_id = p.prod_id group by p.category, o.status"},
    {"select status, count(*) from orders where cust_id > 300 group by status having count(*) > 5"},
    {"select count(*), sum(qty), max(price) from order_lines where qty > 100"},
    {"select status, count(*) from orders where order_id < 0 group by status"},
    {"select x.city, x.n from (select city, count(*) as n from customers group by city) x where x.n > 40"},
    {"select x.cust_id from (select top 20 cust_id, grade from customers order by cust_id) x where grade = 1",
     "select x.cust_id from (select cust_id, grade from customers order by cust_id limit 20) x where grade = 1"},
    {"select u.id from (select cust_id as id from customers where grade = 1 union all select cust_id from orders"
     " where status = 'void') u where id < 50"},
    {"select c.name, t.total from customers c join (select cust_id, sum(order_id) as total from orders"
     " group by cust_id) t on c.cust_id = t.cust_id where t.total > 4000"},
    // ORDER BY with several keys, DESC and nulls; DISTINCT.
    {"select cust_id, grade, city from customers order by grade desc, city, cust_id desc", "", true},
    {"select order_id, order_date, status from orders where cust_id < 20 order by status desc, order_date, order_id",
     "", true},
    {"select p.category, sum(l.qty) as total from order_lines l join products p on l.prod_id = p.prod_id"
     " group by p.category order by 2 desc",
     "", true},
    {"select name from customers where grade = 1 order by joined desc, cust_id", "", true},
    {"select c.city, count(o.order_id), count(*) from customers c left join orders o on c.cust_id = o.cust_id"
     " group by c.city order by 1",
     "", true},
    {"select category, sum(price), avg(price), min(price) from products group by category"},
    {"select b.cust_id from (select * from (select cust_id, city from customers) a where a.cust_id < 150) b"
     " where b.city = 'Udon'"},
    {"select c.cust_id, o.order_id from customers c full join orders o on c.cust_id = o.cust_id"
     " where c.grade = 1 or o.status = 'void'"},
    {"select distinct city, grade from customers"},
    {"select distinct top 3 city from customers order by city",
     "select distinct city from customers order by city limit 3", true},
    {"select order_id, line_no, qty * price as total from order_lines where qty > 8 order by total desc,"
     " order_id, line_no",
     "", true},
    {"select distinct status from orders order by status desc", "", true},
    {"select order_id, line_no, price from order_lines where order_id < 80 order by price desc, order_id desc,"
     " line_no",
     "", true},
    {"select o.cust_id, sum(l.qty) as q from orders o join order_lines l on o.order_id = l.order_id"
     " group by o.cust_id order by q desc, 1",
     "", true},
    {"select distinct o.status, c.city from orders o join customers c on o.cust_id = c.cust_id"},
    // Set operations.
    {"select city from customers union select category from products"},
    {"(select city from customers) union (select category from products) order by 1",
     "select city from customers union select category from products order by 1", true},
    {"select cust_id from orders where status = 'void' union all select cust_id from customers where grade = 1"},
    {"select cust_id from customers intersect select cust_id from orders"},
    {"select c.cust_id, c.city from customers c where grade = 1 union select o.cust_id, o.status from orders o"
     " where o.order_id < 50"},
    {"select cust_id from customers except select cust_id from orders where status = 'paid'"},
    {"select prod_id from order_lines where qty = 10 except select prod_id from products where category = 'Toys'"},
    {"select cust_id from orders except select cust_id from customers"},
    {"select grade from customers where city = 'Udon' intersect select grade from customers where city = 'Phuket'"},
    {"select grade, city from customers where cust_id < 30 union select grade, city from customers"
     " where cust_id > 280"},
    // IN and EXISTS subqueries.
    {"select city, count(*) from customers group by city having count(*) > (select count(*) / 10 from customers)"},
    {"select count(*) from (select distinct city from customers) x"},
    {"select order_id, (select max(price) from products) from orders where order_id < 5"},
    {"select prod_id, title from products where prod_id in (select prod_id from order_lines where qty > 9)"},
    {"select cust_id from customers where cust_id not in (select cust_id from orders where cust_id is not null)"},
    {"select c.cust_id from customers c where exists (select * from orders o where o.cust_id = c.cust_id"
     " and o.status = 'void')"},
    {"select p.prod_id from products p where not exists (select * from order_lines l where l.prod_id = p.prod_id)"},
    {"select order_id from orders where cust_id = (select max(cust_id) from customers)"},
    // A null tested value is found among the subquery's nulls.
    {"select o.order_id from orders o join customers c on o.cust_id = c.cust_id where c.city in"
     " (select city from customers where grade = 5) and o.order_id < 200",
     "select o.order_id from orders o join customers c on o.cust_id = c.cust_id where (c.city in"
     " (select city from customers where grade = 5) or c.city is null and exists (select * from customers"
     " where grade = 5 and city is null)) and o.order_id < 200"},
    {"select c.cust_id from customers c where not exists (select * from orders o join order_lines l"
     " on o.order_id = l.order_id where o.cust_id = c.cust_id and l.qty > 8)"},
    {"select name, (select count(*) from orders o where o.cust_id = c.cust_id) from customers c where c.grade = 4"},
    {"select name from customers where city in ('Udon', 'Phuket') and name like 'Cust01%'"},
    // TOP.
    {"select top 10 order_id, order_date from orders order by order_date desc, order_id",
     "select order_id, order_date from orders order by order_date desc, order_id limit 10", true},
    {"select top 5, 11 cust_id, name from customers order by cust_id",
     "select cust_id, name from customers order by cust_id limit 5 offset 10", true},
    {"select top 3 c.cust_id, count(*) from customers c join orders o on c.cust_id = o.cust_id group by c.cust_id"
     " order by 2 desc, 1",
     "select c.cust_id, count(*) from customers c join orders o on c.cust_id = o.cust_id group by c.cust_id"
     " order by 2 desc, 1 limit 3",
     true},
    // The engine's own rules, asked of SQLite in its words.
    {"select cust_id from customers where grade <> 3",
     "select cust_id from customers where grade <> 3 or grade is null"},
    {"select name + '/' + city from customers where cust_id < 40",
     "select name || '/' || coalesce(city, '') from customers where cust_id < 40"},
    {"select order_id from orders where order_date between TODATE('2023-03-01', 'YYYY-MM-DD')"
     " and TODATE('2023-03-31', 'YYYY-MM-DD')",
     "select order_id from orders where order_date between '2023-03-01' and '2023-03-31'"},
};

class SelectDifferential : public ::testing::TestWithParam<Storage> {
protected:
  static void SetUpTestSuite() {
    tables_ = std::make_unique<std::vector<Table>>(SalesTables());
    sqlite_ = std::make_unique<SqliteDatabase>(*tables_);
  }
  static void TearDownTestSuite() {
    sqlite_.reset();
    tables_.reset();
  }

  static std::unique_ptr<std::vector<Table>> tables_;
  static std::unique_ptr<SqliteDatabase> sqlite_;
};

std::unique_ptr<std::vector<Table>> SelectDifferential::tables_;
std::unique_ptr<SqliteDatabase> SelectDifferential::sqlite_;

TEST_P(SelectDifferential, TheEngineAgreesWithSQLite) {
  EngineDatabase engine(GetParam(), *tables_);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.Engine);
    Rows expected = sqlite_->Query(c.Sqlite.empty() ? c.Engine : c.Sqlite);
    Rows actual;
    try {
      actual = engine.Query(c.Engine);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
      continue;
    }
    if (!c.Ordered) {
      std::sort(expected.begin(), expected.end());
      std::sort(actual.begin(), actual.end());
    }
    EXPECT_EQ(actual.size(), expected.size());
    EXPECT_EQ(actual, expected);
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, SelectDifferential, ::testing::Values(Storage::File, Storage::Memory),
                         [](const ::testing::TestParamInfo<Storage>& info) {
                           return info.param == Storage::File ? "File" : "Memory";
                         });

}  // namespace
}  // namespace ldb::differential
