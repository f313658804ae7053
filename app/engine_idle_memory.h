#pragma once
// Gives the memory the embedded engine keeps for reuse back to the system once the program has
// been idle for a while. Whenever Qt's event loop is about to wait, a single-shot timer is set
// for the time the engine names; when it fires, the engine gives back what it kept if no
// statement has used it meanwhile. The program's own loop does the waiting: the engine starts
// no thread and no timer of its own.

#include <QObject>
#include <QTimer>

class EngineIdleMemory {
public:
  // Needs the application object, whose event loop it follows.
  EngineIdleMemory();
  EngineIdleMemory(const EngineIdleMemory&) = delete;
  EngineIdleMemory& operator=(const EngineIdleMemory&) = delete;

private:
  void LoopAboutToWait();

  QObject context_;
  QTimer due_;
};
