/*
 * Chooses the session a statement works in and keeps the table changed last from one statement to
 * the next. Sessions for memory and for database files are made and connected when first asked
 * for, then found again by later calls. Taking the changed table moves it out of the context, so
 * the caller owns it and must hand it back for the next statement to find it.
 */
#include "dbengine/sql/processor/sql_context.h"

#include <exception>

#include "dbengine/sql/statements/statement_table.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "platform/text/ascii_case.h"

namespace ldb {

TLDBSQLContext::TLDBSQLContext(TLDBLocalSession& session) : Session(session) {}

TLDBSQLContext::~TLDBSQLContext() = default;

TLDBLocalSession& TLDBSQLContext::SessionFor(bool statementInMemory) {
  const bool inMemory = statementInMemory || InMemory;
  // A main session already on MEMORY serves itself, so no second one is made.
  if (!inMemory || Session.DatabaseName == "MEMORY") return Session;
  if (!memorySession_) {
    memorySession_ = std::make_unique<TLDBLocalSession>();
    memorySession_->DatabaseName = "MEMORY";
    memorySession_->SetConnected(true);
  }
  return *memorySession_;
}

TLDBLocalSession& TLDBSQLContext::SessionForFile(const std::string& fileName, const std::string& password) {
  for (const auto& session : fileSessions_)
    if (text::SameText(session->DatabaseFileName, fileName)) return *session;
  auto session = std::make_unique<TLDBLocalSession>();
  session->DatabaseName = GenerateUniqueName("ExternalDb");
  session->DatabaseFileName = fileName;
  session->Password.Password = password;
  session->SetConnected(true);
  // The session joins the list only once connected, so a connection that throws leaves none to be
  // found later.
  fileSessions_.push_back(std::move(session));
  return *fileSessions_.back();
}

std::unique_ptr<TLDBStatementTable> TLDBSQLContext::TakeChangedTable(TLDBLocalSession& session,
                                                                     const std::string& tableName) {
  std::unique_ptr<TLDBStatementTable> kept = std::move(changedTable_);
  if (kept && kept->Cursor().Session == &session && text::SameText(kept->Cursor().TableName, tableName)) {
    // A table still held is reused only inside a transaction; one let go of must first be taken up
    // again.
    if (!kept->LetGoOf() && session.InTransaction) return kept;
    // A table that cannot be taken up again is opened anew, which reports why it cannot.
    try {
      if (kept->LetGoOf() && kept->TakeUp()) return kept;
    } catch (const std::exception&) {
    }
  }
  // The old table goes before the new one is opened.
  kept.reset();
  return std::make_unique<TLDBStatementTable>(session, tableName);
}

void TLDBSQLContext::KeepChangedTable(std::unique_ptr<TLDBStatementTable> table) {
  if (!table->Cursor().Session->InTransaction) table->LetGo();
  changedTable_ = std::move(table);
}

void TLDBSQLContext::CloseChangedTable() {
  // A table already let go of stays kept for a later take.
  if (changedTable_ && !changedTable_->LetGoOf()) changedTable_.reset();
}

}  // namespace ldb
