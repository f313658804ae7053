#pragma once
// RatioReporter: the console report, followed by a table of the engine's time over SQLite's
// for each workload that both ran. A benchmark is named "<workload>/<database>".

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

private:
  struct Times {
    double Engine = -1;  // real time per iteration, ns; -1: not run or skipped
    double Sqlite = -1;
    std::string EngineError;
  };
  std::map<std::string, Times> workloads_;
  std::vector<std::string> order_;
};

}  // namespace bench
