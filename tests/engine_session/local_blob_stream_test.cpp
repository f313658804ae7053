// BLOB streams of the local cursor over the in-memory store: what reaches the record and
// when, and what a read-only stream refuses.

#include <gtest/gtest.h>

#include <cstring>

#include "support/memory_session.h"
#include "tests/support/engine_error.h"

namespace ldb::session_test {
namespace {

// Fields are numbered from 0 in the order of the MakeFields list, so ID is 0, NOTE is 1, and 2 is
// the first number that names no field, as the refused OpenBlob(2) below shows.
constexpr std::int32_t kNote = 1;  // cursor field number of NOTE

// Rewinds first, because the stream may stand anywhere, and takes the length from the stream
// itself. An empty stream gives an empty string without a Read.
std::string ReadAll(TLDBStream& stream) {
  std::string text(static_cast<std::size_t>(stream.GetSize()), '\0');
  stream.SetPosition(0);
  if (!text.empty()) stream.Read(text.data(), static_cast<std::int32_t>(text.size()));
  return text;
}

// Cuts the stream to nothing before writing, so a text shorter than the stored one leaves no tail
// of the old content behind it.
void WriteAll(TLDBStream& stream, const std::string& text) {
  stream.SetSize(0);
  stream.Write(text.data(), static_cast<std::int32_t>(text.size()));
}

class LocalBlobStreams : public MemorySession {
protected:
  LocalBlobStreams() {
    CreateTable(session, table, *MakeFields({{"ID", aftInteger}, {"NOTE", aftMemo}}));
    cursor = std::make_unique<TableCursor>(session, table);
    (*cursor)->InitRecord(cursor->Buffer(), true);
    // ID is what MoveTo and StoredNote later look the record up by.
    cursor->Set("ID", Int(1));
    // The note goes in before the post, since streamed content is stored only with the record. The
    // last two arguments are false, true for a new record, true, false for writing to an existing
    // one, and false, false for reading.
    WriteAll(*(*cursor)->OpenBlob(kNote, bomWrite, false, true), "ผ้าไหม deposit 500");
    (*cursor)->PostRecord(true);
    // The ASSERT macros return from the function and so cannot stand in a constructor; a refused
    // post here is recorded as a failure, but the test body still runs.
    EXPECT_EQ((*cursor)->LastResult, crDone);
  }

  // The stored note of record 1, read by another cursor.
  std::string StoredNote() {
    // A second cursor shows what the store holds, not what the writing cursor still has in its
    // buffer or open streams.
    TableCursor reader(session, table);
    if (!reader.MoveTo("ID", 1)) return "<no record>";
    TLDBStream* stream = reader->OpenBlob(kNote, bomRead, false, false);
    // The text is copied out before CloseBlob, which gives up the cursor's streams on this field
    // and with them this pointer.
    const std::string text = ReadAll(*stream);
    reader->CloseBlob(kNote);
    return text;
  }

  // otherTable, whose CODE may not be null.
  void CreateTableRequiringCode() {
    TLDBConstraintDefs rules;
    // This rule is what makes the post below fail: the record is initialized with its fields null
    // and CODE is never set.
    rules.AddNotNull().TargetRef.Name = "CODE";
    CreateTable(session, otherTable, *MakeFields({{"CODE", aftInteger}, {"NOTE", aftMemo}}), TLDBIndexDefs(), rules);
  }

  // Posts a record of otherTable without a CODE, its note written through a stream: refused.
  void PostRefusedRecordWithNote(TableCursor& refused) {
    refused->InitRecord(refused.Buffer(), true);
    WriteAll(*refused->OpenBlob(kNote, bomWrite, false, true), "never posted");
    refused->PostRecord(true);
    EXPECT_EQ(refused->LastResult, crPostException);
  }

  // Created only after CreateTable, because opening needs the table. It is destroyed before the
  // MemorySession base, so it closes while the session still exists.
  std::unique_ptr<TableCursor> cursor;
};

TEST_F(LocalBlobStreams, WrittenContentIsStoredWithThePostedRecord) {
  EXPECT_EQ(StoredNote(), "ผ้าไหม deposit 500");

  ASSERT_TRUE(cursor->MoveTo("ID", 1));
  (*cursor)->EditRecord();
  // "returned" is shorter than the note it replaces, so a leftover of the old text would show in
  // the comparison.
  WriteAll(*(*cursor)->OpenBlob(kNote, bomReadWrite, true, false), "returned");
  (*cursor)->PostRecord(false);
  EXPECT_EQ((*cursor)->LastResult, crDone);
  EXPECT_EQ(StoredNote(), "returned");
}

TEST_F(LocalBlobStreams, ContentWrittenInACancelledEditNeverReachesTheRecord) {
  ASSERT_TRUE(cursor->MoveTo("ID", 1));
  (*cursor)->EditRecord();
  WriteAll(*(*cursor)->OpenBlob(kNote, bomWrite, true, false), "lost");
  (*cursor)->CancelRecord(false);
  // The cancel alone gives up the stream; no CloseBlob was called.
  EXPECT_TRUE((*cursor)->BlobStreams.empty());
  EXPECT_EQ(StoredNote(), "ผ้าไหม deposit 500");
}

TEST_F(LocalBlobStreams, AReadOnlyStreamReadsAndSeeksButRefusesChanges) {
  ASSERT_TRUE(cursor->MoveTo("ID", 1));
  TLDBStream* stream = (*cursor)->OpenBlob(kNote, bomRead, false, false);
  // Seek gives the new position counted from the start. The last three characters are plain digits
  // of one byte each, so -3 from the end lands on "500" although the Thai letters before it take
  // several bytes.
  EXPECT_EQ(stream->Seek(-3, SeekOrigin::End), stream->GetSize() - 3);
  char tail[3];
  EXPECT_EQ(stream->Read(tail, 3), 3);
  EXPECT_EQ(std::string(tail, 3), "500");
  EXPECT_EQ(CodeOf([&] { stream->Write("x", 1); }), EngineError::BlobNotWritable);
  EXPECT_EQ(CodeOf([&] { stream->SetSize(0); }), EngineError::BlobNotResizable);
  // Any number of readers, but one writer per field.
  EXPECT_NE((*cursor)->OpenBlob(kNote, bomRead, false, false), nullptr);
  EXPECT_NE((*cursor)->OpenBlob(kNote, bomReadWrite, true, false), nullptr);
  // Refused because the bomReadWrite stream opened just above still holds the field's one place
  // for a writer.
  EXPECT_EQ(CodeOf([&] { (*cursor)->OpenBlob(kNote, bomWrite, true, false); }), EngineError::BlobNotWritable);
  EXPECT_EQ(CodeOf([&] { (*cursor)->OpenBlob(2, bomRead, false, false); }), EngineError::BlobFieldNumberInvalidToOpen);
  EXPECT_EQ(CodeOf([&] { (*cursor)->CloseBlob(2); }), EngineError::BlobToCloseInvalid);
  (*cursor)->CloseBlob(kNote);
  // One CloseBlob lets go of all three streams opened on NOTE, two readers and a writer; the
  // refused opening left none behind.
  EXPECT_TRUE((*cursor)->BlobStreams.empty());
  EXPECT_EQ(StoredNote(), "ผ้าไหม deposit 500");
}

TEST_F(LocalBlobStreams, StreamsStillOpenAtCloseAreReleasedWithoutError) {
  ASSERT_TRUE(cursor->MoveTo("ID", 1));
  (*cursor)->OpenBlob(kNote, bomRead, false, false);
  (*cursor)->EditRecord();
  (*cursor)->OpenBlob(kNote, bomReadWrite, true, false);
  // Both a reader from before the edit and a writer inside it are open here, and the edit is
  // neither posted nor cancelled.
  EXPECT_EQ(CodeOf([&] { (*cursor)->Close(); }), 0);
  EXPECT_TRUE((*cursor)->BlobStreams.empty());
  EXPECT_EQ(StoredNote(), "ผ้าไหม deposit 500");
}

TEST_F(LocalBlobStreams, CloseAfterARefusedPostLeavesTheGivenUpBufferAlone) {
  CreateTableRequiringCode();
  TableCursor refused(session, otherTable);
  PostRefusedRecordWithNote(refused);
  EXPECT_EQ(refused->BlobStreams.size(), 1u) << "kept open for another try";
  // The caller gives the record up and reuses its buffer before closing.
  const auto size = static_cast<std::size_t>(refused->RecordBufferSize);
  std::memset(refused.Buffer(), 0xAB, size);
  refused->Close();
  EXPECT_TRUE(refused->BlobStreams.empty());
  // Every byte of the buffer is compared, so even a single null flag or blob reference written
  // back by Close would show.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(refused.Buffer()), size), std::string(size, '\xAB'));
  TableCursor reader(session, otherTable);
  EXPECT_EQ(reader.Integers("CODE"), std::vector<std::int32_t>{});
}

// The order the session tests' cursor helper uses: its buffer is freed before its cursor
// closes, after a refused post left a stream open.
TEST_F(LocalBlobStreams, ABufferFreedBeforeCloseIsNotWrittenTo) {
  CreateTableRequiringCode();
  {
    // The inner block ends with the refused post's stream still open, so the helper's destructor
    // has to cope with it.
    TableCursor refused(session, otherTable);
    PostRefusedRecordWithNote(refused);
  }
  TableCursor reader(session, otherTable);
  EXPECT_EQ(reader.Integers("CODE"), std::vector<std::int32_t>{});
}

TEST_F(LocalBlobStreams, FiltersReadMemoFields) {
  ASSERT_EQ(cursor->Insert({{"ID", Int(2)}}), crDone);
  (*cursor)->SetFilter("NOTE LIKE '%deposit%'", false, false);
  // Record 2 has a null NOTE, which LIKE does not match, so only record 1 passes.
  EXPECT_EQ(cursor->Integers("ID"), std::vector<std::int32_t>{1});
}

}  // namespace
}  // namespace ldb::session_test
