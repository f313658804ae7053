#pragma once
// How a benchmark's database file is opened: by this program alone, as the program's
// single-user file and SQLite's exclusive locking hold it, or shared with other programs, where
// every statement takes and drops its lock (the engine's multi-user file, SQLite's NORMAL
// locking).

namespace bench {

enum class FileAccess { Exclusive, Shared };

}  // namespace bench
