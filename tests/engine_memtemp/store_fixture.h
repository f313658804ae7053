#pragma once
// A store (MEMORY or TEMP database data) of its own with one session, driven through the
// access tests' cursor, and helpers for BLOB values.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/access/cursor.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/streams/ldb_stream.h"
#include "dbengine/storage/tables/table_data.h"
#include "tests/engine_access/engine_error.h"
#include "tests/engine_access/fixture/test_cursor.h"
#include "tests/engine_access/fixture/test_database.h"
#include "tests/engine_access/fixture/test_session.h"

namespace ldb::memtemp_test {

using access_test::CodeOf;
using access_test::FieldShape;
using access_test::InsertIntegers;
using access_test::MakeFields;
using access_test::MakeIndex;
using access_test::MakeIndexes;
using access_test::TestCursor;
using access_test::TestSession;

// The session the stores' records are written in.
inline constexpr std::int32_t kSession = 0;

template <class Database>
class Store {
public:
  Store() : database(std::make_unique<Database>()), session(*database) {}

  // Creates the table and returns an open cursor on it; `inMemory` marks the creating
  // cursor as the dataset layer does for in-memory datasets and disabled temporary files.
  std::unique_ptr<TestCursor> Create(const std::string& table, const TLDBFieldDefs& fields,
                                     const TLDBIndexDefs& indexes = TLDBIndexDefs(),
                                     bool inMemory = false) {
    TestCursor creator(session, table);
    creator.DisableTempFiles = inMemory;
    creator.CreateTable(fields, indexes, TLDBConstraintDefs());
    return Open(table);
  }
  std::unique_ptr<TestCursor> Open(const std::string& table) {
    auto cursor = std::make_unique<TestCursor>(session, table);
    cursor->Open();
    return cursor;
  }

  std::unique_ptr<Database> database;
  TestSession session;
};

inline std::int32_t FieldNo(TestCursor& cursor, const std::string& name) {
  return cursor.TableFieldDefs.IndexOf(name);
}

// Writes `text` as the value of the BLOB field into the cursor's buffer, as a cursor does
// when a BLOB stream it opened for writing is closed.
inline void WriteBlobText(TestCursor& cursor, const std::string& field, const std::string& text) {
  cursor.CurrentRecordBuffer = cursor.Buffer();
  auto stream = cursor.Table().CreateBlobStream(cursor, FieldNo(cursor, field), 0);
  if (!text.empty()) stream->Write(text.data(), static_cast<std::int32_t>(text.size()));
  stream->SetModified(true);
  cursor.Table().WriteBlob(cursor, FieldNo(cursor, field), *stream);
}

// The value of the BLOB field in the cursor's buffer.
inline std::string ReadBlobText(TestCursor& cursor, const std::string& field) {
  cursor.CurrentRecordBuffer = cursor.Buffer();
  auto stream = cursor.Table().CreateBlobStream(cursor, FieldNo(cursor, field), 1);
  std::string text(static_cast<std::size_t>(stream->GetSize()), '\0');
  stream->SetPosition(0);
  if (!text.empty()) stream->Read(text.data(), static_cast<std::int32_t>(text.size()));
  return text;
}

// Lowers the engine's memory limit for a scope, so that temporary storage spills early.
class ScopedMemoryLimit {
public:
  explicit ScopedMemoryLimit(std::int32_t headroom)
      : previous_(EngineMemoryManager.MemoryLimit()) {
    EngineMemoryManager.SetMemoryLimit(
        static_cast<std::int32_t>(EngineMemoryManager.AllocatedBytes()) + headroom);
  }
  ~ScopedMemoryLimit() { EngineMemoryManager.SetMemoryLimit(previous_); }
  ScopedMemoryLimit(const ScopedMemoryLimit&) = delete;
  ScopedMemoryLimit& operator=(const ScopedMemoryLimit&) = delete;

private:
  std::int32_t previous_;
};

// Moves to the row whose "id" is `id`.
inline bool GoTo(TestCursor& cursor, std::int32_t id) {
  TLDBVariant value;
  value.SetAsInteger(id);
  return cursor.Locate({"id"}, {value}, false, false);
}

// With room for the cursor's own scratch record only, appends records (id after the last of
// `kept`, name "b<id>") until one fails for want of memory; `kept` gains the ids whose post
// succeeded.
inline void AppendUntilOutOfMemory(TestCursor& cursor, std::vector<std::int32_t>& kept) {
  ScopedMemoryLimit limit(cursor.RecordBufferSize);
  for (std::int32_t id = kept.back() + 1;; ++id) {
    ASSERT_LT(id, 100000) << "no record ever ran out of memory";
    const int code = CodeOf([&] {
      cursor.Append();
      cursor.SetInteger("id", id);
      cursor.SetText("name", "b" + std::to_string(id));
      cursor.PostRecord(true);
    });
    if (code != 0) {
      EXPECT_EQ(code, EngineError::MemoryLimitExceeded);
      return;
    }
    kept.push_back(id);
  }
}

}  // namespace ldb::memtemp_test
