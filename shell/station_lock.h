#pragma once
// The data folder's station lock. Every program working on a data folder
// holds it shared from its start-up to its end, whether or not it has a
// database file open at the moment; the move of the business database to a
// server takes it exclusively, so that the move never runs beside a program
// and no program starts during the move. The lock lives in a file of the data
// folder, which the first taker makes; the system lets the lock go when the
// process ends, however it ends.
//
// Programs of other machines reach the folder over the network, where such
// locks may not be seen; their saves are checked against the database kind
// instead (kind_check.h).

#include <filesystem>
#include <stdexcept>
#include <string>

namespace shell {

inline constexpr const char* kStationLockFile = "App_Stations.lock";

// The lock is held in the other mode (a move running, or a program).
class StationLockBusy : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StationLock {
 public:
  enum class Mode { Shared, Exclusive };
  // Takes the lock of the data folder `dataFolder` (a prefix ending in a
  // separator, as app_path.txt holds it) without waiting. Raises
  // StationLockBusy when it is held in the other mode, std::runtime_error
  // when its file cannot be opened.
  StationLock(const std::string& dataFolder, Mode mode);
  ~StationLock();
  StationLock(const StationLock&) = delete;
  StationLock& operator=(const StationLock&) = delete;

  static std::filesystem::path FileOf(const std::string& dataFolder) { return dataFolder + kStationLockFile; }

 private:
  int descriptor_ = -1;
};

}  // namespace shell
