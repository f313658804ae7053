// Filters by text and by handler, the searches that honour them, Lookup, BLOB streams over a
// memo field, a post the engine refuses, and the provider operations.

#include <gtest/gtest.h>

#include "dbengine/components/ldb_blob_stream.h"
#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_engine_error.h"
#include "dbengine/components/ldb_query.h"
#include "dbengine/components/ldb_table.h"
#include "support/database_folder.h"

namespace ldb::components_test {
namespace {

using Strings = std::vector<std::string>;

// Four goods whose quantities (2, 5, 7, 1) and mixed-case names let number, pattern and case
// filters each pick a different set. The memo starts null in all of them.
class Filters : public DatabaseFolder {
 protected:
  Filters() {
    CreateFile("filters_setup", PathOf("data_velto.ldb"), "",
               "create table goods (code varchar(10), name varchar(30), qty integer, note memo);"
               "insert into goods values ('A1', 'Tent', 2, null);"
               "insert into goods values ('B2', 'table', 5, null);"
               "insert into goods values ('C3', 'chair', 7, null);"
               "insert into goods values ('D4', 'Tarp', 1, null)");
    Describe(database, "d_b", PathOf("data_velto.ldb"), "");
    goods.SetDatabaseName("d_b");
    goods.SetTableName("goods");
    goods.Open();
  }

  // Walks the table itself, so it sees just the records the current filter lets through and leaves
  // the cursor at the end.
  Strings Codes() {
    Strings codes;
    for (goods.First(); !goods.Eof(); goods.Next()) codes.push_back(goods.FieldByName("code")->AsString());
    return codes;
  }

  TLDBDatabase database;
  TLDBTable goods;
};

TEST_F(Filters, FilterTextAndHandlerChooseTheRecords) {
  struct Case {
    std::string Filter;
    data::TFilterOptions Options;
    Strings Expected;
  };
  // A trailing star matches a prefix: 'T*' takes Tent and Tarp, ignoring case adds table, and
  // without partial compare the star is an ordinary character, so nothing matches.
  const Case cases[] = {
      {"qty > 2", {}, {"B2", "C3"}},
      {"name = 'T*'", {}, {"A1", "D4"}},
      {"name = 't*'", {data::foCaseInsensitive}, {"A1", "B2", "D4"}},
      {"name = 'T*'", {data::foNoPartialCompare}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Filter);
    // Filtering is off while text and options change, so each case takes effect as a whole when it
    // is switched on again.
    goods.SetFiltered(false);
    goods.SetFilter(c.Filter);
    goods.SetFilterOptions(c.Options);
    goods.SetFiltered(true);
    EXPECT_EQ(Codes(), c.Expected);
    EXPECT_EQ(goods.RecordCount(), static_cast<int>(c.Expected.size()));
  }
  // The text is cleared so that the handler alone decides: quantities 5, 7 and 1 are odd, 2 is
  // not.
  goods.SetFilter("");
  goods.OnFilterRecord = [](data::TDataSet& dataSet, bool& accept) {
    accept = dataSet.FieldByName("qty")->AsInteger() % 2 == 1;
  };
  // Filtering was still on when the handler was assigned; switching it off and on applies the new
  // rule.
  goods.SetFiltered(false);
  goods.SetFiltered(true);
  EXPECT_EQ(Codes(), (Strings{"B2", "C3", "D4"}));
  goods.SetFiltered(false);
  EXPECT_EQ(Codes(), (Strings{"A1", "B2", "C3", "D4"}));
}

// The Find methods walk just the matches, B2 with 5 and C3 with 7, though filtering is never
// switched on.
TEST_F(Filters, FindHonoursTheFilterTextEvenWhenNotFiltered) {
  goods.SetFilter("qty >= 5");
  ASSERT_TRUE(goods.FindFirst());
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "B2");
  ASSERT_TRUE(goods.FindNext());
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "C3");
  // A failed search leaves the cursor on C3, so the FindPrior that follows steps back to B2.
  EXPECT_FALSE(goods.FindNext());
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "C3");
  ASSERT_TRUE(goods.FindPrior());
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "B2");
  ASSERT_TRUE(goods.FindLast());
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "C3");
  EXPECT_EQ(goods.RecordCount(), 4);  // the dataset itself stays unfiltered
}

// The table waits on D4 while another record is looked up; a key that does not exist gives a null
// value, not an error.
TEST_F(Filters, LookupAnswersWithoutMoving) {
  goods.Last();
  EXPECT_EQ(goods.Lookup("code", data::Variant("B2"), "name").AsString(), "table");
  EXPECT_TRUE(goods.Lookup("code", data::Variant("X"), "name").IsNull());
  EXPECT_EQ(goods.FieldByName("code")->AsString(), "D4");
}

TEST_F(Filters, ABlobStreamWritesTheMemoWhenThePostComes) {
  data::TField& note = *goods.FieldByName("note");
  EXPECT_EQ(EngineCodeOf([&] { goods.CreateBlobStream(note, TBlobStreamMode::bmWrite); }),
            EngineError::DatasetNotInEditOrInsertMode);
  goods.Edit();
  {
    // The inner block ends the stream's life before the post, so what was written has reached the
    // field by then.
    auto stream = goods.CreateBlobStream(note, TBlobStreamMode::bmWrite);
    EXPECT_EQ(stream->GetSize(), 0);
    const std::string text = "เต็นท์ 2 หลัง";
    // The length is in bytes, not characters: in UTF-8 these 13 characters take 33 bytes, as each
    // Thai one needs three.
    stream->Write(text.data(), static_cast<std::int32_t>(text.size()));
  }
  EXPECT_TRUE(goods.Modified());
  goods.Post();
  // Closing and reopening makes the read come from the stored record and not from the edit buffer.
  goods.Close();
  goods.Open();
  auto reader = goods.CreateBlobStream(*goods.FieldByName("note"), TBlobStreamMode::bmRead);
  std::string read(static_cast<std::size_t>(reader->GetSize()), '\0');
  reader->Read(read.data(), static_cast<std::int32_t>(read.size()));
  EXPECT_EQ(read, "เต็นท์ 2 หลัง");
  goods.SetReadOnly(true);
  // The table is not in edit mode either, but the read-only error is the one reported.
  EXPECT_EQ(EngineCodeOf([&] { goods.CreateBlobStream(note, TBlobStreamMode::bmReadWrite); }),
            EngineError::ReadOnlyDatasetCannotOpenBlobForWriting);
}

TEST_F(Filters, APostTheEngineRefusesRaisesAndStoresNothing) {
  goods.Close();
  // The unique index is added with the table closed, and it is what makes a second A1 fail at
  // Post.
  goods.AddIndex("by_code", "code", {ixUnique});
  goods.Open();
  goods.Append();
  goods.FieldByName("code")->SetAsString("A1");
  try {
    goods.Post();
    // Without this line a post that went through would skip the catch block and its check.
    FAIL() << "a duplicate key was posted";
  } catch (const ELDBEngineError& error) {
    EXPECT_EQ(error.ErrorCode(), -8);
  }
  // The refused record stays in the insert buffer, so it must be cancelled before the count
  // returns to the four stored ones.
  EXPECT_EQ(goods.State(), data::dsInsert);
  goods.Cancel();
  EXPECT_EQ(goods.RecordCount(), 4);
}

TEST_F(Filters, ProviderOperations) {
  EXPECT_TRUE(goods.PSIsSQLBased());
  EXPECT_EQ(goods.PSGetQuoteChar(), "`");
  EXPECT_FALSE(goods.PSInTransaction());
  goods.PSStartTransaction();
  EXPECT_TRUE(goods.PSInTransaction());
  data::TParams params;
  params.CreateParam(data::ftInteger, "limit").SetAsInteger(3);
  // The parameter is 3, so the quantities 2 and 1 match and two records are deleted.
  EXPECT_EQ(goods.PSExecuteStatement("delete from goods where qty < :limit", params), 2);
  // False rolls the transaction back; after the reset the table counts both deleted records again.
  goods.PSEndTransaction(false);
  EXPECT_FALSE(goods.PSInTransaction());
  goods.PSReset();
  EXPECT_EQ(goods.RecordCount(), 4);
}

}  // namespace
}  // namespace ldb::components_test
