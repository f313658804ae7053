// Text and bytes into BLOB and MEMO columns through SQL, on a database file and in MEMORY:
// every path that writes a value (VALUES, parameters, UPDATE, INSERT ... SELECT, MIMETOBIN)
// stores the content, which reads back whole, and no row shares another row's content.

#include <gtest/gtest.h>

#include <string>

#include "support/statement_fixture.h"
#include "tests/support/engine_error.h"

namespace ldb::statements_test {
namespace {

// Each test runs once per store, on a fresh two-content-column table made by the constructor,
// which has no key, so ids there are just labels. The first test fills rows by one writing path
// after another, then updates and deletes some, checking after each stage that the untouched rows
// still hold their content. The second makes its own keyed table and checks that content from
// refused inserts doesn't turn up in rows written later.
class BlobMemoValues : public StoreStatementFixture {
protected:
  BlobMemoValues() { Run("create table " + t + " (id integer, doc blob, note memo)"); }
};

TEST_P(BlobMemoValues, EveryWritingPathStoresTheContent) {
  const std::string thai = "\xE0\xB8\x9A\xE0\xB8\xB1\xE0\xB8\x99\xE0\xB8\x97\xE0\xB8\xB6\xE0\xB8\x81";  // "บันทึก"
  EXPECT_EQ(Run("insert into " + t + " values (1, 'line 1 of the document', 'a note')"), 1);
  EXPECT_EQ(Run("insert into " + t + " values (2, 'x', '" + thai + "')"), 1);
  // One variant is bound to both names, so row 3 must end up with the same text in the blob and in
  // the memo.
  TLDBVariant text;
  text.SetAsString("from a parameter");
  AddParam("doc", text);
  AddParam("note", text);
  EXPECT_EQ(Run("insert into " + t + " (id, doc, note) values (3, :doc, :note)"), 1);
  processor.Params.Clear();
  // "AAECAw==" is the bytes 0, 1, 2, 3: zeros inside the content are kept.
  EXPECT_EQ(Run("insert into " + t + " (id, doc) values (4, mimetobin('AAECAw=='))"), 1);
  // Rows 1 and 2 are copied to ids 11 and 12, and the memo goes into both columns, so this also
  // covers memo to blob. The new ids fall outside id < 3.
  EXPECT_EQ(Run("insert into " + t + " (id, doc, note) select id + 10, note, note from " + t + " where id < 3"), 2);

  EXPECT_EQ(StoredContent("id", 1, "doc"), "line 1 of the document");
  EXPECT_EQ(StoredContent("id", 1, "note"), "a note");
  EXPECT_EQ(StoredContent("id", 2, "doc"), "x") << "a one-byte text is content, not a reference";
  EXPECT_EQ(StoredContent("id", 2, "note"), thai);
  EXPECT_EQ(StoredContent("id", 3, "doc"), "from a parameter");
  EXPECT_EQ(StoredContent("id", 3, "note"), "from a parameter");
  // The length is given because the content starts with a zero byte, where a plain C string would
  // end.
  EXPECT_EQ(StoredContent("id", 4, "doc"), std::string("\0\1\2\3", 4));
  EXPECT_EQ(StoredContent("id", 4, "note"), "null");
  EXPECT_EQ(StoredContent("id", 11, "doc"), "a note");
  EXPECT_EQ(StoredContent("id", 12, "note"), thai);

  EXPECT_EQ(Run("update " + t + " set doc = 'changed', note = null where id = 1"), 1);
  EXPECT_EQ(Run("update " + t + " set note = note || ' more' where id = 2"), 1);
  EXPECT_EQ(StoredContent("id", 1, "doc"), "changed");
  EXPECT_EQ(StoredContent("id", 1, "note"), "null");
  EXPECT_EQ(StoredContent("id", 2, "note"), thai + " more");
  EXPECT_EQ(StoredContent("id", 2, "doc"), "x") << "a column not set keeps its content";
  EXPECT_EQ(StoredContent("id", 3, "doc"), "from a parameter") << "other rows keep theirs";

  // The content reads back through SQL too.
  EXPECT_EQ(Query("select note, doc from " + t + " where id = 2"), (Rows{{thai + " more", "x"}}));
  // Row 1 had this note too but was set to null above, so only its copy in row 11 matches.
  EXPECT_EQ(Query("select id from " + t + " where note = 'a note'"), (Rows{{"11"}}));

  // Removes rows 3, 4, 11 and 12. Row 12 was copied from row 2, whose note must survive the
  // delete.
  EXPECT_EQ(Run("delete from " + t + " where id > 2"), 4);
  EXPECT_EQ(StoredContent("id", 2, "note"), thai + " more");
}

TEST_P(BlobMemoValues, ARefusedRowKeepsNothingOfItsContent) {
  Run("create table " + u + " (id integer primary key, doc blob)");
  Run("insert into " + u + " values (1, 'first')");
  EXPECT_EQ(CodeOfRun("insert into " + u + " values (1, 'second')"),
            EngineError::PrimaryKeyViolatedOrColumnCountUnwritable);
  // The doc is left out on purpose: content left behind by the refused 'second' would show here
  // instead of null.
  Run("insert into " + u + " (id) values (2)");
  EXPECT_EQ(CodeOfRun("insert into " + u + " values (2, 'fourth')"),
            EngineError::PrimaryKeyViolatedOrColumnCountUnwritable);
  // The same check inside a transaction: the refused insert must not stop row 3 from being written
  // and committed, with a null doc.
  Run("start transaction");
  EXPECT_EQ(CodeOfRun("insert into " + u + " values (1, 'fifth')"),
            EngineError::PrimaryKeyViolatedOrColumnCountUnwritable);
  Run("insert into " + u + " (id) values (3)");
  Run("commit");
  EXPECT_EQ(Query("select id, doc from " + u + " order by id"), (Rows{{"1", "first"}, {"2", "null"}, {"3", "null"}}));
}

INSTANTIATE_TEST_SUITE_P(BothStores, BlobMemoValues, ::testing::Values(Storage::File, Storage::Memory),
                         StorageName);

}  // namespace
}  // namespace ldb::statements_test
