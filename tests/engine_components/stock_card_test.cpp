// The stock card's work table in the in-memory database: dropped (also when missing),
// created, filled one row per run with parameters, and read back ordered by a computed
// date key through persistent and calculated fields.

#include <gtest/gtest.h>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_query.h"
#include "platform/data/data_source.h"
#include "support/database_folder.h"

namespace ldb::components_test {
namespace {

// Stock movements are written to an in-memory table and read back in date order, with a running
// balance computed while the rows are walked. Rebuild must come before Insert and OpenByDate, as
// it creates the table they use. All helpers share one query, so each closes it and replaces its
// SQL before running its own statement.
struct Movement {
  const char* InvNo;
  const char* InvDate;  // dd/mm/yyyy, Buddhist era
  double Qty;
  int FgOk;
};

class StockCard : public DatabaseFolder {
 protected:
  StockCard() {
    // The window's own database: a file without a password; MEMORY is reached through it.
    TLDBDatabase creator;
    // A second alias is used because this component is still alive when the fixture's own database
    // is described for the same file.
    Describe(creator, "dp_p_setup", PathOf("data_tranfer.ldb"), "");
    creator.CreateDatabase();
    Describe(database, "dp_p", PathOf("data_tranfer.ldb"), "");
    query.SetDatabaseName("dp_p");
  }
  // The table belongs to the process and not to this fixture, so it would otherwise still be there
  // for the next test.
  ~StockCard() override { Exec({" drop table memory stock "}); }

  // The lines together form one statement. The query is closed first because ExecSQL is refused
  // while a result is open.
  void Exec(const std::vector<std::string>& lines) {
    query.Close();
    query.SQL().Clear();
    for (const std::string& line : lines) query.SQL().Add(line);
    query.ExecSQL();
  }

  void Rebuild() {
    // Dropping first keeps the create from meeting a table left by an earlier call; a missing
    // table is no error here.
    Exec({" drop table memory stock "});
    Exec({" create table memory stock ",
          " (Inv_no string(20),Inv_Date string(10),Inv_Time string(11),Due_Date string(10),Cust_no string(10),"
          "Cust_Name string(80),Sum_Total float,Fg_Ok integer, ",
          " Pro_No string(10), Pro_Name string(50), Pro_Qty float, Pro_Unit string(10), Price float) "});
  }

  // Only the number, date, quantity and Fg_Ok differ between rows. The total follows from the
  // quantity at a price of 12.5, so a quantity of 10 gives 125.
  void Insert(const Movement& row) {
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(" insert into memory stock (Inv_no,Inv_Date,Inv_Time,Due_Date,Cust_No, ");
    query.SQL().Add(" cust_name,sum_total,fg_ok, ");
    query.SQL().Add(" pro_no,pro_name,pro_qty,pro_unit,price ) ");
    query.SQL().Add(" Values ");
    query.SQL().Add(" (:pinv_no,:pinv_date,:pinv_time,:pdue_date,:pcust_no, ");
    query.SQL().Add(" :pcust_name,:psum_total,:pfg_ok, ");
    query.SQL().Add(" :ppro_no,:ppro_name,:ppro_qty,:ppro_unit,:pprice ) ");
    query.ParamByName("pinv_no").SetAsString(row.InvNo);
    query.ParamByName("pinv_date").SetAsString(row.InvDate);
    query.ParamByName("pinv_time").SetAsString("10:15:00 AM");
    query.ParamByName("pdue_date").SetAsString("");
    query.ParamByName("pcust_no").SetAsString("C001");
    query.ParamByName("pcust_name").SetAsString("สมชาย");
    query.ParamByName("psum_total").SetAsFloat(row.Qty * 12.5);
    query.ParamByName("pfg_ok").SetAsInteger(row.FgOk);
    query.ParamByName("ppro_no").SetAsString("P01");
    query.ParamByName("ppro_name").SetAsString("เต็นท์");
    query.ParamByName("ppro_qty").SetAsFloat(row.Qty);
    query.ParamByName("ppro_unit").SetAsString("หลัง");
    query.ParamByName("pprice").SetAsFloat(12.5);
    query.ExecSQL();
    EXPECT_EQ(query.RowsAffected(), 1);
  }

  void OpenByDate() {
    query.Close();
    query.SQL().Clear();
    query.SQL().Add(" select  Inv_No,Inv_Date,Inv_Time,Due_Date,Cust_No, ");
    query.SQL().Add(" Cust_Name,Sum_Total,Fg_Ok,Pro_No,Pro_Name,Pro_Qty, ");
    query.SQL().Add(" Pro_Unit,Price, ");
    // Positions count from 1. For 05/02/2567 the pieces are 2567, 02 and 05, joined to 25670205.
    // With the year first and fixed widths, sorting the text sorts the dates.
    query.SQL().Add(" substring(Inv_Date,7,4) + substring(Inv_Date,4,2) ");
    query.SQL().Add(" + substring(Inv_Date,1,2) as FInv_Date ");
    query.SQL().Add(" from memory stock order by FInv_Date ");
    query.Open();
  }

  TLDBDatabase database;
  TLDBQuery query;
};

TEST_F(StockCard, RowsComeBackOrderedByTheirDateWithCalculatedBalances) {
  Rebuild();
  // The rows are deliberately not in date order: the first one inserted belongs second.
  const Movement rows[] = {
      {"RC-3", "05/02/2567", 10, 3}, {"IV-1", "15/01/2567", 4, 1}, {"IV-2", "28/02/2567", 3, 2}};
  for (const Movement& row : rows) Insert(row);

  // The fields are created before the query opens, so the result uses them instead of making its
  // own. The numbers have four characters and still fit in five.
  data::TField& invNo = query.CreateField("Inv_No", data::ftString, 5);  // narrower than the column
  data::TField& qty = query.CreateField("Pro_Qty", data::ftFloat);
  data::TField& fgOk = query.CreateField("Fg_Ok", data::ftSmallint);
  data::TField& custName = query.CreateField("Cust_Name", data::ftString, 80);
  data::TField& date = query.CreateField("FInv_Date", data::ftString, 30);
  // The select has no such column; the value comes only from OnCalcFields.
  data::TField& balance = query.CreateField("Balance", data::ftFloat, 0, data::TFieldKind::fkCalculated);
  double running = 0;
  // The sum lives outside the dataset and grows with every call, so a balance is right only when
  // the rows are calculated once each, in order, from a sum of 0.
  query.OnCalcFields = [&](data::TDataSet&) {
    // A flag of 3 or more adds the quantity; a lower one takes it away.
    const bool receipt = fgOk.AsInteger() >= 3;
    running += receipt ? qty.AsFloat() : -qty.AsFloat();
    balance.SetAsFloat(running);
  };
  OpenByDate();
  data::TDataSource source(&query);
  EXPECT_EQ(query.RecordCount(), 3);

  std::vector<std::string> seen;
  // Opening the query may already have run the handler, so the sum is set back just before the
  // walk.
  running = 0;
  for (query.First(); !query.Eof(); query.Next()) {
    seen.push_back(invNo.AsString() + " " + date.AsString() + " " + balance.AsString());
    EXPECT_EQ(custName.AsString(), "สมชาย");
  }
  // The balance goes 0 - 4 = -4, then -4 + 10 = 6, then 6 - 3 = 3.
  EXPECT_EQ(seen, (std::vector<std::string>{"IV-1 25670115 -4", "RC-3 25670205 6", "IV-2 25670228 3"}));
  EXPECT_FALSE(query.CanModify());
  // The source is local to the test while the query lives on in the fixture, so the link is cut
  // first.
  source.SetDataSet(nullptr);
}

TEST_F(StockCard, ATableThatIsNotThereIsDroppedWithoutComplaintAndTheCardStartsEmpty) {
  Exec({" drop table memory stock "});
  // The first drop may still find a table, but this one certainly finds none.
  Exec({" drop table memory stock "});
  Rebuild();
  OpenByDate();
  EXPECT_TRUE(query.IsEmpty());
  EXPECT_EQ(query.RecordCount(), 0);
  EXPECT_TRUE(query.Eof());
  // The table is the process's one in-memory table: another alias sees the rows too.
  Insert({"IV-9", "01/03/2567", 1, 1});
  TLDBQuery other;
  // No component here was described under this name, yet the query reaches the table that was
  // filled through dp_p.
  other.SetDatabaseName("MEMORY");
  other.SQL().Add(" select * from memory stock ");
  other.Open();
  EXPECT_EQ(other.RecordCount(), 1);
  EXPECT_EQ(other.FieldByName("pro_unit")->AsString(), "หลัง");
  EXPECT_TRUE(other.FieldByName("due_date")->IsNull());  // an empty text is stored as null
}

}  // namespace
}  // namespace ldb::components_test
