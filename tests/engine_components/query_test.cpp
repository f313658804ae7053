// Queries beyond the start-up's: a live result edited in place, parameters taken from a
// master's current record, and dates, times and numbers crossing between the engine's
// forms and the dataset's.

#include <gtest/gtest.h>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_table.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "platform/data/data_source.h"
#include "platform/data/datetime.h"
#include "platform/data/errors.h"
#include "support/database_folder.h"

namespace ldb::components_test {
namespace {

using Strings = std::vector<std::string>;

class Query : public DatabaseFolder {
 protected:
  Query() {
    CreateFile("query_setup", PathOf("data_velto.ldb"), "",
               "create table rent (rent_no varchar(11), cust_no varchar(10), qty integer, rent_date date,"
               " rent_time time, stamp timestamp, price float);"
               "insert into rent (rent_no, cust_no, qty) values ('R1', 'C1', 1);"
               "insert into rent (rent_no, cust_no, qty) values ('R2', 'C2', 2);"
               "insert into rent (rent_no, cust_no, qty) values ('R3', 'C1', 3);"
               "create table customer (cust_no varchar(10), cust_name varchar(40));"
               "insert into customer values ('C1', 'Somchai');"
               "insert into customer values ('C2', 'Somsri')");
    Describe(database, "d_b", PathOf("data_velto.ldb"), "");
    query.SetDatabaseName("d_b");
  }

  TLDBDatabase database;
  TLDBQuery query;
};

TEST_F(Query, ALiveResultIsTheTableItselfAndCanBeEdited) {
  query.SetRequestLive(true);
  query.SQL().Add(" select rent_no, qty from rent ");
  query.Open();
  ASSERT_TRUE(query.CanModify());
  EXPECT_EQ(query.FieldCount(), 2);
  ASSERT_TRUE(query.Locate("rent_no", data::Variant("R2"), {}));
  query.Edit();
  query.FieldByName("qty")->SetAsInteger(20);
  query.Post();
  query.Close();
  // A condition makes the rows a table of their own, which cannot be edited.
  query.SQL().Clear();
  query.SQL().Add(" select * from rent where qty > 2 ");
  query.Open();
  EXPECT_FALSE(query.CanModify());
  EXPECT_FALSE(query.ReadOnly());  // the query's own setting stays as it was
  EXPECT_EQ(query.RecordCount(), 2);
  ASSERT_TRUE(query.Locate("rent_no", data::Variant("R2"), {}));
  EXPECT_EQ(query.FieldByName("qty")->AsInteger(), 20);
  query.Close();
  query.SetReadOnly(true);
  query.SQL().Clear();
  query.SQL().Add(" select rent_no, qty from rent ");
  query.Open();
  EXPECT_FALSE(query.CanModify());
}

// The engine's memory manager counts what a query holds; a closed query holds nothing more
// than it did before it opened, however many rows it read, also when it stays prepared to
// run again. The pages of the tables stay in the database's cache: another query reads them
// first.
TEST_F(Query, AClosedQueryGivesBackTheMemoryOfItsRows) {
  {
    TLDBQuery reader;
    reader.SetDatabaseName("d_b");
    reader.SQL().Add(" select count(*) from rent, customer ");
    reader.Open();
  }
  for (const char* sql : {" select rent_no, qty from rent order by qty desc ",
                          " select rent.rent_no, customer.cust_name from rent inner join customer"
                          " on rent.cust_no = customer.cust_no "}) {
    SCOPED_TRACE(sql);
    query.SQL().Clear();
    query.SQL().Add(sql);
    query.Prepare();
    const std::int64_t before = EngineMemoryManager.AllocatedBytes();
    query.Open();
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_GT(EngineMemoryManager.AllocatedBytes(), before);
    query.Close();
    EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), before);
  }
}

TEST_F(Query, ParametersComeFromTheMastersRecordAndTheQueryFollowsIt) {
  TLDBQuery customers;
  customers.SetDatabaseName("d_b");
  customers.SQL().Add(" select * from customer order by cust_no ");
  customers.Open();
  data::TDataSource source(&customers);
  query.SQL().Add(" select rent_no from rent where cust_no = :cust_no order by rent_no ");
  query.SetDataSource(&source);
  query.Open();
  const auto rents = [&] {
    Strings numbers;
    for (query.First(); !query.Eof(); query.Next()) numbers.push_back(query.FieldByName("rent_no")->AsString());
    return numbers;
  };
  EXPECT_EQ(rents(), (Strings{"R1", "R3"}));
  customers.Next();
  EXPECT_EQ(rents(), (Strings{"R2"}));
  data::TDataSource own(&query);
  EXPECT_THROW(query.SetDataSource(&own), data::EDatabaseError);
}

TEST_F(Query, DatesTimesAndNumbersKeepTheirValues) {
  const data::TDateTime date = data::EncodeDate(2024, 3, 5);
  const data::TDateTime time = data::EncodeTime(14, 30, 15, 0);
  query.SQL().Add(" update rent set rent_date = :d, rent_time = :t, stamp = :s, price = :p where rent_no = 'R1' ");
  query.ParamByName("d").SetAsDate(date);
  query.ParamByName("t").SetAsDateTime(time);
  query.ParamByName("t").SetDataType(data::ftTime);
  query.ParamByName("s").SetAsDateTime(date + time);
  query.ParamByName("p").SetAsFloat(1234.5);
  query.ExecSQL();
  EXPECT_EQ(query.RowsAffected(), 1);

  TLDBTable rent;
  rent.SetDatabaseName("d_b");
  rent.SetTableName("rent");
  rent.Open();
  EXPECT_EQ(rent.FieldByName("rent_date")->DataType(), data::ftDate);
  EXPECT_EQ(rent.FieldByName("rent_time")->DataType(), data::ftTime);
  EXPECT_DOUBLE_EQ(rent.FieldByName("rent_date")->AsDateTime(), date);
  EXPECT_NEAR(rent.FieldByName("rent_time")->AsDateTime(), time, 1e-8);
  EXPECT_NEAR(rent.FieldByName("stamp")->AsDateTime(), date + time, 1e-8);
  EXPECT_DOUBLE_EQ(rent.FieldByName("price")->AsFloat(), 1234.5);
  EXPECT_FALSE(rent.FieldByName("price")->IsNull());
  rent.Next();
  EXPECT_TRUE(rent.FieldByName("rent_date")->IsNull());
  // Written back through the dataset, a date stays the same day.
  rent.Edit();
  rent.FieldByName("rent_date")->SetAsDateTime(date + 1);
  rent.Post();
  rent.Close();
  query.SQL().Clear();
  query.SQL().Add(" select rent_no from rent where rent_date = :d ");
  query.ParamByName("d").SetAsDate(date + 1);
  query.Open();
  ASSERT_EQ(query.RecordCount(), 1);
  EXPECT_EQ(query.FieldByName("rent_no")->AsString(), "R2");
}

}  // namespace
}  // namespace ldb::components_test
