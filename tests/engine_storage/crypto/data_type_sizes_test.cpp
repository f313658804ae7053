/*
 * Checks how many bytes a value of each base type occupies, how a value is copied into newly
 * allocated engine memory, and which errno values count as network file errors.
 * CopyValueToNewMemory hands back block and size through reference arguments, and the caller then
 * owns the block. CopiedValue releases it in the success tests, while the failure tests compare
 * the memory manager's byte count before and after the call.
 */
#include "dbengine/storage/errors_memory/data_type_sizes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/errors_memory/memory_manager.h"
#include "tests/support/engine_error.h"

namespace ldb {
namespace {

struct SizeCase {
  std::uint8_t baseType;
  std::int32_t declared;
  std::int32_t stored;
};

class StoredSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(StoredSizes, FollowTheTypeTable) {
  EXPECT_EQ(GetBaseTypeDataSize(GetParam().baseType, GetParam().declared), GetParam().stored)
      << "type " << int(GetParam().baseType);
}

// Codes 1 and 3 add one terminator byte to the declared length, so 10 gives 11; codes 2 and 4
// count two bytes per character, so (10 + 1) * 2 = 22. Codes 5 to 22 have a fixed size, and the
// declared 99 must not influence it. Codes 23 and 24 store just the declared length. The last two
// cases show that an empty text still needs its terminator.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, StoredSizes,
    ::testing::Values(SizeCase{1, 10, 11}, SizeCase{2, 10, 22}, SizeCase{3, 10, 11}, SizeCase{4, 10, 22},
                      SizeCase{5, 99, 1}, SizeCase{6, 99, 2}, SizeCase{7, 99, 4}, SizeCase{8, 99, 8},
                      SizeCase{9, 99, 1}, SizeCase{10, 99, 2}, SizeCase{11, 99, 4}, SizeCase{12, 99, 4},
                      SizeCase{13, 99, 8}, SizeCase{14, 99, 10}, SizeCase{15, 99, 4}, SizeCase{16, 99, 4},
                      SizeCase{17, 99, 8}, SizeCase{18, 99, 10}, SizeCase{19, 99, 10}, SizeCase{20, 99, 10},
                      SizeCase{21, 99, 2}, SizeCase{22, 99, 8}, SizeCase{23, 10, 10}, SizeCase{24, 10, 10},
                      SizeCase{3, 0, 1}, SizeCase{4, 0, 2}));

TEST(StoredSizes, UnknownTypesRaise30050NamingThemUnknown) {
  // 0 lies below the table, 25 is the first code past its end and 255 is the largest a byte can
  // hold.
  for (int code : {0, 25, 255}) {
    try {
      GetBaseTypeDataSize(static_cast<std::uint8_t>(code), 4);
      FAIL() << "no exception for " << code;
    } catch (const ELDBException& e) {
      EXPECT_EQ(e.NativeError(), EngineError::UnknownDataType);
      EXPECT_NE(std::string(e.what()).find("Unknown DataType: 'Unknown'"), std::string::npos) << e.what();
    }
  }
}

TEST(StoredSizes, LengthsBeyondThe32BitRangeOverflow) {
  constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
  EXPECT_THROW(GetBaseTypeDataSize(3, kLargest), std::overflow_error);
  // kLargest / 2 is 1073741823; with the terminator and two bytes per character that makes
  // 2147483648, one more than the type can hold. One character less gives 2147483646, which still
  // fits and equals kLargest - 1.
  EXPECT_THROW(GetBaseTypeDataSize(4, kLargest / 2), std::overflow_error);
  EXPECT_EQ(GetBaseTypeDataSize(4, kLargest / 2 - 1), kLargest - 1);
}

// Frees a copied block when the test ends.
struct CopiedValue {
  void* block = nullptr;
  std::int32_t size = -1;
  // Runs also when an ASSERT leaves the test early, so a copied block is released on each way out.
  ~CopiedValue() { EngineMemoryManager.FreeAndNillMem(block); }
};

TEST(CopyValue, CopiesATextWithItsTerminator) {
  CopiedValue empty;
  CopyValueToNewMemory(3, "", empty.block, empty.size);
  // ASSERT rather than EXPECT, because the checks below read through the pointer.
  ASSERT_NE(empty.block, nullptr);
  EXPECT_EQ(empty.size, 1);
  EXPECT_EQ(static_cast<const char*>(empty.block)[0], '\0');

  CopiedValue text;
  CopyValueToNewMemory(1, "abc", text.block, text.size);
  EXPECT_EQ(text.size, 4);
  // Comparing 4 bytes includes the terminator after "abc".
  EXPECT_EQ(std::memcmp(text.block, "abc", 4), 0);

  const char16_t wide[] = u"\u0E01\u0E02";
  CopiedValue wideText;
  CopyValueToNewMemory(4, wide, wideText.block, wideText.size);
  // Two characters and a terminator at two bytes each make 6.
  EXPECT_EQ(wideText.size, 6);
  EXPECT_EQ(std::memcmp(wideText.block, wide, 6), 0);
}

TEST(CopyValue, CopiesTheStoredSizeOfOtherTypes) {
  const unsigned char extended[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  CopiedValue copy;
  CopyValueToNewMemory(14, extended, copy.block, copy.size);
  EXPECT_EQ(copy.size, 10);
  EXPECT_EQ(std::memcmp(copy.block, extended, 10), 0);
  // The manager's own record of the block must agree with the size handed back to the caller.
  EXPECT_EQ(EngineMemoryManager.GetMemSize(copy.block), 10);
}

TEST(CopyValue, UnknownTypeLeavesNoBlockAndRaisesNothing) {
  const int value = 7;
  CopiedValue copy;
  copy.block = reinterpret_cast<void*>(0x1);  // must be reset
  // The call works on a separate pointer so that the invalid address 0x1 can be cleared from copy
  // before its destructor would try to free it.
  void* block = copy.block;
  EXPECT_NO_THROW(CopyValueToNewMemory(0, &value, block, copy.size));
  EXPECT_EQ(block, nullptr);
  copy.block = nullptr;
}

TEST(CopyValue, NullValueRaises30054) {
  CopiedValue copy;
  try {
    CopyValueToNewMemory(7, nullptr, copy.block, copy.size);
    FAIL() << "no exception";
  } catch (const ELDBException& e) {
    EXPECT_EQ(e.NativeError(), EngineError::CannotCopyValue);
  }
  EXPECT_EQ(copy.block, nullptr);
}

// Which step fails decides the outcome: the size and the allocation come first and fail
// quietly, reading the value comes after and raises 30054; no block is left behind either way.
struct CopyFailureCase {
  const char* name;
  std::uint8_t baseType;
  // When false, a null pointer is passed instead of the value.
  bool withValue;
  bool raises;
  std::int32_t size;  // -1: not computed
};

class CopyValueFailures : public ::testing::TestWithParam<CopyFailureCase> {};

TEST_P(CopyValueFailures, RaiseOnlyWhenAnAllocatedBlockCannotBeFilled) {
  const CopyFailureCase& c = GetParam();
  const unsigned char value[16] = {};
  // The manager is shared by the whole process, so only the difference across the call tells
  // whether a block was left allocated.
  const std::int64_t allocatedBefore = EngineMemoryManager.AllocatedBytes();
  void* block = reinterpret_cast<void*>(0x1);  // must be reset
  // Stays at -1 when the call gives up before it has computed a size, which is what the size field
  // of the case expects.
  std::int32_t size = -1;
  bool raised = false;
  try {
    CopyValueToNewMemory(c.baseType, c.withValue ? value : nullptr, block, size);
  } catch (const ELDBException& e) {
    raised = true;
    EXPECT_EQ(e.NativeError(), EngineError::CannotCopyValue);
  }
  EXPECT_EQ(raised, c.raises);
  EXPECT_EQ(block, nullptr);
  EXPECT_EQ(size, c.size);
  EXPECT_EQ(EngineMemoryManager.AllocatedBytes(), allocatedBefore);
}

// For codes 7, 3 and 4 a size is known and a block allocated, so reading the null value is the
// step that fails and raises. Codes 0 and 25 fail at the size, before the value is looked at, so
// null does not matter. Codes 23 and 24 take their size from a declared length, which this call
// has no argument for; the size is 0, and no block results with or without a value.
INSTANTIATE_TEST_SUITE_P(
    Steps, CopyValueFailures,
    ::testing::Values(CopyFailureCase{"NullInteger", 7, false, true, 4},
                      CopyFailureCase{"NullString", 3, false, true, 1},
                      CopyFailureCase{"NullWideString", 4, false, true, 2},
                      CopyFailureCase{"NullOfUnknownType", 0, false, false, -1},
                      CopyFailureCase{"NullOfTypeBeyondTheTable", 25, false, false, -1},
                      CopyFailureCase{"NullBytes", 23, false, false, 0},
                      CopyFailureCase{"Bytes", 23, true, false, 0},
                      CopyFailureCase{"VarBytes", 24, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct ErrnoCase {
  int error;
  bool network;
};

class NetworkFileErrors : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(NetworkFileErrors, TellLockingImpossibleFromLockConflicts) {
  // IsNetworkFileError takes its input from errno, so nothing that could change errno may come
  // between this line and the call.
  errno = GetParam().error;
  EXPECT_EQ(IsNetworkFileError(), GetParam().network) << std::strerror(GetParam().error);
}

// Conflicts, an interrupted call and no error at all must give false, since the lock may still be
// obtained later. From ENOLCK on, the codes are expected to count as locking being impossible.
INSTANTIATE_TEST_SUITE_P(
    Errors, NetworkFileErrors,
    ::testing::Values(ErrnoCase{EAGAIN, false}, ErrnoCase{EACCES, false},  // another process holds the lock
                      ErrnoCase{EDEADLK, false}, ErrnoCase{EINTR, false}, ErrnoCase{0, false},
                      ErrnoCase{ENOLCK, true}, ErrnoCase{EOPNOTSUPP, true}, ErrnoCase{EBADF, true},
                      ErrnoCase{EIO, true}, ErrnoCase{ESTALE, true}, ErrnoCase{EHOSTUNREACH, true},
                      ErrnoCase{ENETDOWN, true}));

}  // namespace
}  // namespace ldb
