#pragma once
// RatioReporter: the console report, followed by tables of the median time of the engine and
// of SQLite and the engine's over SQLite's for each workload that both ran, each table under the
// settings both sides ran it with, then the peak memory measured for some workloads. A benchmark
// is named "<workload>/<database>"; one registered several times gives several runs, of which
// the table takes the median; a workload of which a run failed on either side is marked failed,
// with that side's message, and named again under the tables. Each counter a workload's runs set (but rates) is a line of its
// own under the workload's, "<workload> <counter>", with the median of its values; a counter
// "beside", "beside <counter>" is the other side's time or counter of the same run, and goes
// with that side's.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
  struct Table {
    std::string Title;
    std::string EngineSettings;
    std::string SqliteSettings;
    std::vector<std::string> Workloads;  // in the order printed
  };

  void AddTable(const Table& table) { tables_.push_back(table); }
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;
  // Bytes of each side; -1 when not measured.
  void AddPeakMemory(const std::string& workload, std::int64_t engine, std::int64_t sqlite);
  // Whether either side failed a run of any workload (a statement refused, a wrong answer):
  // such a workload has no figure to trust, and the report names it.
  bool AnyFailed() const { return !failedWorkloads_.empty(); }

private:
  struct Times {
    std::vector<double> Engine;  // real time per iteration of each run, in the benchmark's unit
    std::vector<double> Sqlite;
    std::string EngineError;     // the message of the first run each side failed
    std::string SqliteError;
  };
  void PrintTable(std::FILE* out, const Table& table);
  void PrintLine(std::FILE* out, const std::string& name, const Times& times);
  struct PeakMemory {
    std::string Workload;
    std::int64_t Engine;
    std::int64_t Sqlite;
  };
  std::map<std::string, Times> workloads_;
  std::vector<Table> tables_;
  std::vector<PeakMemory> peaks_;
  std::vector<std::string> failedWorkloads_;  // in the order they first failed
};

}  // namespace bench
