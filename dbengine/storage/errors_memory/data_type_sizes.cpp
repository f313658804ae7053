#include "dbengine/storage/errors_memory/data_type_sizes.h"

#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "dbengine/storage/values/data_types.h"

namespace ldb {

namespace {

std::int32_t CheckedSize(std::int64_t size) {
  if (size > std::numeric_limits<std::int32_t>::max()) throw std::overflow_error("Integer overflow");
  return static_cast<std::int32_t>(size);
}

std::int64_t WideLength(const void* data) {
  // The text may sit at any address: read its 16-bit characters bytewise.
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  std::int64_t n = 0;
  while (bytes[2 * n] != 0 || bytes[2 * n + 1] != 0) ++n;
  return n;
}

}  // namespace

std::int32_t GetBaseTypeDataSize(std::uint8_t baseType, std::int32_t size) {
  switch (baseType) {
    case bdtChar:
    case bdtString:
      return CheckedSize(static_cast<std::int64_t>(size) + 1);
    case bdtWideChar:
    case bdtWideString:
      return CheckedSize((static_cast<std::int64_t>(size) + 1) * 2);
    case bdtShortInt:
    case bdtByte:
      return 1;
    case bdtSmallInt:
    case bdtWord:
    case bdtLogical:
      return 2;
    case bdtInteger:
    case bdtCardinal:
    case bdtSingle:
    case bdtDate:
    case bdtTime:
      return 4;
    case bdtLargeInt:
    case bdtFloat:
    case bdtDateTime:
    case bdtCurrency:
      return 8;
    case bdtExtended:
    case bdtBlob:
    case bdtMemo:
    case bdtWideMemo:
      return 10;
    case bdtBytes:
    case bdtVarBytes:
      return size;
    default:
      throw ELDBException::CreateFmt(EngineError::UnknownDataType, "Unknown DataType: '%s'", BaseTypeToName(baseType));
  }
}

void CopyValueToNewMemory(std::uint8_t baseType, const void* data, void*& dest, std::int32_t& size) {
  dest = nullptr;
  void* block = nullptr;
  try {
    switch (baseType) {
      case bdtChar:
      case bdtString:
        size = CheckedSize((data ? static_cast<std::int64_t>(std::strlen(static_cast<const char*>(data))) : 0) + 1);
        break;
      case bdtWideChar:
      case bdtWideString:
        size = CheckedSize(((data ? WideLength(data) : 0) + 1) * 2);
        break;
      default:
        size = GetBaseTypeDataSize(baseType, 0);
        break;
    }
    block = EngineMemoryManager.GetMem(size);
  } catch (const std::exception&) {
    // An unknown type or a failed allocation (BYTES and VARBYTES have nothing to allocate):
    // no block, and the caller reports the conversion.
    return;
  }
  if (data == nullptr) {
    // The value cannot be read into the block just allocated.
    EngineMemoryManager.FreeAndNillMem(block);
    throw ELDBException(EngineError::CannotCopyValue, "Cannot copy data into new memory");
  }
  std::memcpy(block, data, static_cast<std::size_t>(size));
  dest = block;
}

bool IsNetworkFileError() {
  switch (errno) {
    case EBADF:         // the handle is not valid
    case EIO:           // read, write or general device failure
    case ENOLCK:        // the file system keeps no locks (a network file without a lock service)
    case EOPNOTSUPP:    // locking not supported on this file
    case ESTALE:        // the network file is gone
    case ENETDOWN:      // network adapter or network failure
    case ENETUNREACH:
    case ENETRESET:
    case ECONNRESET:    // the share was dropped
    case ECONNABORTED:
    case EHOSTDOWN:     // bad network path
    case EHOSTUNREACH:
    case ENOLINK:
    case EREMOTEIO:
      return true;
    default:
      return false;
  }
}

}  // namespace ldb
