// A cursor whose filter an index answers walks through the marks of the records that pass,
// one step at a time, and reads each record by its id. Whatever another cursor does to the
// table between two steps (a record changed, grown beyond its page's room, deleted), the
// walk, forward or backward, goes on from where it stood and reads what the table holds then;
// on a file, records stored at their length and in fixed slots alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/query_database.h"

namespace ldb::statements_test {
namespace {

using session_test::Int;
using session_test::Text;

constexpr std::int32_t kWalkedRows = 40;
// The filter's range: ids 5 to 29.
constexpr std::int32_t kWalkedLow = 5;
constexpr std::int32_t kWalkedHigh = 30;
// The record the change falls on; the walk stands two records before it as the change is made.
constexpr std::int32_t kChangedId = 12;

std::string NoteOf(std::int32_t id, std::int32_t length) {
  return std::string(static_cast<std::size_t>(length), static_cast<char>('a' + id % 26));
}

// What a walk step read: the id, the qty (-1 for null) and the note's length.
struct Seen {
  std::int32_t Id;
  std::int32_t Qty;
  std::size_t NoteLength;
  bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
  return out << "{" << seen.Id << ", " << seen.Qty << ", " << seen.NoteLength << "}";
}

class MarkedWalk : public QueryDatabase {
protected:
  // The table: a primary key on id, a qty that is null for every seventh id, and a note of
  // `noteLength` characters in a field of `noteSize`.
  void Make(const std::string& table, std::int32_t noteSize) {
    Create(table, "id integer, qty integer, note varchar(" + std::to_string(noteSize) + "), primary key (id)");
    table_ = table;
  }
  // The table's rows, as they were first written.
  void Fill(std::int32_t noteLength) {
    Run("delete from " + table_);
    session_test::TableCursor writer(session, table_);
    for (std::int32_t id = 1; id <= kWalkedRows; ++id) {
      session_test::FieldValues values = {{"id", Int(id)}, {"note", Text(NoteOf(id, noteLength))}};
      if (id % 7 != 0) values.emplace_back("qty", Int(id * 10));
      ASSERT_EQ(writer.Insert(values), crDone);
    }
  }

  static Seen Read(session_test::TableCursor& cursor) {
    return Seen{*cursor.Integer("id"), cursor.Integer("qty").value_or(-1), cursor.String("note").size()};
  }

  // The walk in the direction, with `change` made by another cursor right after the step that
  // read `kChangedId - 2` (forward) or `kChangedId + 2` (backward).
  std::vector<Seen> Walk(bool forward, const std::function<void()>& change) {
    session_test::TableCursor reader(session, table_);
    reader->SetFilter("id >= " + std::to_string(kWalkedLow) + " and id < " + std::to_string(kWalkedHigh), false, false);
    if (forward)
      reader->SetToBegin();
    else
      reader->SetToEnd();
    std::vector<Seen> seen;
    while (reader->GetRecord(forward ? grmNext : grmPrior) == grDone) {
      seen.push_back(Read(reader));
      if (change && seen.back().Id == (forward ? kChangedId - 2 : kChangedId + 2)) change();
    }
    return seen;
  }

  // Runs `change` on the record kChangedId through a cursor of its own.
  void OnChanged(const std::function<void(session_test::TableCursor&)>& change) {
    session_test::TableCursor writer(session, table_);
    ASSERT_TRUE(writer.MoveTo("id", kChangedId));
    change(writer);
  }

  std::string table_;
};

// What another cursor does to the record kChangedId while the walk stands two records before it.
enum class WalkChange { None, QtySet, QtyMadeNull, Grown, Deleted };

TEST_P(MarkedWalk, AWalkThroughTheMarksReadsWhatTheTableHoldsAfterAChangeBetweenItsSteps) {
  struct Layout {
    const char* name;
    const char* table;
    std::int32_t noteSize;
    std::int32_t noteLength;
    std::int32_t grownLength;  // beyond the room a page of records at their length has left
  };
  // Short records many to a page; on a file, records too long for their length to pay keep
  // fixed slots, one to a page.
  const Layout layouts[] = {{"records at their length", "walked_at_length", 1000, 150, 1000},
                            {"records in fixed slots", "walked_in_slots", 4030, 150, 4000}};
  const std::pair<WalkChange, const char*> changes[] = {{WalkChange::None, "none"},
                                                    {WalkChange::QtySet, "its qty set"},
                                                    {WalkChange::QtyMadeNull, "its qty made null"},
                                                    {WalkChange::Grown, "grown beyond its page's room"},
                                                    {WalkChange::Deleted, "deleted"}};
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    Make(layout.table, layout.noteSize);
    const auto apply = [&](WalkChange change, session_test::TableCursor& writer) -> std::int32_t {
      switch (change) {
        case WalkChange::None: return crDone;
        case WalkChange::QtySet: return writer.Update({{"qty", Int(7)}});
        case WalkChange::QtyMadeNull: return writer.Update({{"qty", TLDBVariant()}});
        case WalkChange::Grown: return writer.Update({{"note", Text(NoteOf(kChangedId, layout.grownLength))}});
        case WalkChange::Deleted: return writer.Delete();
      }
      return crDone;
    };
    for (const auto& [change, name] : changes) {
      SCOPED_TRACE(name);
      for (const bool forward : {true, false}) {
        SCOPED_TRACE(forward ? "forward" : "backward");
        Fill(layout.noteLength);
        std::vector<Seen> expected;
        for (std::int32_t id = kWalkedLow; id < kWalkedHigh; ++id) {
          Seen row{id, id % 7 == 0 ? -1 : id * 10, static_cast<std::size_t>(layout.noteLength)};
          if (id == kChangedId) {
            if (change == WalkChange::Deleted) continue;
            if (change == WalkChange::QtySet) row.Qty = 7;
            if (change == WalkChange::QtyMadeNull) row.Qty = -1;
            if (change == WalkChange::Grown) row.NoteLength = static_cast<std::size_t>(layout.grownLength);
          }
          expected.push_back(row);
        }
        if (!forward) std::reverse(expected.begin(), expected.end());
        const auto walked = Walk(forward, [&] {
          OnChanged([&](session_test::TableCursor& writer) { EXPECT_EQ(apply(change, writer), std::int32_t{crDone}); });
        });
        EXPECT_EQ(walked, expected);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothStores, MarkedWalk, ::testing::Values(Storage::File, Storage::Memory), StorageName);

}  // namespace
}  // namespace ldb::statements_test
