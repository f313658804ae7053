#pragma once
// How many bytes a value of each base data type occupies, copying one value into a block of
// its own, and the test for lock failures that mean a file cannot be locked at all.

#include <cstdint>

namespace ldb {

// The stored size of a value of the base type; `size` is the declared length of the string
// and byte types (characters or bytes). Strings keep their terminating zero; the BLOB types
// hold a 10-byte reference. ELDBException 30050 "Unknown DataType: '%s'" for a code outside
// 1-24; std::overflow_error when the size does not fit 32 bits.
std::int32_t GetBaseTypeDataSize(std::uint8_t baseType, std::int32_t size);

// Copies one value of the base type into a new block of EngineMemoryManager, which the caller
// owns: a string up to and with its terminator, any other type its stored size. When the type
// is unknown or the allocation fails (BYTES and VARBYTES copy 0 bytes, which no block holds),
// `dest` stays null and nothing is raised (callers raise their own conversion error). A null
// `data` of a type that does get a block raises 30054 "Cannot copy data into new memory".
void CopyValueToNewMemory(std::uint8_t baseType, const void* data, void*& dest, std::int32_t& size);

// Whether the calling thread's last error (errno) says that a file cannot be locked at all
// (an unreachable or lock-less network file system, a broken handle, an I/O failure), so the
// database file's byte locking may run without mutual exclusion. A lock held by another
// process (EAGAIN, EACCES) is not such an error. Call it right after the failed lock call.
bool IsNetworkFileError();

}  // namespace ldb
