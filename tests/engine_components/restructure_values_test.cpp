// The values a restructure leaves in each field. A table nobody watches has its records
// moved through the cursors; one with a scroll handler through the datasets, field by field.
// Both ways must give every field the same value, whether its type stays or changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dbengine/components/ldb_database.h"
#include "dbengine/components/ldb_table.h"
#include "platform/data/field.h"
#include "support/database_folder.h"

namespace ldb::components_test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Two tables with the same columns, moved and watched, are filled with the same three records,
// given the same change of definitions and compared as text dumps. Every helper opens its own
// table component by alias and name, so the fixture's database has to be described before Fill,
// Restructure or Dump can run. The first test checks equal results and then single values; the
// second checks equal error messages and unchanged contents.
constexpr const char* kColumns =
    "(id integer, small smallint, big largeint, price float, money currency, yes boolean, day date, "
    "moment timestamp, label varchar(20), code varchar(10), qty varchar(10), num integer, note memo, "
    "pic blob, gone varchar(5))";

class RestructureValues : public DatabaseFolder {
 protected:
  // Both tables come from the one column list, so a column added there reaches both. Describe has
  // to precede Fill, which finds the database only by its alias.
  RestructureValues() : file(PathOf("kinds.ldb")) {
    CreateFile("kinds_setup", file, "", std::string("create table moved ") + kColumns +
                                            ";create table watched " + kColumns);
    Describe(database, "kinds", file, "");
    for (const char* name : {"moved", "watched"}) Fill(name);
  }

  // Record 1 has nothing but its id, so it carries nulls through every conversion. Record 2 has a
  // value in each column. Record 3 has edge values such as the largest 32-bit integer.
  static void Fill(const std::string& name) {
    TLDBTable table;
    table.SetDatabaseName("kinds");
    table.SetTableName(name);
    table.Open();
    table.Append();
    table.FieldByName("id")->SetAsInteger(1);
    table.Post();
    table.Append();
    table.FieldByName("id")->SetAsInteger(2);
    table.FieldByName("small")->SetAsInteger(-300);
    table.FieldByName("big")->SetAsInteger(9000000000123LL);
    table.FieldByName("price")->SetAsFloat(0.1);
    table.FieldByName("money")->SetAsFloat(12.3456);
    table.FieldByName("yes")->SetAsBoolean(true);
    table.FieldByName("day")->SetAsString("15/08/2026");
    table.FieldByName("moment")->SetAsString("15/08/2026 13:45:10");
    table.FieldByName("label")->SetAsString("ชุดไทย สีแดง");
    // Eight characters against a later size of 3. The first test only requires both ways to give
    // the same result, not a particular one.
    table.FieldByName("code")->SetAsString("ABCDEFGH");
    table.FieldByName("qty")->SetAsString("42");
    table.FieldByName("num")->SetAsInteger(-7);
    table.FieldByName("note")->SetAsString("หมายเหตุ\r\nline two");
    // A BLOB with the 8-byte header some writers put before the bytes.
    table.FieldByName("pic")->SetAsBlob({1, 0, 0, 1, 3, 0, 0, 0, 'a', 'b', 'c'});
    table.FieldByName("gone")->SetAsString("x");
    table.Post();
    table.Append();
    table.FieldByName("id")->SetAsInteger(3);
    table.FieldByName("big")->SetAsInteger(-1);
    // Far outside the range of a 64-bit integer, and price later becomes a currency: whatever
    // comes out, both ways must agree on it.
    table.FieldByName("price")->SetAsFloat(-1e300);
    table.FieldByName("yes")->SetAsBoolean(false);
    table.FieldByName("label")->SetAsString("");
    table.FieldByName("qty")->SetAsString(" 17");
    table.FieldByName("num")->SetAsInteger(2147483647);
    table.Post();
  }

  // Restructures the table: names, types and sizes change as `change` sets its targets;
  // a watched table has a scroll handler.
  static void Restructure(const std::string& name, const std::function<void(TLDBTable&)>& change) {
    TLDBTable table;
    table.SetDatabaseName("kinds");
    table.SetTableName(name);
    // Both tables get these empty handlers, so the scroll handler below stays the only difference
    // between the two runs.
    table.BeforeRestructure = table.AfterRestructure = [](TLDBTable&) {};
    table.OnRestructureProgress = [](data::TDataSet&, int, bool&) {};
    if (name == "watched") table.AfterScroll = [](data::TDataSet&) {};
    // Has to run before change, which looks fields up by name in the target definitions and uses
    // what it finds at once.
    table.LoadAdvancedDefs();
    change(table);
    std::string log;
    // A refusal becomes an exception carrying the log, so it fails a test that expects success and
    // gives the other test a text to compare.
    if (!table.RestructureTable(log)) throw std::runtime_error(log);
  }

  // Every field of every record, as text, with the field names first.
  static Rows Dump(const std::string& name) {
    TLDBTable table;
    table.SetDatabaseName("kinds");
    table.SetTableName(name);
    table.Open();
    // Row 0 is for the names, so the records start at index 1 and here the row number equals the
    // id: three records give four rows.
    Rows rows(1);
    for (int i = 0; i < table.Fields().Count(); ++i) rows[0].push_back(table.Fields()[i]->FieldName());
    for (table.First(); !table.Eof(); table.Next()) {
      rows.emplace_back();
      for (int i = 0; i < table.Fields().Count(); ++i) {
        const data::TField& field = *table.Fields()[i];
        // The marker keeps a null apart from an empty text, which would otherwise look the same in
        // the dump.
        rows.back().push_back(field.IsNull() ? "<null>" : field.AsString());
      }
    }
    return rows;
  }

  // The field must exist under the name given. A call without a size sets the size to 0 and does
  // not keep the old one.
  static void Retype(TLDBTable& table, const std::string& field, std::uint8_t type, std::int32_t size = 0) {
    TLDBAdvFieldDef& target = *table.TargetAdvFieldDefs.Find(field);
    target.DataType = type;
    target.Size = size;
  }

  const std::string file;
  TLDBDatabase database;
};

TEST_F(RestructureValues, TheCursorsGiveEveryFieldWhatTheDatasetsGive) {
  const auto change = [](TLDBTable& table) {
    // Only the name changes, so the old label values must turn up under title.
    table.TargetAdvFieldDefs.Find("label")->Name = "title";
    Retype(table, "small", aftInteger);
    Retype(table, "day", aftTimeStamp);
    Retype(table, "code", aftString, 3);
    Retype(table, "qty", aftInteger);
    Retype(table, "num", aftString, 12);
    Retype(table, "price", aftCurrency);
    Retype(table, "yes", aftInteger);
    table.TargetAdvFieldDefs.Delete("gone");
    TLDBAdvFieldDef& added = table.TargetAdvFieldDefs.Add();
    added.Name = "stock";
    added.DataType = aftInteger;
    // Records that existed before the field was added get this value too: stock reads 5 in record
    // 2.
    added.DefaultValue.SetAsInteger(5);
  };
  Restructure("moved", change);
  Restructure("watched", change);
  const Rows moved = Dump("moved");
  // This also compares the field names and order, and columns such as money, note and pic that
  // have no check of their own below.
  EXPECT_EQ(moved, Dump("watched"));
  ASSERT_EQ(moved.size(), 4u);
  const std::vector<std::string> fields = moved[0];
  // Looks a column up by its name in row 0, because the restructure may shift positions. A missing
  // name gives a marker text, which is how the removal of gone is checked.
  const auto at = [&](std::size_t row, const std::string& field) {
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i] == field) return moved[row][i];
    return std::string("<no field>");
  };
  EXPECT_EQ(at(2, "title"), "ชุดไทย สีแดง");
  EXPECT_EQ(at(2, "big"), "9000000000123");
  EXPECT_EQ(at(2, "qty"), "42");
  EXPECT_EQ(at(2, "num"), "-7");
  EXPECT_EQ(at(2, "small"), "-300");
  EXPECT_EQ(at(3, "num"), "2147483647");
  EXPECT_EQ(at(2, "stock"), "5");
  EXPECT_EQ(at(1, "title"), "<null>");
  EXPECT_EQ(at(2, "gone"), "<no field>");
}

// A value the new type cannot take stops both ways alike, and each table stays as it was.
TEST_F(RestructureValues, AValueTheNewTypeRefusesStopsBothWaysAlike) {
  {
    TLDBTable table;
    table.SetDatabaseName("kinds");
    for (const char* name : {"moved", "watched"}) {
      table.SetTableName(name);
      table.Open();
      // The records before this one hold null and 42 in qty, so only the last one has a value that
      // cannot become an integer.
      table.Last();
      table.Edit();
      table.FieldByName("qty")->SetAsString("many");
      table.Post();
      table.Close();
    }
  }
  // One dump serves for both tables, since they were filled and edited alike.
  const Rows before = Dump("moved");
  const auto change = [](TLDBTable& table) { Retype(table, "qty", aftInteger); };
  const std::string movedError = MessageOf([&] { Restructure("moved", change); });
  // Without this check, two runs that both succeeded would also compare equal, with two empty
  // messages.
  EXPECT_NE(movedError, "");
  EXPECT_EQ(movedError, MessageOf([&] { Restructure("watched", change); }));
  EXPECT_EQ(Dump("moved"), before);
  EXPECT_EQ(Dump("watched"), before);
}

}  // namespace
}  // namespace ldb::components_test
