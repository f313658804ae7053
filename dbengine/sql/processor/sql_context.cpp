#include "dbengine/sql/processor/sql_context.h"

namespace ldb {

TLDBLocalSession& TLDBSQLContext::SessionFor(bool statementInMemory) {
  const bool inMemory = statementInMemory || InMemory;
  if (!inMemory || Session.DatabaseName == "MEMORY") return Session;
  if (!memorySession_) {
    memorySession_ = std::make_unique<TLDBLocalSession>();
    memorySession_->DatabaseName = "MEMORY";
    memorySession_->SetConnected(true);
  }
  return *memorySession_;
}

}  // namespace ldb
