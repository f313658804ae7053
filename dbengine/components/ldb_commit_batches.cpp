/*
 * Opens a transaction before a post when none is open and commits after every 10000th posted
 * record; Finish commits the remainder. A session that is null or already in a transaction is kept
 * as null, which turns every method into a no-op.
 */
#include "dbengine/components/ldb_commit_batches.h"

#include <exception>

#include "dbengine/storage/access/base_session.h"

namespace ldb {

TLDBCommitBatches::TLDBCommitBatches(TLDBBaseSession* session)
    : session_(session != nullptr && !session->InTransaction ? session : nullptr) {}

TLDBCommitBatches::~TLDBCommitBatches() {
  try {
    if (session_ != nullptr && session_->InTransaction) session_->Rollback();
  } catch (const std::exception&) {
    // The copy's own failure is what passes on.
  }
}

void TLDBCommitBatches::BeforePost() {
  if (session_ != nullptr && !session_->InTransaction) session_->StartTransaction();
}

void TLDBCommitBatches::AfterPost() {
  if (session_ != nullptr && ++posted_ % kRecordsPerCommit == 0) session_->Commit(false);
}

void TLDBCommitBatches::Finish() {
  if (session_ != nullptr && session_->InTransaction) session_->Commit(false);
}

}  // namespace ldb
