#pragma once
// Stream transfers that must move exactly what was asked, raising the caller's own native
// error code when they do not, so the error leads to the caller's step.

#include <cstdint>

#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/streams/file_stream.h"
#include "dbengine/storage/streams/ldb_stream.h"

namespace ldb {

void ReadStreamBuffer(void* buffer, std::int32_t count, TLDBStream& stream, EngineError code);
void WriteStreamBuffer(const void* buffer, std::int32_t count, TLDBStream& stream, EngineError code);
// A write to a temporary file of the engine's (sorted runs, a temporary table's pages and
// records): 10125 naming the temporary folder and the system's error, that the folder is full
// where it is.
void WriteTemporaryFileBuffer(const void* buffer, std::int32_t count, TLDBFileStream& stream);
void SetStreamPositionChecked(TLDBStream& stream, EngineError code, std::int64_t position);

}  // namespace ldb
