#pragma once
// A pseudo-terminal standing in for a serial device: the code under test opens
// the slave through a COMn environment setting, the test reads what arrives at
// the master and inspects the line settings through a slave handle of its own.

#include <termios.h>

#include <optional>
#include <string>

namespace testsupport {

class PseudoTerminal {
 public:
  PseudoTerminal();
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  const std::string& SlavePath() const { return slavePath_; }
  // Everything that has arrived at the master within `waitMs` of quiet.
  std::string ReadArrived(int waitMs = 50);
  // The slave's current line settings.
  termios SlaveSettings() const;

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

// Sets an environment variable for the lifetime of the object, then restores it.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::string& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

}  // namespace testsupport
