#include "ratio_reporter.h"

#include <cstdio>

namespace bench {
namespace {

double Megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    if (!median && !run.error_occurred) continue;
    const std::string name = run.run_name.function_name;
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string workload = name.substr(0, slash);
    const std::string database = name.substr(slash + 1);
    if (!workloads_.contains(workload)) order_.push_back(workload);
    Times& times = workloads_[workload];
    double& time = database == "engine" ? times.Engine : times.Sqlite;
    if (run.error_occurred) {
      time = -1;
      if (database == "engine") times.EngineError = run.error_message;
    } else if (database != "engine" || times.EngineError.empty()) {
      time = run.GetAdjustedRealTime();
    }
  }
}

void RatioReporter::AddPeakMemory(const std::string& workload, std::int64_t engine, std::int64_t sqlite) {
  peaks_.push_back({workload, engine, sqlite});
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::FILE* out = stdout;
  std::fprintf(out, "\n%-22s %14s %14s %9s\n", "workload", "engine", "sqlite", "ratio");
  for (const std::string& workload : order_) {
    const Times& times = workloads_[workload];
    if (times.Engine < 0) {
      std::fprintf(out, "%-22s %14s %14.3f %9s  (%s)\n", workload.c_str(), "skipped", times.Sqlite, "-",
                   times.EngineError.c_str());
      continue;
    }
    std::fprintf(out, "%-22s %14.3f %14.3f %9.2f\n", workload.c_str(), times.Engine, times.Sqlite,
                 times.Sqlite > 0 ? times.Engine / times.Sqlite : 0.0);
  }
  std::fprintf(out, "(median real time per iteration in the benchmark's unit; ratio = engine / sqlite)\n");
  if (peaks_.empty()) return;
  std::fprintf(out, "\n%-22s %14s %14s\n", "peak memory, MB", "engine", "sqlite");
  for (const PeakMemory& peak : peaks_)
    std::fprintf(out, "%-22s %14.1f %14.1f\n", peak.Workload.c_str(), Megabytes(peak.Engine), Megabytes(peak.Sqlite));
  std::fprintf(out, "(peak resident size of a process of its own while it ran the workload, its data loaded)\n");
}

}  // namespace bench
