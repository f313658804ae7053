/*
 * Keeps a transaction open in a child process and uses one byte on its output as the signal that
 * it has begun. The constructor blocks on that byte, so the caller need not guess how long the
 * child takes to start.
 */
#include "tests/support/write_lock_holder.h"

#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "platform/ado/ado_connection.h"

namespace testsupport {

WriteLockHolder::WriteLockHolder(const std::string& connectionString, std::chrono::milliseconds holdFor,
                                 const std::string& statement)
    : process_([&](int output) {
        ado::TADOConnection station;
        station.SetConnectionString(connectionString);
        station.BeginTrans();
        station.Execute(statement);
        // Sent after Execute, so the byte means that the statement has run as well.
        const char begun = 1;
        if (::write(output, &begun, 1) != 1) return 1;
        std::this_thread::sleep_for(holdFor);
        station.CommitTrans();
        return 0;
      }) {
  char begun = 0;
  // End of file in place of the byte means the child ended early.
  if (::read(process_.Output(), &begun, 1) != 1) {
    process_.Succeeded();
    throw std::runtime_error("the lock holder could not begin its transaction");
  }
}

}  // namespace testsupport
