#pragma once
// RatioReporter: the console report, followed by a table of the median time of the engine and
// of SQLite and the engine's over SQLite's for each workload that both ran, then the peak memory
// measured for some workloads. A benchmark is named "<workload>/<database>" and runs repeated,
// reporting its aggregates.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;
  // Bytes of each side; -1 when not measured.
  void AddPeakMemory(const std::string& workload, std::int64_t engine, std::int64_t sqlite);

private:
  struct Times {
    double Engine = -1;  // median real time per iteration, in the benchmark's unit; -1: not run or skipped
    double Sqlite = -1;
    std::string EngineError;
  };
  struct PeakMemory {
    std::string Workload;
    std::int64_t Engine;
    std::int64_t Sqlite;
  };
  std::map<std::string, Times> workloads_;
  std::vector<std::string> order_;
  std::vector<PeakMemory> peaks_;
};

}  // namespace bench
