#pragma once
// TLDBCommitBatches: the inserts of a copy (table copy, import, restructure, database copy and
// repair) gathered into transactions of many records. Each commit writes a journal and syncs
// the file, so one commit per record made a copy of thousands of rows take minutes.

#include <cstdint>

namespace ldb {

class TLDBBaseSession;

class TLDBCommitBatches {
 public:
  // Records posted in one transaction: the pages a transaction holds stay in memory until its
  // commit, a few megabytes for rows of ordinary size.
  static constexpr std::int64_t kRecordsPerCommit = 10000;

  // A session already in a transaction (or none) takes the posts into that transaction, for
  // its owner to commit.
  explicit TLDBCommitBatches(TLDBBaseSession* session);
  // Rolls back the records posted since the last commit unless Finish ran.
  ~TLDBCommitBatches();
  TLDBCommitBatches(const TLDBCommitBatches&) = delete;
  TLDBCommitBatches& operator=(const TLDBCommitBatches&) = delete;

  // Around each record posted.
  void BeforePost();
  void AfterPost();
  // Commits the records posted since the last commit.
  void Finish();

 private:
  TLDBBaseSession* session_;
  std::int64_t posted_ = 0;
};

}  // namespace ldb
