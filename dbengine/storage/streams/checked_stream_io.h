#pragma once
// Stream transfers that must move exactly what was asked, raising the caller's own native
// error code when they do not, so the error leads to the caller's step.

#include <cstdint>

#include "dbengine/storage/streams/ldb_stream.h"

namespace ldb {

void ReadStreamBuffer(void* buffer, std::int32_t count, TLDBStream& stream, std::int32_t code);
void WriteStreamBuffer(const void* buffer, std::int32_t count, TLDBStream& stream,
                       std::int32_t code);
void SetStreamPositionChecked(TLDBStream& stream, std::int32_t code, std::int64_t position);

}  // namespace ldb
