// SELECT over several tables through the processor, on a database file and on the in-memory
// store: joins of every kind, derived tables, grouping, subqueries, SELECT ... INTO and the
// choice between a live and a read-only result.

#include <gtest/gtest.h>

#include "dbengine/sql/operators/ao_group_by.h"
#include "dbengine/sql/operators/ao_join.h"
#include "dbengine/sql/operators/ao_table.h"
#include "support/query_database.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

// Customers 1-4 (Ploy has no city), orders of customers 1, 1, 2, a customer 9 that does not
// exist and none; payments of orders 10 and 12.
class PlannedSelect : public QueryDatabase {
protected:
  // Customer 1 has orders of 100 + 50 = 150 and customer 2 one of 75. Orders 13 and 14 match no
  // customer and customers 3 and 4 have no order, so outer joins have unpaired rows on both sides.
  // Changing a row here shifts expected rows across the tests below.
  PlannedSelect() {
    Create("cust", "id integer, name varchar(20), city varchar(20)");
    Create("ord", "ord_no integer, cust_id integer, amount float");
    Create("pay", "ord_no integer, paid float");
    Run("insert into cust values (1, 'Somchai', 'BKK'); insert into cust values (2, 'Malee', 'CNX');"
        " insert into cust values (3, 'Niran', 'BKK'); insert into cust values (4, 'Ploy', null)");
    Run("insert into ord values (10, 1, 100); insert into ord values (11, 1, 50);"
        " insert into ord values (12, 2, 75); insert into ord values (13, 9, 20);"
        " insert into ord values (14, null, 5)");
    Run("insert into pay values (10, 100); insert into pay values (12, 30)");
  }
};

// Null keys never match: the self join gives 2 x 2 + 1 + 1 = 6, with nothing for order 14. The
// full outer join has 3 pairs, 2 customers without orders and 2 orders without customers, 7 rows
// in all, while each count over a column skips its 2 nulls and gives 5.
TEST_P(PlannedSelect, JoinsOfEveryKind) {
  // In the nested join, o.amount = p.paid holds for order 10 (100 and 100) but not for order 12
  // (75 and 30), and customers 3 and 4 have nulls there, so one row is left. Used as one more key
  // of the inner join, it would let all four customers through, three of them with nulls. USING
  // and NATURAL both pair on ord_no, the one column name ord and pay share.
  ExpectQueries({
      {"select c.name, o.ord_no from cust c, ord o where c.id = o.cust_id order by 2",
       {{"Somchai", "10"}, {"Somchai", "11"}, {"Malee", "12"}}},
      {"select count(*) from cust, ord", {{"20"}}},
      // Every pair of equal keys: customer 1 has two orders (2 x 2), customers 2 and 9 one.
      {"select count(*) from ord a join ord b on a.cust_id = b.cust_id", {{"6"}}},
      {"select c.name, o.ord_no from cust c cross join ord o where o.ord_no = 14 and c.city = 'CNX'",
       {{"Malee", "14"}}},
      {"select c.name, o.ord_no from cust c inner join ord o on c.id = o.cust_id and o.amount > 60 order by 2",
       {{"Somchai", "10"}, {"Malee", "12"}}},
      {"select c.name, o.ord_no from cust c join ord o on o.cust_id = c.id where c.city = 'BKK' order by 2",
       {{"Somchai", "10"}, {"Somchai", "11"}}},
      {"select c.name, o.ord_no from cust c left outer join ord o on c.id = o.cust_id order by c.id, o.ord_no",
       {{"Somchai", "10"}, {"Somchai", "11"}, {"Malee", "12"}, {"Niran", "null"}, {"Ploy", "null"}}},
      // The rest of an outer join's ON decides between the pairs; unpaired rows stay.
      {"select c.name, o.ord_no from cust c left join ord o on c.id = o.cust_id and o.amount > 60 order by c.id",
       {{"Somchai", "10"}, {"Malee", "12"}, {"Niran", "null"}, {"Ploy", "null"}}},
      // WHERE on the side an outer join fills with nulls applies after the join.
      {"select c.name from cust c left join ord o on c.id = o.cust_id where o.ord_no is null order by 1",
       {{"Niran"}, {"Ploy"}}},
      {"select c.name, o.ord_no from cust c right join ord o on c.id = o.cust_id order by o.ord_no",
       {{"Somchai", "10"}, {"Somchai", "11"}, {"Malee", "12"}, {"null", "13"}, {"null", "14"}}},
      {"select count(*), count(c.id), count(o.ord_no) from cust c full outer join ord o on c.id = o.cust_id",
       {{"7", "5", "5"}}},
      {"select o.ord_no, p.paid from ord o join pay p using (ord_no) order by 1", {{"10", "100"}, {"12", "30"}}},
      {"select amount, paid from ord natural join pay order by 1", {{"75", "30"}, {"100", "100"}}},
      {"select c.name, p.paid from cust c join ord o on c.id = o.cust_id join pay p on o.ord_no = p.ord_no"
       " order by 2",
       {{"Malee", "30"}, {"Somchai", "100"}}},
      {"select c.name, p.paid from (cust c join ord o on c.id = o.cust_id) left join pay p on"
       " o.ord_no = p.ord_no where c.id = 1 order by o.ord_no",
       {{"Somchai", "100"}, {"Somchai", "null"}}},
      // WHERE applies after the outer join, also its equalities between the inner join's sides.
      {"select c.id, o.ord_no from cust c left join (ord o join pay p on o.ord_no = p.ord_no) on c.id = o.cust_id"
       " where o.amount = p.paid",
       {{"1", "10"}}},
      {"select distinct c.city from cust c, ord o where c.id = o.cust_id order by 1", {{"BKK"}, {"CNX"}}},
      {"select top 2 c.name, o.amount from cust c, ord o where c.id = o.cust_id order by o.amount desc",
       {{"Somchai", "100"}, {"Malee", "75"}}},
      {"select * from ord o join pay p on o.ord_no = p.ord_no order by 1",
       {{"10", "1", "100", "10", "100"}, {"12", "2", "75", "12", "30"}}},
      {"select p.*, c.name from cust c, ord o, pay p where c.id = o.cust_id and o.ord_no = p.ord_no order by 1",
       {{"10", "100", "Somchai"}, {"12", "30", "Malee"}}},
  });
}

TEST_P(PlannedSelect, TablesOfAnotherDatabaseFile) {
  // A unique folder name keeps the runs on the two stores from meeting each other's file.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / GenerateUniqueName("other_db");
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "notes.ldb").string();
  {
    // The block ends the other session before the fixture's session opens the same file. Locals go
    // in reverse order, so the processor and context are gone before the session they were built
    // on.
    TLDBLocalSession other;
    other.DatabaseName = GenerateUniqueName("notes");
    other.DatabaseFileName = file;
    other.Password.Password = "ลับ";
    other.CreateDatabase();
    other.SetConnected(true);
    TLDBSQLContext otherContext{other};
    TLDBSQLProcessor otherProcessor{otherContext};
    otherProcessor.SetSQLText("create table notes (cust_id integer, note varchar(20));"
                              " insert into notes values (2, 'pays late')");
    otherProcessor.ExecSQL();
  }
  // The bracketed path stands where a database name would, and the table's password follows its
  // alias. The one note is for customer 2, so the join gives Malee alone.
  ExpectQueries({{"select c.name, n.note from cust c join [" + file + "].notes n password \"ลับ\" on c.id = n.cust_id",
          {{"Malee", "pays late"}}}});
  // SELECT ... INTO can also create its table in the other file; id < 3 copies customers 1 and 2.
  Run("select id, name into [" + file + "].copied from cust where id < 3");
  ExpectQueries({{"select name from [" + file + "].copied order by id", {{"Somchai"}, {"Malee"}}}});
  // The folder exists but the file does not, so the open itself fails.
  EXPECT_EQ(CodeOfRun("select * from [" + folder.string() + "/none.ldb].notes"), EngineError::CannotOpenEngineTable);
  std::filesystem::remove_all(folder);
}

TEST_P(PlannedSelect, InMemoryTablesJoinTheDatabasesTables) {
  // The MEMORY word goes before the table name in each statement that uses such a table, INTO and
  // DROP included.
  Run("create table memory stock_work (cust_id integer, qty integer)");
  Run("insert into memory stock_work values (1, 5); insert into memory stock_work values (3, 2)");
  ExpectQueries({{"select c.name, s.qty from cust c left outer join memory stock_work s on c.id = s.cust_id order by c.id",
          {{"Somchai", "5"}, {"Malee", "null"}, {"Niran", "2"}, {"Ploy", "null"}}}});
  // An inner join this time, so customers 2 and 4, null in the query above, are not copied.
  Run("select c.name, s.qty into memory stock_copy from cust c join memory stock_work s on c.id = s.cust_id");
  ExpectQueries({{"select name, qty from memory stock_copy order by qty", {{"Niran", "2"}, {"Somchai", "5"}}}});
  Run("drop table memory stock_copy; drop table memory stock_work");
}

// TOP 2 gives ids 1 and 2 and the outer condition leaves 2; pushed below TOP, it would give 2 and
// 3. The totals per cust_id include 20 for customer 9 and 5 for the null key, and the join drops
// both.
TEST_P(PlannedSelect, DerivedTablesAndAliases) {
  // amount * 2 gives 200, 100, 150, 40 and 10, and only 200 is above 150, so order 10 is left. In
  // the UNION ALL, id > 2 takes 3 and 4 from cust and 9 from ord; the null cust_id fails the
  // comparison.
  ExpectQueries({
      {"select x.city, x.n from (select city, count(*) as n from cust group by city) x where x.n > 1",
       {{"BKK", "2"}}},
      {"select big.num from (select ord_no as num, amount * 2 as twice from ord) as big where big.twice > 150",
       {{"10"}}},
      {"select c.name, t.total from cust c join (select cust_id, sum(amount) as total from ord group by cust_id) t"
       " on c.id = t.cust_id order by 2",
       {{"Malee", "75"}, {"Somchai", "150"}}},
      {"select name as who from cust where id = 3", {{"Niran"}}},
      // The outer condition filters the derived table's rows, not the rows it was made from.
      {"select id from (select top 2 id from cust order by id) x where id > 1", {{"2"}}},
      {"select id from (select id from cust union all select cust_id from ord) x where id > 2 order by 1",
       {{"3"}, {"4"}, {"9"}}},
      {"select x.* from (select id, name from cust where id < 3) x order by x.id", {{"1", "Somchai"}, {"2", "Malee"}}},
      {"select t.cust_id, o.ord_no from (select cust_id, count(*) as n from ord group by cust_id) t, ord o"
       " where t.cust_id = o.cust_id and t.n > 1 order by 2",
       {{"1", "10"}, {"1", "11"}}},
  });
}

// Without GROUP BY, an empty input still makes one row, with count 0 and max null; with GROUP BY
// it makes no groups and so no rows. GROUP BY also takes a select-list alias, for an expression
// (twice) as well as a renamed column (town).
TEST_P(PlannedSelect, GroupingWithHaving) {
  // Orders per cust_id count 2 for customer 1 and 1 each for 2, 9 and null, so DISTINCT leaves 1
  // and 2.
  ExpectQueries({
      {"select cust_id, count(*) as n, sum(amount) from ord group by cust_id having count(*) > 1", {{"1", "2", "150"}}},
      // Null keys form one group, and nulls sort first.
      {"select city, count(*) from cust group by city order by 1", {{"null", "1"}, {"BKK", "2"}, {"CNX", "1"}}},
      {"select c.city, sum(o.amount) from cust c, ord o where c.id = o.cust_id group by c.city order by 2 desc",
       {{"BKK", "150"}, {"CNX", "75"}}},
      {"select count(*), max(amount) from ord where amount > 1000", {{"0", "null"}}},
      {"select city, count(*) from cust where id > 100 group by city", {}},
      {"select amount * 2 as twice, count(*) from ord where ord_no < 12 group by twice order by 1",
       {{"100", "1"}, {"200", "1"}}},
      {"select city as town, count(*) from cust group by town order by 1", {{"null", "1"}, {"BKK", "2"}, {"CNX", "1"}}},
      // The group rows themselves are made distinct.
      {"select distinct count(*) from ord group by cust_id order by 1", {{"1"}, {"2"}}},
  });
  EXPECT_EQ(CodeOfRun("select name, count(*) from cust"), EngineError::FieldNotInGroupBy);
  EXPECT_EQ(CodeOfRun("select city from cust group by nosuch"), EngineError::InvalidFieldForGroupBy);
}

// The NOT IN list holds 1 and 2, from orders 10 and 12. Its amount filter also drops order 14,
// whose null would, by the rules of SQL, keep NOT IN from being true for any customer.
TEST_P(PlannedSelect, SubqueriesOverPlannedSelects) {
  // The payments are 100 and 30: no amount is above both, so > ALL gives nothing, while >= ALL
  // lets order 10 through with exactly 100. The join inside EXISTS names c.id of the outer query
  // in its ON, so planning it must keep that condition for later instead of rejecting it.
  ExpectQueries({
      {"select name from cust where id in (select cust_id from ord) order by 1", {{"Malee"}, {"Somchai"}}},
      {"select name from cust where id not in (select cust_id from ord where amount > 60) order by 1",
       {{"Niran"}, {"Ploy"}}},
      {"select name from cust c where exists (select * from ord o where o.cust_id = c.id and o.amount < 60)",
       {{"Somchai"}}},
      {"select name from cust c where not exists (select * from ord o where o.cust_id = c.id) order by 1",
       {{"Niran"}, {"Ploy"}}},
      {"select name from cust c where exists (select * from ord o join pay p on o.ord_no = p.ord_no"
       " and o.cust_id = c.id) order by 1",
       {{"Malee"}, {"Somchai"}}},
      {"select name from cust where id = (select max(cust_id) from ord where amount > 60)", {{"Malee"}}},
      {"select ord_no from ord where amount > all (select paid from pay) order by 1", {}},
      {"select ord_no from ord where amount >= all (select paid from pay)", {{"10"}}},
      {"select c.name from cust c join ord o on c.id = o.cust_id where o.ord_no in (select ord_no from pay)"
       " order by 1",
       {{"Malee"}, {"Somchai"}}},
      {"(select id from cust) except (select cust_id from ord) order by 1", {{"3"}, {"4"}}},
      {"(select id from cust) intersect (select o.cust_id from ord o join pay p on o.ord_no = p.ord_no) order by 1",
       {{"1"}, {"2"}}},
      {"(select city from cust c join ord o on c.id = o.cust_id) union all corresponding (select city from cust"
       " where id = 3) order by 1",
       {{"BKK"}, {"BKK"}, {"BKK"}, {"CNX"}}},
  });
  EXPECT_EQ(CodeOfRun("select name from cust where id = (select cust_id from ord)"), EngineError::SubqueryHasManyRows);
}

TEST_P(PlannedSelect, SelectIntoCopiesTheRows) {
  // The alias total becomes the new table's column name, which the query below relies on.
  Run("select c.name, sum(o.amount) as total into totals from cust c, ord o where c.id = o.cust_id group by c.name");
  Create("totals_kept", "x integer");
  EXPECT_EQ(Query("select name, total from totals order by name"), (Rows{{"Malee", "75"}, {"Somchai", "150"}}));
  Run("drop table totals");
  // An existing table keeps its rows.
  Run("insert into totals_kept values (7)");
  // INTO creates its table and fails when the name is taken; the 7 read next shows that the old
  // rows were not touched.
  EXPECT_EQ(CodeOfRun("select id into totals_kept from cust"), EngineError::CannotCreateImportedTable);
  EXPECT_EQ(Query("select x from totals_kept"), Rows{{"7"}});
  // INSERT takes its rows from a planned SELECT as well.
  EXPECT_EQ(Run("insert into totals_kept select o.ord_no from ord o join pay p on o.ord_no = p.ord_no"), 2);
  EXPECT_EQ(Query("select x from totals_kept order by x"), (Rows{{"7"}, {"10"}, {"12"}}));
}

TEST_P(PlannedSelect, LiveOnlyWhenAskedForAPlainTable) {
  processor.SetSQLText(" select * from cust  order by id ");
  // Even this plain query gives a separate result while RequestLive has not been set.
  EXPECT_FALSE(processor.Execute()->IsTableOperator);
  // The flag stays on in the context, so the statements of the loop below ask for a live result
  // too and do not get one because of their shape: a computed column, TOP, grouping and a join.
  context.RequestLive = true;
  processor.SetSQLText(" select * from cust  order by id ");
  TLDBAO* live = processor.Execute();
  EXPECT_TRUE(live->IsTableOperator);
  EXPECT_EQ(live->RecordCount(), 4);
  for (const char* sql : {"select id + 1 from cust", "select top 1 id from cust",
                          "select city, count(*) from cust group by city",
                          "select c.id from cust c, ord o where c.id = o.cust_id"}) {
    SCOPED_TRACE(sql);
    processor.SetSQLText(sql);
    EXPECT_FALSE(processor.Execute()->IsTableOperator);
  }
}

TEST_P(PlannedSelect, ErrorsGiveTheirCodes) {
  // An explicit JOIN whose ON has no equality is an error, while tables listed with commas may
  // form a cross join. An unknown column gets its code from the clause that holds it: WHERE and a
  // join's ON share one, HAVING has its own.
  const std::vector<std::pair<std::string, EngineError>> cases = {
      {"select * from cust c join ord o on c.id < o.cust_id", EngineError::JoinWithoutKeyFields},
      {"select * from cust left where id = 1", EngineError::JoinKeywordExpected},
      {"select * from cust left ord", EngineError::UnexpectedEndAfterLeft},
      {"select * from cust join", EngineError::JoinedTableNameExpected},
      {"select * from cust, ", EngineError::NextFromTableExpected},
      {"select * from cust where nosuch = 1", EngineError::SearchConditionNotApplicable},
      {"select count(*) from cust group by city having nosuch > 1", EngineError::HavingConditionNotApplicable},
      {"select * from cust join ord on cust.id = ord.cust_id and nosuch = 1",
       EngineError::SearchConditionNotApplicable},
      {"select * from (select * from cust) x join ord using", EngineError::JoinSubqueryParenthesisExpected},
      {"select * from no_such_file.cust", EngineError::CannotOpenEngineTable},
      {"select * from", EngineError::FirstFromTableExpected},
      {"select * from cust password secret", EngineError::TablePasswordExpected},
      {"select city from cust group city", EngineError::GroupByKeywordExpected},
      {"select id into", EngineError::SelectIntoTableNameExpected},
  };
  for (const auto& [sql, code] : cases) {
    SCOPED_TRACE(sql);
    EXPECT_EQ(CodeOfRun(sql), code);
  }
}

// Each test runs once per store against the same expected rows, so a result may not depend on
// where the tables are kept.
INSTANTIATE_TEST_SUITE_P(BothStores, PlannedSelect, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
