#pragma once
// The table "stock" (id, code) that the commit benchmarks fill, with a cursor that adds its
// next record or changes its records in turn.

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "dbengine/storage/access/base_session.h"
#include "dbengine/storage/file/table_lock_type.h"
#include "tests/engine_access/fixture/test_cursor.h"
#include "tests/engine_access/fixture/test_database.h"

namespace ldb::bench {

class StockTable {
public:
  // Creates the table in the session's database and opens it.
  explicit StockTable(TLDBBaseSession& session) : cursor_(session, "stock") {
    {
      access_test::TestCursor creator(session, "stock");
      creator.CreateTable(*access_test::MakeFields({{"id", aftInteger}, {"code", aftString, 20}}), TLDBIndexDefs(),
                          TLDBConstraintDefs());
    }
    cursor_.Open();
  }

  // The record of the next id, posted.
  void AddRecord() {
    ++id_;
    cursor_.Append();
    cursor_.SetInteger("id", id_);
    cursor_.SetText("code", "P" + std::to_string(id_));
    cursor_.PostRecord(true);
  }

  // The next record after the one changed last (the first after the last) given a new code,
  // posted: the table keeps its size.
  void ChangeNextRecord() {
    TakeTransactionLock();
    if (cursor_.GetRecord(grmNext) != grDone) {
      cursor_.SetToBegin();
      cursor_.GetRecord(grmNext);
    }
    cursor_.SetText("code", "C" + std::to_string(++changes_));
    cursor_.PostRecord(false);
  }

  // What a sale's transaction does to the stock: its lines added (`lines` records), `changes`
  // records changed, and as many records as it added deleted from the table's start in one go,
  // so that the table keeps its size.
  void RecordSale(int lines, int changes) {
    TakeTransactionLock();
    for (int n = 0; n < lines; ++n) AddRecord();
    for (int n = 0; n < changes; ++n) ChangeNextRecord();
    cursor_.SetToBegin();
    for (int n = 0; n < lines && cursor_.GetRecord(grmNext) == grDone; ++n) {
      cursor_.DeleteRecord();
      if (cursor_.LastResult != crDone) throw std::runtime_error("a sold record was not deleted");
    }
  }

private:
  // As the SQL layer's cursor does before it posts inside a transaction: no other writer
  // commits to the table until the transaction ends.
  void TakeTransactionLock() {
    if (cursor_.Session->InTransaction &&
        !cursor_.Table().LockTable(cursor_.Session->SessionID, static_cast<std::int32_t>(TableLockType::TransactionLock),
                                   kTransactionLockWait))
      throw std::runtime_error("the table's transaction lock was refused");
  }

  static constexpr TLDBLockWait kTransactionLockWait{900, std::chrono::milliseconds(100)};

  access_test::TestCursor cursor_;
  std::int32_t id_ = 0;
  std::int32_t changes_ = 0;
};

}  // namespace ldb::bench
