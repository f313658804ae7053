#pragma once

namespace ldb {

// Ends each line of the log that copying, importing and restructuring tables hand back.
inline constexpr const char* kLineBreak = "\r\n";

}  // namespace ldb
