#include "ratio_reporter.h"

#include <cstdio>

namespace bench {

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.run_type != Run::RT_Iteration) continue;
    const std::string name = run.run_name.function_name;
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) continue;
    const std::string workload = name.substr(0, slash);
    const std::string database = name.substr(slash + 1);
    if (!workloads_.contains(workload)) order_.push_back(workload);
    Times& times = workloads_[workload];
    const double perIteration = run.error_occurred ? -1 : run.GetAdjustedRealTime();
    if (database == "engine") {
      times.Engine = perIteration;
      if (run.error_occurred) times.EngineError = run.error_message;
    } else {
      times.Sqlite = perIteration;
    }
  }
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
  std::fprintf(out, "(times per iteration in the benchmark's unit; ratio = engine / sqlite)\n");
}

}  // namespace bench
