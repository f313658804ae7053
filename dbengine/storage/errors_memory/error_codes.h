#pragma once
// Every native error code the engine raises, by name. The numbers are part of what the
// engine reports: messages end with " - Native error: " and the number, callers and logs
// compare them, so a number never changes once given; a new failure gets a new number.
// Each name says what failed; the comment quotes the message and names where it is raised.
// One number raised for related failures at several places has one name; the same failure
// raised under two numbers keeps both, with two names.

#include <cstdint>

namespace ldb {

enum class EngineError : std::int32_t {
  // ---- Memory blocks and value sizes ----

  // "Invalid pointer" - in TLDBMemoryManager::FreeAndNillMem
  InvalidPointerToFree = 30001,
  // "Invalid pointer" - in TLDBMemoryManager::ReallocMem
  InvalidPointerToReallocate = 30002,
  // "Memory limit exceeded (Limit = %d bytes)" - in TLDBMemoryManager::GetMem
  MemoryLimitExceeded = 30004,
  // "Invalid pointer" - in TLDBMemoryManager::GetMemSize
  InvalidPointerToMeasure = 30005,
  // "ReallocMem error: %s" - in TLDBMemoryManager::ReallocMem
  ReallocationFailed = 30014,
  // "GetMem error: %s" - in TLDBMemoryManager::GetMem
  AllocationFailed = 30015,
  // "Unknown DataType: '%s'" - in GetBaseTypeDataSize
  UnknownDataType = 30050,
  // "Cannot copy data into new memory" - in CopyValueToNewMemory
  CannotCopyValue = 30054,
  // "Memory overrun detected" - in TLDBMemoryManager::FreeAndNillMem
  MemoryOverrunDetected = 30137,
  // "Cannot allocate 0 bytes" - in TLDBMemoryManager::GetMem
  CannotAllocateZeroBytes = 30286,

  // ---- Values: conversion, arithmetic and comparison ----

  // "Cannot write to stream" - in TLDBVariant::SaveToStream
  CannotWriteValueType = 10179,
  // "Cannot write to stream" - in TLDBVariant::SaveToStream
  CannotWriteValueNullFlag = 10180,
  // "Cannot write to stream" - in TLDBVariant::SaveToStream
  CannotWriteValueSize = 10181,
  // "Cannot write to stream" - in TLDBVariant::SaveToStream
  CannotWriteValueData = 10182,
  // "Cannot read from stream" - in TLDBVariant::LoadFromStream
  CannotReadValueType = 10183,
  // "Cannot read from stream" - in TLDBVariant::LoadFromStream
  CannotReadValueNullFlag = 10184,
  // "Cannot read from stream" - in TLDBVariant::LoadFromStream
  CannotReadValueSize = 10185,
  // "Cannot read from stream" - in TLDBVariant::LoadFromStream
  CannotReadValueData = 10186,
  // "Buffer size exceeded" - in TLDBVariant::GetData
  BufferSizeExceeded = 20056,
  // "Value is Null" - in TLDBVariant::CheckNotNull
  ValueIsNull = 30016,
  // "Cannot compare Incompatible DataTypes: '%s' and '%s'" - in CompareValueBuffers
  CannotCompareIncompatibleDataTypes = 30044,
  // "Unknown return code: %d" - in FromCollation
  UnknownReturnCode = 30045,
  // "Unicode is not supported by your Windows. Please download Microsoft Layer for Unicode..." -
  // in FromCollation
  UnicodeNotSupported = 30046,
  // "Unknown DataType: '%s'" - in CompareAs
  UnknownDataTypeToCompare = 30047,
  // in ConvertValueBuffer
  CannotConvertValue = 30052,
  // "Unsupported Variant Type %s" - in TLDBVariant::SetAsVariant
  UnsupportedVariantTypeToSet = 30113,
  // "Unsupported Variant Type %s" - in TLDBVariant::GetAsVariant
  UnsupportedVariantTypeToGet = 30114,
  // "Cannot invert value with not numeric type '%s'" - in TLDBVariant::Negate
  CannotInvertNonNumeric = 30123,
  // in TLDBVariant::Add
  CannotAddValues = 30124,
  // in TLDBVariant::Multiply
  CannotMultiplyValues = 30126,
  // in TLDBVariant::Divide
  CannotDivideValues = 30127,
  // "Division error: %s" - in TLDBVariant::Divide
  DivisionFailed = 30128,
  // "Value is Null" - in CompareValueBuffers
  ComparedValueIsNull = 30140,
  // "Unknown DataType: '%s'" - in FieldTypeToAdvancedType
  UnknownFieldDataType = 30289,

  // ---- Streams and compressed BLOB streams ----

  // "Cannot set stream position to %d. Position = %d, Size = %d" - in
  // TLDBCompressedBLOBStream::LoadHeaders
  BlobStartPositionUnreachable = 10080,
  // "Stream size = %d too small. Should be at least = %d" - in
  // TLDBCompressedBLOBStream::TLDBCompressedBLOBStream
  BlobContainerTooSmall = 10081,
  // "Stream size = %d too small. Should be at least = %d" / "Cannot read from stream" - in
  // TLDBCompressedBLOBStream::LoadHeaders
  BlobBlockHeaderBeyondContainer = 10082,
  // "Cannot set stream position" - in TLDBCompressedBLOBStream::LoadHeaders
  CannotSeekNextBlobBlock = 10083,
  // "Damaged BLOB block header. Block = %d, CompressedSize = %d, UncompressedSize = %d, Ne..." -
  // in TLDBCompressedBLOBStream::RequirePlausibleHeader
  DamagedBlobBlockHeader = 10084,
  // "Compress buffer failed. CompAlg = %d, CompMode = %d, InSize = %d, OutSize = %d" - in
  // TLDBCompressedBLOBStream::CompressBlock
  CompressBufferFailed = 10085,
  // "Cannot read from stream" - in TLDBCompressedBLOBStream::DecompressBlock
  CannotReadCompressedBlobBlock = 10086,
  // "Decompress buffer failed. CompAlg = %d, InSize = %d, OutSize = %d" - in
  // TLDBCompressedBLOBStream::DecompressBlock
  CannotDecompressBlobBlock = 10087,
  // "Decompress buffer failed. UncompSize = %d, Header.UncompSize = %d" - in RequireBlockHolds,
  // TLDBCompressedBLOBStream::DecompressBlock
  DecompressedBlobBlockSizeMismatch = 10088,
  // "Decompress buffer failed. CheckSum = %d, Header.Crc32 = %d" - in
  // TLDBCompressedBLOBStream::DecompressBlock
  BlobBlockChecksumMismatch = 10089,
  // "Cannot read from stream. ReadSize = %d" - in TLDBCompressedBLOBStream::Read
  CannotReadBlobData = 10090,
  // "Cannot set stream position to %d. Position = %d, Size = %d" - in
  // TLDBCompressedBLOBStream::Write
  BlobPositionUnreachable = 10091,
  // "Invalid stream size = %d. Should be = %d" - in TLDBCompressedBLOBStream::Write
  BlobSizeMismatchAfterWrite = 10092,
  // "Invalid stream size = %d. Should be = %d" - in TLDBCompressedBLOBStream::Shrink
  BlobSizeMismatchAfterShrink = 10093,
  // "Cannot set stream position" - in TLDBCompressedBLOBStream::Shrink
  CannotSeekBlobBlockToShrink = 10094,
  // "Error writing to stream" - in TLDBCompressedBLOBStream::Shrink
  CannotRewriteBlobBlockHeader = 10095,
  // "Error writing to stream" - in TLDBCompressedBLOBStream::Shrink
  CannotRewriteBlobBlockData = 10096,
  // "Cannot write to stream" - in TLDBCompressedBLOBStream::Grow
  CannotGrowBlob = 10097,
  // "Cannot set stream position" - in TLDBCompressedBLOBStream::WriteBlock
  CannotSeekBlobBlockToWrite = 10099,
  // "Cannot write to stream" - in TLDBCompressedBLOBStream::WriteBlock
  CannotWriteBlobBlockHeader = 10100,
  // "Cannot write to stream" - in TLDBCompressedBLOBStream::WriteBlock
  CannotWriteBlobBlockData = 10101,
  // "Cannot set stream position" - in TLDBCompressedBLOBStream::Write
  CannotSeekBlobChainEnd = 10102,
  // "Cannot set stream position" - in TLDBCompressedBLOBStream::TLDBCompressedBLOBStream
  CannotSeekBlobStart = 10103,
  // "Cannot create file. FileName = %s" - in TLDBFileStream::TLDBFileStream
  CannotCreateStreamFile = 10104,
  // "Cannot open file. FileName = %s, Mode = %d" - in TLDBFileStream::TLDBFileStream
  CannotOpenStreamFile = 10105,
  // "Cannot read from stream" - in TLDBStream::SaveToStream
  CannotReadStreamToSave = 10146,
  // "Cannot write to stream" - in TLDBStream::SaveToStream
  CannotWriteStreamToSave = 10147,
  // "Cannot read from stream" - in TLDBStream::LoadFromStreamRange
  CannotReadStreamToLoad = 10148,
  // "Cannot write to stream" - in TLDBStream::LoadFromStreamRange
  CannotWriteStreamToLoad = 10149,
  // "Stream block size = 0 is not allowed" - in TLDBStream::SaveToStream
  StreamBlockSizeZeroToSave = 10418,
  // "Stream block size = 0 is not allowed" - in TLDBStream::LoadFromStreamRange
  StreamBlockSizeZeroToLoad = 10419,

  // ---- Stored definitions of fields, indexes and constraints ----

  // "Cannot write to stream" - in TLDBIndexDefs::SaveToStream, meta_object_defs.h
  CannotWriteObjectCount = 10158,
  // "Cannot read from stream" - in meta_object_defs.h
  CannotReadObjectCount = 10159,
  // "Cannot write to stream" - in meta_object_defs.h
  CannotWriteObjectNameLength = 10164,
  // "Cannot write to stream" - in meta_object_defs.h
  CannotWriteObjectName = 10165,
  // "Cannot read from stream" - in meta_object_defs.h
  CannotReadObjectNameLength = 10166,
  // "Cannot read from stream" - in meta_object_defs.h
  CannotReadObjectName = 10167,
  // "Cannot write to stream" - in meta_object_defs.h
  CannotWriteObjectID = 10168,
  // "Cannot read from stream" - in meta_object_defs.h
  CannotReadObjectID = 10169,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteFieldBaseType = 10170,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteFieldAdvancedType = 10171,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteFieldSize = 10172,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteBlobCompressionAlgorithm = 10175,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteBlobCompressionMode = 10176,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteBlobBlockSize = 10177,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadFieldBaseType = 10187,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadFieldAdvancedType = 10188,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadFieldSize = 10189,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadBlobCompressionAlgorithm = 10192,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadBlobCompressionMode = 10193,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadBlobBlockSize = 10194,
  // "Cannot write to stream" - in TLDBConstraintDefs::SaveEntry
  CannotWriteConstraintKind = 10219,
  // "Cannot read from stream" - in TLDBConstraintDefs::LoadEntry
  CannotReadConstraintKind = 10220,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteCheckConstraintReservedRefNameSize = 10221,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteCheckConstraintReservedRefName = 10222,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteCheckConstraintTableRefNameSize = 10223,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteCheckConstraintTableRefName = 10224,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteCheckConstraintTargetRefNameSize = 10225,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteCheckConstraintTargetRefName = 10226,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteCheckConstraintReservedRefId = 10227,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteCheckConstraintTableRefId = 10228,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteCheckConstraintTargetRefId = 10229,
  // in TLDBConstraintDef::LoadRefs
  CannotReadCheckConstraintReservedRefId = 10230,
  // in TLDBConstraintDef::LoadRefs
  CannotReadCheckConstraintTableRefId = 10231,
  // in TLDBConstraintDef::LoadRefs
  CannotReadCheckConstraintTargetRefId = 10232,
  // in TLDBConstraintDef::LoadRefs
  CannotReadCheckConstraintReservedRefNameSize = 10233,
  // in TLDBConstraintDef::LoadRefs
  CannotReadCheckConstraintReservedRefName = 10234,
  // in TLDBConstraintDef::LoadRefs
  CannotReadCheckConstraintTableRefNameSize = 10235,
  // in TLDBConstraintDef::LoadRefs
  CannotReadCheckConstraintTableRefName = 10236,
  // in TLDBConstraintDef::LoadRefs
  CannotReadCheckConstraintTargetRefNameSize = 10237,
  // in TLDBConstraintDef::LoadRefs
  CannotReadCheckConstraintTargetRefName = 10238,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteNotNullConstraintReservedRefId = 10240,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteNotNullConstraintTableRefId = 10241,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteNotNullConstraintTargetRefId = 10242,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteNotNullConstraintReservedRefNameSize = 10243,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteNotNullConstraintReservedRefName = 10244,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteNotNullConstraintTableRefNameSize = 10245,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteNotNullConstraintTableRefName = 10246,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteNotNullConstraintTargetRefNameSize = 10247,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteNotNullConstraintTargetRefName = 10248,
  // in TLDBConstraintDef::LoadRefs
  CannotReadNotNullConstraintReservedRefId = 10249,
  // in TLDBConstraintDef::LoadRefs
  CannotReadNotNullConstraintTableRefId = 10250,
  // in TLDBConstraintDef::LoadRefs
  CannotReadNotNullConstraintTargetRefId = 10251,
  // in TLDBConstraintDef::LoadRefs
  CannotReadNotNullConstraintReservedRefNameSize = 10252,
  // in TLDBConstraintDef::LoadRefs
  CannotReadNotNullConstraintReservedRefName = 10253,
  // in TLDBConstraintDef::LoadRefs
  CannotReadNotNullConstraintTableRefNameSize = 10254,
  // in TLDBConstraintDef::LoadRefs
  CannotReadNotNullConstraintTableRefName = 10255,
  // in TLDBConstraintDef::LoadRefs
  CannotReadNotNullConstraintTargetRefNameSize = 10256,
  // in TLDBConstraintDef::LoadRefs
  CannotReadNotNullConstraintTargetRefName = 10257,
  // in TLDBIndexDefs::FindIndexForColumns
  SearchedIndexOrdersCountDiffers = 10276,
  // in TLDBIndexDefs::FindIndexForColumns
  SearchedIndexCaseFlagsCountDiffers = 10277,
  // in TLDBIndexDef::SetColumns
  IndexOrdersCountDiffers = 10278,
  // in TLDBIndexDef::SetColumns
  IndexCaseFlagsCountDiffers = 10279,
  // "Cannot write to stream" - in TLDBIndexDef::SaveToStream
  CannotWriteIndexKind = 10344,
  // "Cannot write to stream" - in TLDBIndexDef::SaveToStream
  CannotWriteIndexUnique = 10345,
  // "Cannot write to stream" - in TLDBIndexDef::SaveToStream
  CannotWriteIndexPrimary = 10346,
  // "Cannot write to stream" - in TLDBIndexDef::SaveToStream
  CannotWriteIndexColumnCount = 10347,
  // "Cannot write to stream" - in TLDBIndexDef::SaveToStream
  CannotWriteIndexRootPageNo = 10348,
  // "Cannot read from stream" - in TLDBIndexDef::LoadFromStream
  CannotReadIndexKind = 10349,
  // "Cannot read from stream" - in TLDBIndexDef::LoadFromStream
  CannotReadIndexUnique = 10350,
  // "Cannot read from stream" - in TLDBIndexDef::LoadFromStream
  CannotReadIndexPrimary = 10351,
  // "Cannot read from stream" / "Invalid column count in stream: %d" - in
  // TLDBIndexDef::LoadFromStream
  IndexColumnCountUnreadable = 10352,
  // "Cannot read from stream" - in TLDBIndexDef::LoadFromStream
  CannotReadIndexRootPageNo = 10353,
  // "Cannot write to stream" - in TLDBIndexDef::SaveToStream
  CannotWriteIndexColumnNameLength = 10354,
  // "Cannot write to stream" - in TLDBIndexDef::SaveToStream
  CannotWriteIndexColumnName = 10355,
  // "Cannot write to stream" - in TLDBIndexDef::SaveToStream
  CannotWriteIndexColumnDescending = 10356,
  // "Cannot write to stream" - in TLDBIndexDef::SaveToStream
  CannotWriteIndexColumnCaseInsensitive = 10357,
  // "Cannot read from stream" - in TLDBIndexDef::LoadFromStream
  CannotReadIndexColumnNameLength = 10358,
  // "Cannot read from stream" - in TLDBIndexDef::LoadFromStream
  CannotReadIndexColumnName = 10359,
  // "Cannot read from stream" - in TLDBIndexDef::LoadFromStream
  CannotReadIndexColumnDescending = 10360,
  // "Cannot read from stream" - in TLDBIndexDef::LoadFromStream
  CannotReadIndexColumnCaseInsensitive = 10361,
  // "Invalid scan condition - indexID = %d, count = %d" - in
  // TLDBScanSearchConditionArray::AddCondition
  ScanConditionInvalid = 10388,
  // "Invalid bit no = %d, number of bits = %d" - in TLDBBitsArray::GetBit
  BitNumberInvalidToGet = 10394,
  // "Invalid bit no = %d, number of bits = %d" - in TLDBBitsArray::SetBit
  BitNumberInvalidToSet = 10395,
  // "Cannot save %d bits" / "Cannot write to stream" - in TLDBBitsArray::SaveToStream
  CannotSaveBits = 10398,
  // "Cannot write to stream" - in TLDBBitsArray::SaveToStream
  CannotWriteBits = 10400,
  // "Cannot read from stream" - in TLDBBitsArray::LoadFromStream
  CannotReadBitCount = 10401,
  // "Cannot read from stream" - in TLDBBitsArray::LoadFromStream
  CannotReadBits = 10402,
  // "Invalid item number - ItemNo = %d, ItemCount = %d" - in meta_object_defs.h,
  // TLDBScanSearchConditionArray::Delete
  ItemNumberInvalid = 10413,
  // "Duplicate field name %s" - in meta_object_defs.h
  DuplicateFieldName = 10424,
  // "Cannot read from stream" - in TLDBBitsArray::LoadFromStream
  CannotReadRecordSetCount = 10426,
  // "Cannot write to stream" - in TLDBBitsArray::SaveToStream
  CannotWriteRecordSetCount = 10427,
  // "Invalid bit no = %d, number of bits = %d" - in TLDBBitsArray::BitNoOfOrdinal
  BitNumberInvalidForOrdinal = 10428,
  // "Invalid bit no = %d, number of bits = %d" - in TLDBBitsArray::OrdinalOfBitNo
  OrdinalInvalidForBitNumber = 10429,
  // "Invalid index key path" - in TLDBKeyPath::Compare
  KeyPathLengthsDiffer = 20051,
  // "Invalid index key path" - in TLDBKeyPath::Compare
  KeyPathPagesDiffer = 20052,
  // "Cannot read from stream" / "TSortedPageList.Add - duplicate key = %d" - in
  // TLDBIndexDef::LoadFromStream, TLDBSortedPageList::Add
  CannotReadIndexColumnMaxSizeOrDuplicatePage = 20168,
  // "Cannot write to stream" - in TLDBIndexDef::SaveToStream
  CannotWriteIndexColumnMaxSize = 20169,
  // "Unsupported data type '%s'" - in TLDBFieldDef::SetDataType
  UnsupportedDataType = 30007,
  // in TLDBConstraintDef::LoadRefs
  CannotReadUniqueConstraintReservedRefId = 30303,
  // in TLDBConstraintDef::LoadRefs
  CannotReadUniqueConstraintTableRefId = 30304,
  // in TLDBConstraintDef::LoadRefs
  CannotReadUniqueConstraintReservedRefNameSize = 30305,
  // in TLDBConstraintDef::LoadRefs
  CannotReadUniqueConstraintReservedRefName = 30306,
  // in TLDBConstraintDef::LoadRefs
  CannotReadUniqueConstraintTableRefNameSize = 30307,
  // in TLDBConstraintDef::LoadRefs
  CannotReadUniqueConstraintTableRefName = 30308,
  // "Cannot read from stream" / "Invalid column count in stream: %d" - in
  // TLDBConstraintDefUnique::LoadFromStream
  UniqueColumnCountUnreadable = 30309,
  // "Cannot read from stream" - in TLDBConstraintDefUnique::LoadFromStream
  CannotReadUniqueColumnFieldId = 30310,
  // "Cannot read from stream" - in TLDBConstraintDefUnique::LoadFromStream
  CannotReadUniqueColumnNameSize = 30311,
  // "Cannot read from stream" - in TLDBConstraintDefUnique::LoadFromStream
  CannotReadUniqueColumnName = 30312,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteUniqueConstraintReservedRefId = 30313,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteUniqueConstraintTableRefId = 30314,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteUniqueConstraintReservedRefNameSize = 30315,
  // "Unknown Constraint Type: '%d'" - in TLDBConstraintDef::LoadRefs, CreateConstraintDef
  CannotWriteUniqueRefNameOrUnknownConstraintKind = 30316,
  // in TLDBConstraintDef::LoadRefs
  CannotStreamUniqueConstraintRefIdOrSize = 30317,
  // in TLDBConstraintDef::LoadRefs
  CannotStreamUniqueConstraintRefIdOrName = 30318,
  // "Cannot write to stream" - in TLDBConstraintDef::LoadRefs,
  // TLDBConstraintDefUnique::SaveToStream
  CannotStreamUniqueColumnNameSize = 30321,
  // "Cannot write to stream" - in TLDBConstraintDef::LoadRefs,
  // TLDBConstraintDefUnique::SaveToStream
  CannotStreamUniqueColumnName = 30322,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteUniqueConstraintTargetRefNameSize = 30323,
  // in TLDBConstraintDef::LoadRefs
  CannotWriteUniqueConstraintTargetRefName = 30324,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadAutoincIncrement = 30407,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadAutoincInitialValue = 30408,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadAutoincMinValue = 30409,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadAutoincMaxValue = 30410,
  // "Cannot read from stream" - in TLDBFieldDef::LoadFromStream
  CannotReadAutoincCycled = 30411,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteAutoincIncrement = 30412,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteAutoincInitialValue = 30413,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteAutoincMinValue = 30414,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteAutoincMaxValue = 30415,
  // "Cannot write to stream" - in TLDBFieldDef::SaveToStream
  CannotWriteAutoincCycled = 30416,

  // ---- Page encryption ----

  // in page_encryption.cpp
  PageChecksumMismatch = 30446,
  // in page_encryption.cpp
  UnknownCipher = 30492,
  // in page_encryption.cpp
  PageEncryptionFailed = 30493,
  // in page_encryption.cpp
  PageDecryptionFailed = 30494,

  // ---- Database files: header, pages, free space, locks and journal ----

  // in TLDBDiskPageFile::ReadHeader
  CannotReadHeaderOfClosedFile = 10459,
  // in TLDBDiskPageFile::WriteHeader
  CannotWriteHeaderOfClosedFile = 10460,
  // "Error - database file %s is in use." - in TLDBDiskPageFile::CreateDatabase
  DatabaseFileToCreateInUse = 10461,
  // "Error - database file %s is in use." - in TLDBDiskPageFile::OpenDatabase,
  // TLDBDiskPageFile::WriteHeader
  DatabaseFileInUse = 10462,
  // in TLDBDiskPageFile::ReadHeader
  CannotReadDatabaseHeader = 10464,
  // in TLDBDiskPageFile::WritePages
  CannotWritePages = 10469,
  // "Invalid file format. Found signature: '%s', expected: '%s'" - in
  // TLDBDiskPageFile::OpenDatabase
  InvalidFileSignature = 10470,
  // "Invalid PageNo = %d" - in TLDBDiskPageFile::GetPageOffset
  InvalidPageNo = 10471,
  // in TLDBDiskPageFile::ReadPageBytes
  CannotReadPageBytes = 10474,
  // in TLDBDiskPageFile::WritePageBytes
  CannotWritePageBytes = 10475,
  // "Error - invalid page offset = %d, page size = %d" - in TLDBDiskPageFile::ReadPageBytes
  ReadBeyondPageEnd = 10476,
  // "Error - invalid page offset = %d, page size = %d" - in TLDBDiskPageFile::WritePageBytes
  WriteBeyondPageEnd = 10477,
  // "Nil pointer occured" - in TLDBActiveSessionsFile::OpenFile, TLDBTableLocksFile::Delete,
  // TLDBTableLocksFile::GetStartPageNo and others
  SessionsFileNotOpen = 10483,
  // in TLDBTableLocksFile::LockTableByte
  LocksFileClosedToLockTable = 10489,
  // in TLDBTableLocksFile::IsLockedByOthers
  LocksFileClosedToTestTableLock = 10490,
  // in TLDBTableLocksFile::LockRecordSlot
  LocksFileClosedToLockRecord = 10491,
  // in TLDBTableLocksFile::UnlockRecordSlot
  LocksFileClosedToUnlockRecord = 10492,
  // in TLDBTableLocksFile::IsRecordLockedByOthers
  LocksFileClosedToTestRecordLock = 10493,
  // in TLDBTableLocksFile::UnlockTableByte
  LocksFileClosedToUnlockTable = 10494,
  // "Cannot unlock sessions file" - in TLDBActiveSessionsFile::ConnectSession
  CannotUnlockSessionsFile = 20093,
  // "Cannot connect session. Maximum connections quantity exceeded or database is open in " - in
  // TLDBActiveSessionsFile::ConnectSession
  TooManySessions = 20094,
  // "Cannot disconnect session" - in TLDBActiveSessionsFile::DisconnectSession
  CannotDisconnectSession = 20095,
  // in TLDBActiveSessionsFile::DisconnectSession
  CannotUnlockSessionsOnDisconnect = 20096,
  // "Invalid PageType found: %d but wanted: %d" - in TLDBInternalDBDirectAccessFile::Open
  WrongPageType = 20155,
  // "Cannot perform this operation (%s) on closed internal file" - in
  // TLDBInternalDBDirectAccessFile::RequireOpen
  InternalFileClosed = 20156,
  // "Cannot create Internal file. File already exists. StartPageNo=%d" - in
  // TLDBInternalDBDirectAccessFile::Create
  InternalFileAlreadyExists = 20157,
  // "Cannot write after end of file. FileSize=%d. Position=%d, Count=%d" - in
  // TLDBInternalDBDirectAccessFile::DirectWriteBuffer
  WriteBeyondInternalFileEnd = 20158,
  // "Seek position bigger then file size. FileSize=%d. Position=%d" - in
  // TLDBInternalDBDirectAccessFile::PlaceOf, TLDBInternalDBDirectAccessFile::DirectReadBuffer
  SeekBeyondInternalFileEnd = 20159,
  // "Table file compression error" - in EncodeInternalFile
  TableFileCompressionFailed = 20187,
  // "Table file decompression error. Probably table is corrupted" - in ReadInternalFile
  TableFileDecompressionFailed = 20189,
  // in TLDBDiskPageFile::ReadPageChangeCounter
  CannotReadPageChangeCounter = 20197,
  // in TLDBDiskPageFile::WritePageChangeCounter
  CannotWritePageChangeCounter = 20198,
  // "Cannot set table lock. Try to repair database or to increase number of allowed connec..." -
  // in TLDBDatabaseTableLockManager::CheckSlot, TLDBTableLocksFile::CheckSlot
  TableLockSlotUnavailable = 20200,
  // "Some table locks still exist" - in TLDBDatabaseTableLockManager::CheckNoLocksLeft
  TableLocksLeftOver = 20201,
  // "Cannot remove table lock. Lock not found" - in TLDBTableLockList::RemoveLock
  TableLockNotFound = 20202,
  // "Cannot set table lock" - no longer raised: LockTable waits for a lock in its way
  CannotSetTableLock = 20203,
  // "Cannot unlock table" - in TLDBDatabaseTableLockManager::UnlockTable
  CannotUnlockTable = 20204,
  // "Cannot lock record" - in TLDBDatabaseTableLockManager::LockRecord
  CannotLockRecord = 20205,
  // "Cannot unlock record" - in TLDBDatabaseTableLockManager::UnlockRecord
  CannotUnlockRecord = 20206,
  // in TLDBDiskPageFile::FinishFailedBatchUndo, TLDBDiskPageFile::RunBatchWrite
  DatabaseLockedForBatchWrite = 20213,
  // in TLDBDiskPageFile::OpenDatabase, TLDBDiskPageFile::BeginOwnedRead
  CannotLockDatabaseToOpen = 20230,
  // in TLDBDatabaseFreeSpaceManager::WriteKept, TLDBDatabaseFreeSpaceManager::AllocatePage
  FreeSpaceLockedForAllocation = 20231,
  // in TLDBDatabaseFreeSpaceManager::FreePage
  FreeSpaceLockedForRelease = 20232,
  // "Some table locks still exist" - in TLDBDatabaseTableLockManager::LockTablesForCommit
  TableLocksLeftOverAtCommit = 20234,
  // "Database is locked" - in TLDBDiskPageFile::GetPageCount
  DatabaseLocked = 20236,
  // "Invalid database format" - in InvalidFormat, TLDBInternalDBDirectAccessFile::Open
  InvalidDatabaseFormat = 20237,
  // in TLDBActiveSessionsFile::LockAllSessions
  CannotUnlockSessionsAfterLockingAll = 20240,
  // in TLDBActiveSessionsFile::UnlockAllSessions
  CannotUnlockAllSessions = 20241,
  // "Cannot create file: '%s' Error code: %d. ErrorMessage: %s" - in TLDBDatabaseFile::CreateFile
  CannotCreateFile = 30361,
  // "Cannot open file:'%s' Error code: %d. ErrorMessage: %s" - in TLDBDatabaseFile::OpenFile
  CannotOpenFile = 30364,
  // "Cannot close file:'%s' Error code: %d. ErrorMessage: %s" - in TLDBDatabaseFile::CloseFile
  CannotCloseFile = 30365,
  // "Unknown Access mode: '%d'" - in TLDBDatabaseFile::OpenFile
  UnknownAccessMode = 30366,
  // "Unknown Share mode: '%d'" - in TLDBDatabaseFile::OpenFile
  UnknownShareMode = 30367,
  // "Cannot Truncate File '%s' to %d bytes. ErrorCode:%d. ErrorMessage: %s" - in
  // TLDBDatabaseFile::SetSize
  CannotTruncateFileToBytes = 30370,
  // "Cannot Get File Size for file: '%s'. ErrorCode:%d. ErrorMessage: %s" - in
  // TLDBDatabaseFile::GetSize
  CannotGetFileSize = 30371,
  // "Cannot Set File Position to %d. FileName='%s'. FilePosition = %d, FileSize = %d" - in
  // TLDBDatabaseFile::SetPosition
  CannotSetFilePosition = 30372,
  // "Cannot Get File Position. FileName='%s' ErrorCode:%d. ErrorMessage: %s" - in
  // TLDBDatabaseFile::GetPosition
  CannotGetFilePosition = 30373,
  // "Cannot create file with blank FileName" - in TLDBDatabaseFile::CreateFile
  BlankFileName = 30374,
  // "Cannot perform this operation (%s) on a closed file" - in TLDBDatabaseFile::RequireOpened
  FileClosed = 30376,
  // "Cannot perform this operation (%s) on a opened file" - in TLDBDatabaseFile::RequireClosed
  FileOpen = 30377,
  // "Cannot flush file buffers for file: '%s'. ErrorCode:%d. ErrorMessage: %s" - in
  // TLDBDatabaseFile::FlushFileBuffers, TLDBDatabaseFile::SyncData
  CannotFlushFile = 30379,
  // "Unknown Page Type: (%d)" - in PageTypeName
  UnknownPageType = 30382,
  // "Cannot Read internal file. FileSize=%d. ReadSize=%d" - in ReadInternalFile
  InternalFileShorterThanRead = 30387,
  // "Cannot Read internal file. The chain of pages ended after %d of %d bytes" / "Cannot Read
  // internal file. The chain of pages returns to page %d" - in ReadInternalFile,
  // TLDBInternalDBTransactedAccessFile::Chain
  InternalFilePageChainBroken = 30388,
  // "Cannot create table. Table '%s' already exists" - in RefuseDuplicate,
  // TLDBDiskTableData::CreateTable
  TableToAddExists = 30395,
  // "Table '%s' not exists." - in TLDBTableList::GetTableInfo
  TableInfoNotFound = 30396,
  // "Table '%s' not exists." - in TLDBTableList::RenameTable
  TableToRenameNotListed = 30397,
  // "Error - database file is not opened." - in TLDBDiskPageFile::FreeSpace,
  // TLDBDiskPageFile::GetNextObjectID, TLDBDiskDatabaseData::GetNewObjectID
  FreeSpaceOfClosedFile = 30399,
  // in TLDBDiskPageFile::GetNextObjectID
  CannotReadNextObjectID = 30400,
  // "Cannot get NextObjectID. File area is Locked." - in TLDBDiskPageFile::GetNextObjectID,
  // TLDBDiskPageFile::InitNextObjectID
  NextObjectIdLocked = 30401,
  // in TLDBDiskPageFile::GetNextObjectID
  CannotWriteNextObjectID = 30404,
  // "Table '%s' not exists." - in TLDBTableList::DeleteTable
  TableToDeleteNotListed = 30405,
  // in TLDBDiskPageFile::InitNextObjectID
  CannotInitNextObjectID = 30406,
  // in TLDBDatabaseFreeSpaceManager::FindFreePageInEAM
  CannotReadExtentMapToFindFreePage = 30423,
  // in TLDBDatabaseFreeSpaceManager::SetPFSBit
  CannotReadPageFreeSpaceToMarkPage = 30424,
  // "Page: %d already used" - in TLDBDatabaseFreeSpaceManager::SetPFSBit
  PageAlreadyUsed = 30425,
  // "Page: %d already free" - in TLDBDatabaseFreeSpaceManager::SetPFSBit
  PageAlreadyFree = 30427,
  // in TLDBDatabaseFreeSpaceManager::UpdateExtentEntry
  CannotReadExtentMapToUpdateExtent = 30428,
  // "Page: %d cannot be addressed. TotalPageCount=%d" - in
  // TLDBDatabaseFreeSpaceManager::SetPFSBit, TLDBDatabaseFreeSpaceManager::IsPageUsed
  PageNotAddressable = 30430,
  // "Page: %d cannot be addressed. TotalPageCount=%d" - in
  // TLDBDatabaseFreeSpaceManager::UpdateExtentEntry
  ExtentNotAddressable = 30431,
  // in TLDBDatabaseFreeSpaceManager::FindLastUsedPage
  CannotReadPageFreeSpaceToFindLastUsed = 30432,
  // "Cannot delete PFS or EAM page. PageNo=%d" - in
  // TLDBDatabaseFreeSpaceManager::CheckNotSystemPage
  CannotDeleteFreeSpacePage = 30434,
  // in TLDBDiskPageFile::ReadSecurityBlock
  CannotReadSecurityBlockOfClosedFile = 30436,
  // in TLDBDiskPageFile::WriteSecurityBlock
  CannotWriteSecurityBlockOfClosedFile = 30437,
  // in TLDBDiskPageFile::WriteSecurityBlock
  CannotWriteSecurityBlock = 30438,
  // in TLDBDiskPageFile::ReadSecurityBlock
  CannotReadSecurityBlock = 30439,
  // in TLDBDiskPageFile::ReadLockAreaLength
  CannotReadLockAreaOfClosedFile = 30441,
  // in TLDBDiskPageFile::ReadLockAreaLength
  CannotReadLockArea = 30442,
  // in TLDBDiskPageFile::WriteLockArea
  CannotWriteLockAreaOfClosedFile = 30443,
  // in TLDBDiskPageFile::WriteLockArea
  CannotWriteLockArea = 30444,
  // in database_file.cpp
  FileLocksUnavailable = 30495,
  // "Invalid page size %d or pages per extent %d" - in CheckPageGeometry
  InvalidPageGeometry = 30496,
  // "Cannot lock sessions file" - in TLDBActiveSessionsFile::LockWholeFile
  CannotLockSessionsFile = 30497,
  // in TLDBDiskPageFile::TruncateFreePages
  DatabaseLockedForTruncation = 30498,
  // "open" - in TLDBRollbackJournal::RollBackLeftOver
  CannotOpenJournal = 30500,
  // in TLDBRollbackJournal::RollBackLeftOver
  CannotRollBackLeftOverJournal = 30501,
  // "remove" / "empty" - in TLDBRollbackJournal::RollBackLeftOver, TLDBRollbackJournal::Discard,
  // TLDBRollbackJournal::Commit
  CannotRemoveJournal = 30502,
  // "create" - in TLDBRollbackJournal::Begin
  CannotCreateJournal = 30503,
  // "write" - in TLDBRollbackJournal::WritePending
  CannotWriteJournal = 30504,
  // in TLDBRollbackJournal::TakeImages
  CannotReadPageImageForJournal = 30505,
  // "sync" - in TLDBRollbackJournal::Sync
  CannotSyncJournal = 30506,
  // "Database file '%s' was left in the middle of a commit. It must be opened for " - in
  // TLDBDiskPageFile::RaiseJournalLeftOver
  DatabaseFileLeftMidCommit = 30507,
  // "Database file '%s' cannot be used until the commit that failed is undone: %s" - in
  // TLDBDiskPageFile::FinishFailedBatchUndo
  DatabaseFileAwaitsCommit = 30508,
  // "Database file '%s' is being written by another program. Try again when it has " - in
  // TLDBDiskPageFile::RaiseWrittenByOther
  DatabaseFileWrittenByOther = 30509,
  // "Page %d of database file '%s' is written beyond the parts its commit journaled" - in
  // TLDBDiskPageFile::SaveOldImages
  PageWrittenBeyondJournaledParts = 30511,
  // "Database file '%s' was put back as it was before the unfinished commit of a program that" -
  // in TLDBDiskPageFile::RunBatchWrite
  CommitOverUndoneBatch = 30512,

  // ---- Page cache and page lists ----

  // "Invalid page buffer. Buffer is Nil" - in TLDBPage::ExpandBuffer
  InvalidPageBuffer = 20038,
  // "Invalid page modification" - in TLDBPage::ExpandBuffer
  InvalidPageModification = 20039,
  // "Invalid page number" - in TLDBPageManager::AddPage
  InvalidPageNumberToAdd = 20064,
  // "Invalid dirty page" - in TLDBPageManager::ApplyChanges
  InvalidDirtyPage = 20085,
  // "Cannot write used page" - in TLDBPageManager::ApplyChanges
  CannotWriteUsedPage = 20086,
  // "Invalid index page" - in TLDBPageManager::CancelChanges
  InvalidIndexPage = 20087,
  // "Cannot remove used page" - in TLDBPageManager::CancelChanges
  CannotRemoveUsedPage = 20088,
  // "Page is used by other session" - in TLDBDiskTableData::ClaimChanges,
  // TLDBPageManager::GetPage, TLDBPageManager::AddPage
  PageUsedByOtherSession = 20090,
  // "Cannot free not commited pages" - in TLDBPageManager::Close
  CannotFreeNotCommitedPages = 20097,
  // "Some session pages are not released" - in TLDBPageManager::ApplyChanges
  SomeSessionPagesNotReleased = 20152,
  // "Invalid page type. Possibly data is corrupted. Expected type %d, but found %d" - in
  // TLDBPageManager::RaiseInvalidPageType
  UnexpectedPageType = 20153,
  // "Cannot read page %d. Possibly data is corrupted" - in ThrowDamagedPage
  DamagedPage = 20154,
  // "TSortedPageList.Delete - no elements in array!" - in TLDBSortedPageList::Delete
  FreePageListEmpty = 20165,
  // "TSortedPageList.Delete - element not found, key = %d, itemCount = %d" - in
  // TLDBSortedPageList::Delete
  FreePageNotListed = 20166,
  // "Page not found" - in TLDBSortedPageList::Touch
  PageNotFound = 20167,
  // "Invalid Session ID" - in TLDBPageManager::GetPage
  InvalidSessionId = 20186,

  // ---- Tables and table lists in a database file ----

  // "Cannot rename table '%s'. Table is open by another dataset" - in TLDBTableData::RenameTable,
  // TLDBDiskTableData::ReplaceBy, TLDBDiskTableData::RenameTable
  TableToRenameIsOpen = 10150,
  // "Error creating table - no fields were specified" - in TLDBDiskTableData::CreateTable
  DiskTableWithoutFields = 20128,
  // in TLDBDiskDatabaseData::GetTablesList, TLDBDiskDatabaseData::AddTableToList,
  // TLDBDiskDatabaseData::FindTableInList and others
  TablesListLockedToRead = 20129,
  // in TLDBDiskDatabaseData::DeleteTableFromList
  TablesListLockedToDelete = 20130,
  // in TLDBDiskDatabaseData::RenameTableInList
  TablesListLockedToRename = 20131,
  // "Nil pointer occured" - in TLDBDiskTableData::DropTable, TLDBDiskTableData::EmptyTable,
  // TLDBDiskTableData::InsertRecord
  CursorMissingToDropTable = 20135,
  // "Nil pointer occured" - in TLDBDiskTableData::InsertRecord
  DiskTableRecordBufferMissingToInsert = 20136,
  // "Nil pointer occured" - in TLDBDiskTableData::DeleteRecord
  DiskTableRecordsMissingToDelete = 20137,
  // "Nil pointer occured" - in TLDBDiskTableData::UpdateRecord
  DiskTableRecordsMissingToUpdate = 20138,
  // "Nil pointer occured" - in TLDBDiskTableData::UpdateRecord
  DiskTableRecordBufferMissingToUpdate = 20139,
  // "Invalid number of records on page" - in TLDBSmallRecordPage::TLDBSmallRecordPage
  InvalidRecordCountOnPage = 20140,
  // "Cannot add record to page. Page is full" - in TLDBSmallRecordPage::AddRecord
  RecordPageFull = 20141,
  // "Error creating table - no fields were specified" - in TLDBDiskTableData::CreateRecordManager
  RecordManagerWithoutFields = 20142,
  // "Record not found" - in TLDBUsedSlotWalk::SlotAt
  RecordSlotEmpty = 20146,
  // "Stream block size = 0 is not allowed" - in TLDBDiskTableData::CreateBlobStream
  DiskBlobBlockSizeZero = 20149,
  // "Cannot read BLOB field value" / "Cannot write to stream" / "Cannot read from stream" - in
  // Unreadable, TLDBDiskBlobManager::Compress, TLDBDiskBlobManager::Decompress and others
  BlobValueUnreadable = 20162,
  // "Cannot read from stream" / "Cannot write to stream" - in TLDBDiskBlobManager::LoadIndexRoot,
  // TLDBDiskBlobManager::SaveIndexRoot, TLDBDiskRecordManager::LoadIndexRoot and others
  CannotStreamStorageRoot = 20163,
  // "Invalid table header data" - in TLDBDiskTableData::LoadTableHeader
  InvalidTableHeaderData = 20164,
  // "Cannot find blob field" - in EntryNotFound
  BlobFieldNotFound = 20171,
  // "Invalid blob field ID" - in TLDBSmallBlobPage::NewEntryID
  InvalidBlobFieldId = 20172,
  // "Cannot add blob. Page is full" - in TLDBSmallBlobPage::AddEntry
  BlobPageFull = 20173,
  // "Cannot create table. Record is too large to fit in current database page. Please incr..." -
  // in TLDBDiskRecordManager::SetRecordGeometry
  RecordTooLargeForPage = 20174,
  // "Pointer is nil" - in TLDBDiskTableData::LoadTableHeader
  MostUpdatedFileMissing = 20176,
  // "Cannot access table '%s' in exclusive mode. Probably the table is open by another user" - in
  // RaiseTableHeldByAnotherProgram (an exclusive open, a structural change's exclusive hold)
  TableOpenByOtherUser = 20208,
  // "Cannot open table '%s'. Table is locked" - in TLDBDiskTableData::ConnectCursor
  CannotOpenTable = 20209,
  // "Database tables are locked" - in TLDBDiskDatabaseData::LockTableList
  DatabaseTablesLocked = 20210,
  // "Cannot unlock database tables" - in TLDBDiskDatabaseData::UnlockTableList
  CannotUnlockDatabaseTables = 20211,
  // in TLDBDiskTableData::Locate
  TableLockedToLocate = 20214,
  // in TLDBDiskTableData::FindKey
  TableLockedToFindKey = 20215,
  // in TLDBDiskTableData::SetRecNo
  TableLockedToSetRecNo = 20216,
  // in TLDBDiskTableData::GetRecNo
  TableLockedToGetRecNo = 20217,
  // in TLDBDiskTableData::InternalGetRecordCount
  TableLockedToCountRecords = 20218,
  // in TLDBDiskTableData::InternalSetRecNo
  TableLockedToSeekRow = 20219,
  // in TLDBDiskTableData::InternalGetRecNo
  TableLockedToNumberRow = 20220,
  // "Cannot commit changes. Locks of modified tables failed" - in
  // TLDBDiskDatabaseData::WriteCommit
  CannotCommitChanges = 20233,
  // "Cannot open database in multi-user and signle-user mode at the same time" - in
  // TLDBDiskDatabaseData::ConnectSession
  OpenModeConflict = 20235,
  // "Cannot access table '%s' in exclusive mode. Probably the table is open by another cur..." -
  // in TLDBDiskTableData::ConnectCursor
  TableOpenByOtherCursors = 20242,
  // "Invalid blob field size" - in TLDBDiskBlobManager::Decompress
  InvalidBlobFieldSize = 20248,
  // "Cannot create Internal file. File already exists. StartPageNo=%d" - in
  // TLDBInternalDBTransactedAccessFile::Create
  TransactedInternalFileAlreadyExists = 30383,
  // "Cannot perform this operation (%s) on closed internal file" / "Cannot perform this operation
  // (table list) on closed internal file" - in TLDBInternalDBTransactedAccessFile::RequireOpen,
  // TLDBTableListFile::File
  TransactedInternalFileClosed = 30389,
  // "Error Creating SystemDirectory. SystemDirectoryPageNo=%d. Real PageNo=%d." - in
  // TLDBSystemDirectory::Create
  CannotCreateSystemDirectory = 30392,
  // "Cannot change database file '%s': it is open read-only" / "Cannot change database file '%s':
  // it is open read-only because another program " - in TLDBDiskPageFile::RunBatchWrite,
  // TLDBDiskDatabaseData::RequireWritable
  DatabaseFileReadOnly = 30510,

  // ---- B-tree indexes ----

  // "Index not found" - in TLDBBaseIndexManager::OpenIndex
  IndexNotFound = 20018,
  // "Internal index error" - in TLDBBTreePage::NodeInsertEntry
  IndexEntryToInsertInvalid = 20020,
  // "Index error: entries %d and %d of page %d out of order" / "Index error: %s at entry %d of
  // page %d" / "Index error: root page not marked as root" - in
  // TLDBBTreeLeafController::CheckIntegrity, ReportDamage, TLDBBTreePageIndex::CheckIntegrity and
  // others
  IndexIntegrityBroken = 20023,
  // "Internal index error" - in TLDBBTreePage::NodeDeleteEntry
  IndexEntryToDeleteInvalid = 20024,
  // "Index error: page is empty" - in TLDBBTreePageController::DeleteEntryAt
  IndexPageEmptyOnDelete = 20025,
  // "Index key of %d bytes is too large; at most %d bytes" - in TLDBBTreeRecordIndex::CreateIndex
  IndexKeyTooLarge = 20026,
  // in TLDBBTreeRecordIndex::DeleteKey
  IndexKeyToDeleteNotFound = 20027,
  // in TLDBBTreeRecordIndex::DeleteEntry
  RecordIndexWithoutRootForDelete = 20028,
  // in TLDBBTreeRecordIndex::ScanStart, TLDBBTreeRecordIndex::ScanEnd
  RecordIndexWithoutRootForScan = 20029,
  // "Index error: record numbers start at 1" - in TLDBBTreeRecordIndex::SetRecNo
  RecordNumberBelowOne = 20030,
  // "Cannot find index field '%s'" - in TLDBRecordKeyRef::Init
  IndexFieldNotFoundOnInit = 20043,
  // "Pointer is nil" - in TLDBBaseIndexManager::FindOrCreateTemporaryIndex,
  // TLDBRecordKeyRef::Init, TLDBRecordKeyRef::ReadFullKey
  FieldDefsMissing = 20045,
  // "Invalid get record mode for index: grmCurrent" - in TLDBBTreeRecordIndex::GetRecord
  CurrentRecordModeNotForIndex = 20053,
  // "Index error: invalid position" - in LeafOf
  IndexLeafPositionInvalid = 20068,
  // in btree_record_index.cpp
  RecordIndexStepFromEmptyPath = 20069,
  // in btree_record_index.cpp
  NextRecordIndexLinkMissing = 20070,
  // in btree_record_index.cpp
  PriorRecordIndexLinkMissing = 20071,
  // "Cannot retreive record from empty index" - in TLDBBTreeRecordIndex::SetRecNo
  IndexEmptyOnRead = 20074,
  // "Cannot set RecNo greater than RecordCount" - in TLDBBTreeRecordIndex::SetRecNo
  RecNoBeyondRecordCount = 20075,
  // "Index error: invalid params" - in TLDBBTreeRecordIndex::ScanNext
  IndexScanParamsInvalid = 20078,
  // in TLDBBTreePageIndex::GoNext
  NextIndexPageFromEmptyPath = 20099,
  // in TLDBBTreePageIndex::GoNext
  NextIndexPageLinkMissing = 20100,
  // in TLDBBTreePageIndex::GoPrior
  PriorIndexPageFromEmptyPath = 20101,
  // in TLDBBTreePageIndex::GoPrior
  PriorIndexPageLinkMissing = 20102,
  // in TLDBBTreePageIndex::GetPageNoAt
  PageIndexPathWithoutLeafForPageNo = 20103,
  // "Invalid page number" - in TLDBBTreeRecordPageIndex::StepFrom
  NextRecordPageNotIndexed = 20104,
  // "Invalid page number" - in TLDBBTreeRecordPageIndex::StepFrom
  PriorRecordPageNotIndexed = 20105,
  // "Cannot add data item to page. Page is full" - in TLDBBTreePageIndex::AddAmountAt,
  // TLDBBTreePageIndex::AddAmount
  PageFull = 20106,
  // in TLDBBTreePageIndex::GetValue, TLDBBTreePageIndex::FindPageWithRoom
  PageIndexPathWithoutLeafForGet = 20107,
  // in TLDBBTreePageIndex::SetValue, TLDBBTreePageIndex::ChangeAmountAt
  PageIndexPathWithoutLeafForSet = 20108,
  // "Index error: invalid position" - in TLDBBTreeRecordIndex::GetRecordIDByKeyPath
  IndexKeyPathPositionInvalid = 20109,
  // "Invalid page number" - in TLDBBTreePageIndex::SubtractAmount
  PageIndexWithoutRoot = 20110,
  // "Invalid page number" - in TLDBBTreePageIndex::SubtractAmount
  PageToSubtractNotIndexed = 20111,
  // "Index error: page is empty" - in TLDBBTreePageIndex::SubtractAmountAt,
  // TLDBBTreePageIndex::SubtractAmount
  PageIndexPageEmptyOnSubtract = 20112,
  // "Cannot set RecNo greater than RecordCount" - in TLDBBTreePageIndex::RecordNoToPage
  RecNoBeyondRecordCountForPage = 20113,
  // "Invalid page number" - in TLDBBTreePageIndex::PageToRecordNo
  InvalidPageNumberForRecNo = 20114,
  // in TLDBBTreePageIndex::GoFirst
  PageIndexWithoutRootForFirst = 20115,
  // in TLDBBTreePageIndex::GoLast
  PageIndexWithoutRootForLast = 20116,
  // in TLDBBTreePageIndex::FindPage, TLDBBTreePageIndex::CheckIntegrity
  PageIndexWithoutRootForFind = 20117,
  // in TLDBBTreePageIndex::AddAmount
  PageIndexWithoutRootForAdd = 20118,
  // in TLDBBTreeRecordIndex::DropIndex
  RecordIndexWithoutRootForDrop = 20119,
  // in TLDBBTreeRecordIndex::EmptyIndex
  RecordIndexWithoutRootForEmpty = 20120,
  // in TLDBBTreeRecordIndex::GoFirst
  RecordIndexWithoutRootForFirst = 20121,
  // in TLDBBTreeRecordIndex::GoLast
  RecordIndexWithoutRootForLast = 20122,
  // "Invalid page number" - in TLDBBTreeRecordIndex::GetRecord
  InvalidPageNumberToGetRecord = 20123,
  // in TLDBBTreeRecordIndex::FindRecordKeyPath, TLDBBTreeRecordIndex::GetRecordIDByKeyPath,
  // TLDBBTreeRecordIndex::CheckIntegrity
  RecordIndexWithoutRootForFind = 20124,
  // in TLDBBTreeRecordIndex::EstimateKeyCount
  RecordIndexWithoutRootForEstimate = 20125,
  // in TLDBBTreeRecordIndex::IsKeyUnique
  RecordIndexWithoutRootForUniqueTest = 20126,
  // in TLDBBTreeRecordIndex::InsertEntry
  RecordIndexWithoutRootForInsert = 20127,
  // "Cannot retreive record for index" - in TLDBRecordKeyRef::ReadFullKey
  RecordForIndexKeyMissing = 20170,
  // in TLDBBTreeRecordIndex::DeleteOldKey
  OldIndexKeyToUpdateNotFound = 20250,

  // ---- In-memory tables ----

  // "Nil pointer occured" - in TLDBMemoryTableData::InternalGetRecordCount
  MemoryTableRecordsMissingToCount = 10009,
  // "Nil pointer occured" - in TLDBMemoryTableData::InsertRecord
  MemoryTableRecordsMissingToInsert = 10010,
  // "Invalid record size = 0" - in TLDBMemoryRecordManager::TLDBMemoryRecordManager
  MemoryRecordSizeZero = 10011,
  // "Nil pointer occured" - in TLDBMemoryTableData::DeleteRecord
  MemoryTableRecordsMissingToDelete = 10013,
  // "Nil pointer occured" - in TLDBMemoryTableData::UpdateRecord
  MemoryTableRecordsMissingToUpdate = 10014,
  // "Nil pointer occured" - in TLDBMemoryTableData::UpdateRecord
  MemoryTableRecordBufferMissingToUpdate = 10017,
  // "Nil pointer occured" - in TLDBMemoryTableData::InsertRecord
  MemoryTableRecordBufferMissingToInsert = 10018,
  // "Error creating table - no fields were specified" - in TLDBMemoryTableData::CreateTable
  MemoryTableWithoutFields = 10025,
  // "Nil pointer occured" - in TLDBMemoryTableData::InternalGetRecNo
  MemoryTableRecordsMissingToGetRecNo = 10033,
  // "Nil pointer occured" - in TLDBMemoryTableData::InternalSetRecNo
  MemoryTableRecordsMissingToSetRecNo = 10074,
  // "Nil pointer occured" - in TLDBMemoryTableData::CreateBlobStream
  MemoryBlobBlockMissing = 10112,
  // "Cannot read from stream" - in TLDBMemoryTableData::WriteBlob
  CannotReadMemoryBlob = 10117,
  // "Invalid field number - FieldNo = %d, FieldCount = %d" / "Nil pointer occured" - in
  // TLDBLocalCursor::CloseBlob, TLDBMemoryTableData::WriteBlob, TLDBMemoryTableData::FreeBlob
  BlobToCloseInvalid = 10118,
  // "Cannot write to stream" - in TLDBMemoryPageManager::SaveToStream
  CannotWriteMemoryPageCapacity = 10362,
  // "Cannot write to stream" - in TLDBMemoryPageManager::SaveToStream
  CannotWriteMemoryMaxPageNo = 10363,
  // "Cannot write to stream" - in TLDBMemoryPageManager::SaveToStream
  CannotWriteMemoryPageGrowthStep = 10364,
  // "Cannot write to stream" - in TLDBMemoryPageManager::SaveToStream
  CannotWriteMemoryPageSize = 10365,
  // "Cannot write to stream" - in TLDBMemoryPageManager::SaveToStream
  CannotWriteMemoryPageHeaderSize = 10366,
  // "Cannot write to stream" - in TLDBMemoryPageManager::SaveToStream
  CannotWriteMemoryPageCount = 10367,
  // "Cannot write to stream" - in TLDBMemoryPageManager::SaveToStream
  CannotWriteMemoryPage = 10368,
  // "Cannot read from stream" - in TLDBMemoryPageManager::LoadFromStream
  CannotReadMemoryPageCapacity = 10369,
  // "Cannot read from stream" - in TLDBMemoryPageManager::LoadFromStream
  CannotReadMemoryMaxPageNo = 10370,
  // "Cannot read from stream" - in TLDBMemoryPageManager::LoadFromStream
  CannotReadMemoryPageGrowthStep = 10371,
  // "Cannot read from stream" - in TLDBMemoryPageManager::LoadFromStream
  CannotReadMemoryPageSize = 10372,
  // "Cannot read from stream" - in TLDBMemoryPageManager::LoadFromStream
  CannotReadMemoryPageHeaderSize = 10373,
  // "Cannot read from stream" - in TLDBMemoryPageManager::LoadFromStream
  CannotReadMemoryPageCount = 10374,
  // "Cannot read from stream" - in TLDBMemoryPageManager::LoadFromStream
  CannotReadMemoryPage = 10375,
  // "Not released page is allocated" - in TLDBMemoryPageManager::InternalReadPage
  MemoryPageToReadNotAllocated = 10392,
  // "Not released page is allocated" - in TLDBMemoryPageManager::InternalWritePage
  MemoryPageToWriteNotAllocated = 10393,
  // "Stream block size = 0 is not allowed" - in TLDBMemoryTableData::CreateBlobStream
  MemoryBlobBlockSizeZero = 10420,

  // ---- Temporary tables ----

  // "Invalid record size = 0" - in TLDBTemporaryRecordManager::TLDBTemporaryRecordManager
  TemporaryRecordSizeZero = 10124,
  // "Cannot write to stream" / "Error writing to stream" - in
  // TLDBTemporaryPageManager::InternalWritePage, TLDBTemporaryRecordManager::FlushWriteBuffer,
  // TLDBSortedRuns::AddRun
  CannotWriteTemporaryData = 10125,
  // "Invalid record count = %d. Limit is %d" - in TLDBTemporaryRecordManager::FlushWriteBuffer
  TemporaryRecordCountBeyondBuffer = 10126,
  // "Error retreiving record" - in TLDBTemporaryRecordManager::FetchRecord, the run reader of
  // TLDBSortedRuns
  TemporaryRecordMissing = 10127,
  // "Cannot set stream position" - in TLDBTemporaryPageManager::InternalWritePage,
  // TLDBTemporaryRecordManager::FlushWriteBuffer, TLDBSpillingEntryStack,
  // TLDBSpillingByteSequence
  CannotSeekTemporaryDataToWrite = 10128,
  // "Cannot set stream position" - in TLDBTemporaryPageManager::InternalReadPage,
  // TLDBTemporaryRecordManager::FetchRecord, TLDBSpillingEntryStack,
  // TLDBSpillingByteSequence
  CannotSeekTemporaryDataToRead = 10129,
  // "Cannot read from stream" - in TLDBTemporaryPageManager::InternalReadPage,
  // TLDBTemporaryRecordManager::FetchRecord, TLDBSpillingEntryStack,
  // TLDBSpillingByteSequence
  CannotReadTemporaryData = 10130,
  // "Error creating table - no fields were specified" - in TLDBTemporaryTableData::CreateTable
  TemporaryTableWithoutFields = 10132,
  // "Nil pointer occured" - in TLDBTemporaryTableData::InternalGetRecordCount
  TemporaryTableRecordsMissingToCount = 10133,
  // "Nil pointer occured" - in TLDBTemporaryTableData::InsertRecord
  TemporaryTableRecordsMissingToInsert = 10134,
  // "Nil pointer occured" - in TLDBTemporaryTableData::InsertRecord
  TemporaryTableRecordBufferMissingToInsert = 10135,
  // "Nil pointer occured" - in TLDBTemporaryTableData::InternalSetRecNo
  TemporaryTableRecordsMissingToSetRecNo = 10136,
  // "Nil pointer occured" - in TLDBTemporaryTableData::InternalGetRecNo
  TemporaryTableRecordsMissingToGetRecNo = 10137,
  // "Nil pointer occured" - in TLDBTemporaryTableData::CreateBlobStream
  TemporaryBlobStoreMissingToRead = 10140,
  // "Cannot set stream position" - in TLDBTemporaryTableData::CreateBlobStream
  CannotSeekTemporaryBlob = 10141,
  // "Cannot read from stream" - in TLDBTemporaryTableData::CreateBlobStream
  CannotReadTemporaryBlobHeader = 10142,
  // "Nil pointer occured" - in TLDBTemporaryTableData::WriteBlob
  TemporaryBlobStoreMissingToWrite = 10144,
  // "Cannot write to stream" / "Cannot write to stream. Position = %d, Stream size = %d, Block
  // size = %d, Bytes Write..." - in TLDBTemporaryTableData::WriteBlob
  CannotWriteTemporaryBlob = 10145,
  // "Not released page is allocated" - in TLDBTemporaryPageManager::InternalReadPage
  TemporaryPageToReadNotAllocated = 10396,
  // "Not released page is allocated" - in TLDBTemporaryPageManager::InternalWritePage
  TemporaryPageToWriteNotAllocated = 10397,
  // "Cannot set stream position" - in TLDBTemporaryTableData::WriteBlob
  CannotSeekTemporaryBlobEnd = 10422,
  // "Invalid pointer" - in TLDBTemporaryPageManager::InternalReadPage
  TemporaryPagePointerInvalid = 30482,

  // ---- Table data: records, fields, constraints and searches ----

  // "Invalid field number - FieldNo = %d, FieldCount = %d" - in EngineGetFieldData
  FieldNumberInvalidToRead = 10000,
  // "Nil pointer occured" - in EngineGetFieldData
  RecordBufferMissingToRead = 10003,
  // "Invalid field number - FieldNo = %d, FieldCount = %d" - in EngineSetFieldData
  FieldNumberInvalidToWrite = 10004,
  // "Nil pointer occured" - in TLDBTableData::ReadRecord
  RecordsMissingToRead = 10015,
  // "Nil pointer occured" - in TLDBTableData::ReadRecord
  RecordBufferMissingToReadRecord = 10016,
  // "Nil pointer occured" - in EngineBuffersEqual
  FirstRecordBufferMissingToCompare = 10122,
  // "Nil pointer occured" - in EngineBuffersEqual
  SecondRecordBufferMissingToCompare = 10123,
  // "Error creating table - no fields were specified" - in TLDBTableData::GetRecordBufferSize
  RecordBufferSizeWithoutFields = 10131,
  // "Nil pointer occured" - in TLDBTableData::Locate
  LocateExpressionMissing = 10272,
  // "Cannot find index by ID = %d" - in TLDBTableData::AddTemporaryIndex
  IndexIdNotFound = 10324,
  // "Nil pointer occured" - in TLDBTableData::ReadRecord
  IndexManagerMissing = 10380,
  // "Invalid condition number = %d, count = %d" - in TLDBRecordSearch::RunAccessPath
  ConditionNumberInvalid = 10382,
  // in TLDBRecordSearch::ScanIndexOtherOrder
  ScanRecordKeyNotFound = 10386,
  // in TLDBRecordSearch::ScanIndexOtherOrder
  ScanRecordNotRead = 10387,
  // in TLDBRecordSearch::ScanIndexOtherOrder
  ScanRecordKeyMismatch = 10414,
  // in TLDBRecordSearch::ScanIndexOtherOrder
  ScanRecordMoved = 10415,
  // "BLOB block size should be > 0 for field %s" - in TLDBBaseFieldManager::HasBlobFields
  FieldBlobBlockSizeZero = 10421,
  // "Nil pointer occured" - in TLDBRecordBitmap::TLDBRecordBitmap
  TableDataMissingForRecordBitmap = 10425,
  // in TLDBRecordSearch::ScanIndexOtherOrder
  ScanCandidateKeyNotFound = 10432,
  // "Cannot delete table '%s'. Table is open by another dataset" - in TLDBTableData::DeleteTable
  CannotDeleteTable = 20017,
  // "Autoinc max value exceeded for field '%s'" - in TLDBBaseFieldManager::GetNextAutoincValue
  AutoincMaxValueExceeded = 20160,
  // "Record not found" - in TLDBTableData::ReadCurrentKeyPath
  RecordOfKeyPathNotFound = 20252,
  // "Cannot retreive record for index" - in TLDBTableData::ReadCurrentKeyPath
  RecordOfKeyPathUnreadable = 20253,
  // "No active index is set for Key search. Set Table.IndexName to the " - in
  // TLDBRecordSearch::Prepare, TLDBTableData::FindKey
  NoActiveIndexForKeySearch = 20258,
  // "No SequenceLastValue in session for sequence '%s'. Call GetNextVal first" - in
  // TLDBBaseFieldManager::GetCurrentValue
  NoSequenceLastValue = 30012,
  // "Field #%d not found" - in TLDBBaseConstraintManager::CheckConstraints
  NotNullFieldNumberNotFound = 30024,
  // "Constraint '%s' violated. Value in field '%s' cannot be null" - in
  // TLDBBaseConstraintManager::CheckConstraints
  NotNullValueNull = 30026,
  // in TLDBBaseConstraintManager::Resolve
  ConstrainedFieldNotFound = 30027,
  // "Field #%d not found" - in TLDBBaseConstraintManager::CheckConstraints
  CheckFieldNumberNotFound = 30028,
  // "Constraint '%s' violated. Value in field '%s' cannot be lower than '%s'" - in
  // TLDBBaseConstraintManager::CheckConstraints
  CheckValueTooLow = 30029,
  // "Constraint '%s' violated. Value in field '%s' cannot be greater than '%s'" - in
  // TLDBBaseConstraintManager::CheckConstraints
  CheckValueTooHigh = 30030,
  // "Not implemented yet" - in TLDBBaseConstraintManager::CheckConstraints
  ConstraintKindNotCheckable = 30036,
  // "Not implemented yet" - in TLDBBaseConstraintManager::Resolve
  ConstraintKindNotResolvable = 30037,
  // "Not implemented yet" - in TLDBBaseConstraintManager::NameUnnamed
  ConstraintKindNotSupported = 30038,
  // "Not implemented yet" - in TLDBTableData::CreateConstraintManager
  ConstraintKindWithoutManager = 30058,
  // "Primary Key constraint '%s' violated. Duplicate found." / "Cannot write to stream" - in
  // TLDBBaseConstraintManager::CheckConstraints, TLDBConstraintDefUnique::SaveToStream
  PrimaryKeyViolatedOrColumnCountUnwritable = 30319,
  // "Constraint unique '%s' violated. Duplicate found." / "Cannot write to stream" - in
  // TLDBBaseConstraintManager::CheckConstraints, TLDBConstraintDefUnique::SaveToStream
  UniqueViolatedOrColumnFieldIdUnwritable = 30320,
  // "Index '%s' not found" - in TLDBBaseConstraintManager::Resolve
  PrimaryKeyIndexNotFound = 30325,
  // "Index '%s' not found" - in TLDBBaseConstraintManager::Resolve
  UniqueIndexNotFound = 30326,
  // "Field #%d not found" - in TLDBBaseConstraintManager::CheckConstraints
  UniqueFieldNumberNotFound = 30329,
  // "Constraint '%s' violated. Value in field '%s' cannot be null" - in
  // TLDBBaseConstraintManager::CheckConstraints, TLDBBTreeRecordIndex::CreateIndex
  UniqueValueNull = 30330,
  // in TLDBBaseConstraintManager::Resolve
  PrimaryKeyFieldNotFound = 30331,
  // in TLDBBaseConstraintManager::Resolve
  UniqueFieldNotFound = 30332,
  // "Field '%s' not found" - in TLDBTableData::RenameField
  TableFieldToRenameNotFound = 30343,
  // "Cannot rename field '%s'. Field '%s' already exists" - in TLDBTableData::RenameField
  TableFieldNameTaken = 30344,
  // "Field #%d not found" - in TLDBBaseFieldManager::GetNextAutoincValue
  AutoincFieldNotFound = 30402,
  // "Field #%d not found" - in TLDBBaseFieldManager::GetNextAutoincValue
  AutoincCounterNotFound = 30403,

  // ---- Cursors ----

  // "Invalid field number - FieldNo = %d, FieldCount = %d" - in TLDBCursor::GetFieldData
  CursorFieldNumberInvalidToRead = 10005,
  // "Invalid field number - FieldNo = %d, FieldCount = %d" - in TLDBCursor::SetFieldData
  CursorFieldNumberInvalidToWrite = 10006,
  // in TLDBCursor::GetFieldValue
  ReadCursorFieldNumberInvalid = 10317,
  // "Error - different lists length. L1 = %d, L2 = %d" - in TLDBCursor::SetProjection
  ProjectionAliasCountDiffers = 10321,
  // "No fields were specified while setting projection" - in TLDBCursor::SetProjection
  ProjectionWithoutFields = 10322,
  // "Cannot find field %s" - in TLDBCursor::SetProjection
  ProjectionFieldNotFound = 10323,
  // in TLDBCursor::GetFieldValue
  ReadTableFieldNumberInvalid = 20191,
  // in TLDBCursor::SetFieldValue
  WriteTableFieldNumberInvalid = 20192,
  // in TLDBCursor::SetFieldValue
  WriteCursorFieldNumberInvalid = 20193,
  // "Field '%s' not found" - in TLDBCursor::RenameField
  CursorFieldToRenameNotFound = 30345,
  // "Cannot rename field '%s'. Field '%s' already exists" - in TLDBCursor::RenameField
  CursorFieldNameTaken = 30346,

  // ---- SQL text: lexer ----

  // "Missing symbol ')'" - in IsOneCharacterOperator
  MissingClosingParenthesis = 30059,
  // "Unexpected symbol ')' found" - in IsOneCharacterOperator
  UnexpectedClosingParenthesis = 30060,
  // "Unterminated string" - in IsOneCharacterOperator
  UnterminatedString = 30061,
  // "Invalid numeric symbol '%s'" - in IsOneCharacterOperator
  InvalidNumericSymbol = 30062,
  // "Value for parameter '%s' not found" - in IsOneCharacterOperator
  ParameterValueNotFound = 30358,

  // ---- SQL expressions ----

  // "Ambiguous field reference to '%s'" - in TLDBExprNodeComparison::IsEquiJoin
  AmbiguousLeftJoinField = 10404,
  // "Ambiguous field reference to '%s'" - in TLDBExprNodeComparison::IsEquiJoin
  AmbiguousRightJoinField = 10405,
  // "Pointer is nil" - in TLDBExprNodeComparison::MakeScanCondition
  ScanFieldCursorMissing = 20054,
  // "Pointer is nil" - in TLDBExprNodeComparison::MakeScanCondition
  ScanKeyOperandsMissing = 20055,
  // "Invalid index for search" - in TLDBExprNodeComparison::MakeScanCondition
  ComparisonIndexUnusable = 20057,
  // "Invalid index No (IndexOf)" - in TLDBExpression::RemoveScanConditions
  InvalidIndexNo = 20059,
  // "Subquery must have only one result field, but subquery's FieldCount=%d" - in
  // TLDBExprNodeSubquery::Rows
  SubqueryHasManyFields = 20246,
  // "Subquery must have only one row" - in TLDBExprNodeSubquery::Rows
  SubqueryHasManyRows = 20247,
  // "Subquery must have one row, but it contains 0 rows" - in TLDBExprNodeSubquery::Rows
  SubqueryMustHaveOneRow = 20249,
  // "Pointer is nil" - in TLDBExprNodeBoolean::MakeScanCondition
  ScanFieldMissing = 20254,
  // "Invalid index for search" - in TLDBExprNodeBoolean::MakeScanCondition
  BooleanIndexUnusable = 20255,
  // "(" - in TLDBExpressionParser::MathFunction
  OpeningParenthesisExpectedInMathFunction = 20261,
  // in TLDBExpressionParser::MathFunction
  ArgumentExpectedInMathFunction = 20262,
  // ")" - in TLDBExpressionParser::MathFunction
  ClosingParenthesisExpectedInMathFunction = 20263,
  // "(" - in TLDBExpressionParser::MathFunction
  OpeningParenthesisExpectedInPower = 20264,
  // in TLDBExpressionParser::MathFunction
  BaseExpectedInPower = 20265,
  // ")" - in TLDBExpressionParser::MathFunction
  ClosingParenthesisExpectedInPower = 20266,
  // "comma (",") expected but not found" - in TLDBExpressionParser::MathFunction
  CommaExpectedInPower = 20267,
  // in TLDBExpressionParser::MathFunction
  ExponentExpectedInPower = 20268,
  // "Cannot cast from '%s' to '%s'" - in ToInteger, TLDBExprNodeCast::GetValue, ConvertValueBuffer
  CannotCastValue = 30051,
  // "Boolean expression expected" - in TLDBExpressionParser::IsLevel
  BooleanExpressionExpectedAfterIs = 30066,
  // "TRUE, FALSE or UNKNOWN" - in TLDBExpressionParser::IsLevel
  TruthValueExpected = 30067,
  // "Boolean expression expected" - in TLDBExpressionParser::NotLevel
  BooleanExpressionExpectedAfterNot = 30068,
  // "Boolean expression expected" - in TLDBExpressionParser::AndLevel
  BooleanExpressionExpectedAfterAnd = 30069,
  // "Boolean expression expected" - in TLDBExpressionParser::OrLevel
  BooleanExpressionExpectedAfterOr = 30070,
  // ")" - in TLDBExpressionParser::ParenthesisedValue
  ClosingParenthesisExpected = 30071,
  // ")" - in TLDBExpressionParser::Aggregate
  ClosingParenthesisExpectedInCountAll = 30073,
  // "(" - in TLDBExpressionParser::Aggregate
  OpeningParenthesisExpectedInAggregate = 30074,
  // ")" - in TLDBExpressionParser::Aggregate
  ClosingParenthesisExpectedInAggregate = 30075,
  // ")" - in TLDBExpressionParser::CastExpression
  ClosingParenthesisExpectedInCast = 30076,
  // "Cannot convert an expression to specified type: '%s'" - in
  // TLDBExpressionParser::CastExpression
  CannotConvertExpression = 30077,
  // "(" - in TLDBExpressionParser::PositionFunction
  OpeningParenthesisExpectedInPositionFunction = 30078,
  // "POS" - in TLDBExpressionParser::PositionFunction
  TextToFindExpectedInPosition = 30079,
  // ",' or 'IN" - in TLDBExpressionParser::PositionFunction
  CommaOrInExpected = 30080,
  // "POS" - in TLDBExpressionParser::PositionFunction
  TextToSearchExpectedInPosition = 30081,
  // ")" - in TLDBExpressionParser::PositionFunction
  ClosingParenthesisExpectedInPositionFunction = 30082,
  // "(" - in TLDBExpressionParser::LengthFunction
  OpeningParenthesisExpectedInLengthFunction = 30083,
  // ")" - in TLDBExpressionParser::LengthFunction
  ClosingParenthesisExpectedInLengthFunction = 30084,
  // "LENGTH" - in TLDBExpressionParser::LengthFunction
  ArgumentExpectedInLengthFunction = 30085,
  // "(" - in TLDBExpressionParser::LastAutoincFunction
  OpeningParenthesisExpectedInLastAutoincFunction = 30086,
  // ")" - in TLDBExpressionParser::LastAutoincFunction
  ClosingParenthesisExpectedInLastAutoincFunction = 30089,
  // "(" - in TLDBExpressionParser::CaseOrTrimFunction
  OpeningParenthesisExpectedInCaseOrTrimFunction = 30090,
  // ")" - in TLDBExpressionParser::CaseOrTrimFunction
  ClosingParenthesisExpectedInCaseOrTrimFunction = 30091,
  // in TLDBExpressionParser::CaseOrTrimFunction
  StringArgumentExpectedInCaseOrTrimFunction = 30092,
  // "(" - in TLDBExpressionParser::ToStringFunction
  OpeningParenthesisExpectedInToStringFunction = 30093,
  // in TLDBExpressionParser::ToStringFunction
  ArgumentExpectedInToStringFunction = 30094,
  // "," - in TLDBExpressionParser::ToStringFunction
  CommaExpectedInToStringFunction = 30095,
  // in TLDBExpressionParser::ToStringFunction
  FormatExpectedInToString = 30096,
  // ")" - in TLDBExpressionParser::ToStringFunction
  ClosingParenthesisExpectedInToStringFunction = 30097,
  // "(" - in TLDBExpressionParser::SubstringFunction
  OpeningParenthesisExpectedInSubstringFunction = 30098,
  // in TLDBExpressionParser::SubstringFunction
  TextExpectedInSubstring = 30099,
  // ",' or 'from" - in TLDBExpressionParser::SubstringFunction
  CommaOrFromExpected = 30100,
  // in TLDBExpressionParser::SubstringFunction
  StartOrLengthExpectedInSubstring = 30101,
  // in TLDBExpressionParser::Aggregate
  ArgumentExpectedInAggregate = 30102,
  // ")' or ',' or 'FOR" - in TLDBExpressionParser::SubstringFunction
  SubstringEndExpected = 30103,
  // ")" - in TLDBExpressionParser::SubstringFunction
  ClosingParenthesisExpectedInSubstringFunction = 30104,
  // "(" - in TLDBExpressionParser::ToDateFunction
  OpeningParenthesisExpectedInToDateFunction = 30105,
  // ")" - in TLDBExpressionParser::ToDateFunction
  ClosingParenthesisExpectedInToDateFunction = 30106,
  // "ToDate" - in TLDBExpressionParser::ToDateFunction
  ArgumentExpectedInToDateFunction = 30107,
  // "," - in TLDBExpressionParser::ToDateFunction
  CommaExpectedInToDateFunction = 30108,
  // in TLDBExpressionParser::ToDateFunction
  FormatExpectedInToDate = 30109,
  // "Value is Null" - in TLDBExpression::GetBooleanValue
  BooleanValueIsNull = 30110,
  // "Count of FieldNames (%d) not equal counts of KeyValues (%d)" - in
  // TLDBExpression::BuildLocateCondition
  KeyValueCountMismatch = 30112,
  // "Field '%s' not found" - in TLDBExprNodeField::BindToCursor
  FieldToBindNotFound = 30115,
  // "Unknown operator: '%s'" - in TLDBExprNodeBoolean::GetValue
  UnknownBooleanOperator = 30116,
  // "Unknown operator: '%s'" - in ComparisonHolds
  UnknownComparisonOperator = 30117,
  // "Unexpected end of expression" - in TLDBExpression::ParseSearchCondition
  UnexpectedEndOfSearchCondition = 30118,
  // "Blank SQL command" - in TLDBExpression::ParseFilter
  BlankFilter = 30119,
  // "Not string argument in function '%s'" - in TLDBExprNodeBoolean::EvaluateLike
  LikeArgumentNotString = 30120,
  // "Unknown operator: '%s'" - in TLDBExprNodeArithmetic::GetValue,
  // TLDBExprNodeStringFunction::GetValue
  UnknownArithmeticOperator = 30121,
  // "AM/PM word expected, but '%s' found" - in TDateFormater::ParseDateTime
  AmPmWordExpected = 30129,
  // "Unknown operator: '%s'" - in TLDBExprNodeDateFunction::GetValue
  UnknownDateOperator = 30130,
  // "Not numeric argument in numeric operator '%s'" - in TLDBExprNodeAggregated::Accumulate
  NotNumericSumArgument = 30132,
  // "Not numeric argument in numeric operator '%s'" - in TLDBExprNodeAggregated::Accumulate
  NotNumericAverageArgument = 30133,
  // "Unknown operator: '%s'" - in TLDBExprNodeAggregated::Accumulate
  UnknownAggregateOperator = 30134,
  // "Unexpected end of expression" - in TLDBExpression::ParseValueExpression
  UnexpectedEndOfValueExpression = 30136,
  // "Dataset and AO not assigned" - in TLDBExprNodeField::GetValue
  FieldSourceUnassigned = 30196,
  // "Field '%s' not found" - in TLDBExprNodeField::BindToOperators
  FieldNotFoundInOperators = 30197,
  // "Node is not field" - in TLDBExpression::GetFieldName
  NodeNotField = 30198,
  // "Value is Null" - in TLDBExprNodeField::BindToCursor
  FieldCursorMissing = 30202,
  // "Cannot determine expression type" - in TLDBExprNode::GetDataType
  ExpressionTypeUnknown = 30283,
  // "Cannot determine expression type" - in TLDBExprNodeField::GetDataType
  FieldExpressionTypeUnknown = 30284,
  // "Unknown operator: '%s'" - in TLDBExprNodeDateFunction::GetDataType
  UnknownOperatorType = 30287,
  // "," - in TLDBExpressionParser::LastAutoincFunction
  CommaExpectedInLastAutoincFunction = 30334,
  // "Field '%s' not found" - in TLDBExpressionParser::LastAutoincFunction, AutoincFieldNo
  FieldNotFound = 30337,
  // "Unknown operator: '%s'" - in TLDBExprNodeSystem::GetValue
  UnknownSystemOperator = 30338,
  // ")" - in TLDBExpressionParser::CastExpression
  ClosingParenthesisExpectedInCastLength = 30465,
  // "Unsupported data type '%s'" - in TextSizeOfType
  UnsupportedDataTypeForText = 30466,
  // "Input expression for CASE function expected, but ... found" - in
  // TLDBExpressionParser::SimpleCase
  CaseInputExpressionExpected = 30467,
  // "WHEN" - in TLDBExpressionParser::SimpleCase
  WhenExpected = 30468,
  // in TLDBExpressionParser::SimpleCase
  CaseBranchValueExpected = 30469,
  // "THEN" - in TLDBExpressionParser::SimpleCase
  ThenExpectedInSimpleCase = 30470,
  // "'Else Result Expression' for CASE function expected, but ... found" - in
  // TLDBExpressionParser::SimpleCase
  ElseExpressionExpectedInSimpleCase = 30471,
  // "END" - in TLDBExpressionParser::SimpleCase
  EndExpectedInSimpleCase = 30472,
  // "Search Condition for CASE function expected, but ... found" - in
  // TLDBExpressionParser::SearchedCase
  CaseSearchConditionExpected = 30474,
  // "THEN" - in TLDBExpressionParser::SearchedCase
  ThenExpectedInSearchedCase = 30475,
  // "When Expression for CASE function expected, but ... found" - in
  // TLDBExpressionParser::SearchedCase
  CaseWhenExpressionExpected = 30476,
  // "'Else Result Expression' for CASE function expected, but ... found" - in
  // TLDBExpressionParser::SearchedCase
  ElseExpressionExpectedInSearchedCase = 30477,
  // "END" - in TLDBExpressionParser::SearchedCase
  EndExpectedInSearchedCase = 30478,
  // "(" - in TLDBExpressionParser::MimeToBin
  OpeningParenthesisExpectedInMimeToBin = 30479,
  // "MimeToBin()" - in TLDBExpressionParser::MimeToBin
  StringArgumentExpectedInMimeToBin = 30480,
  // ")" - in TLDBExpressionParser::MimeToBin
  ClosingParenthesisExpectedInMimeToBin = 30481,

  // ---- SQL statements: parsing and running ----

  // "'NULL' expected (for NOT NULL), but ... found" - in
  // TLDBDDLTableManipulation::ParseColumnOption
  NullExpectedAfterNot = 2011,
  // "Field name expected, but ... found" - in TLDBSQLInsert::ParseFieldNames
  InsertFieldNameExpected = 2156,
  // "Error importing table. Cannot create table due to error: %s\r\n" - in
  // TLDBSQLUnion::CopyRowsInto
  CannotCreateImportedTable = 10403,
  // "Unexpected token '%s' found" - in TLDBDDLAlterTable::ParseFieldNameList
  UnexpectedTokenInFieldNameList = 10406,
  // "Field name expected, but ... found" - in TLDBDDLAlterTable::ParseFieldNameList
  UnexpectedEndInFieldNameList = 10407,
  // "Field name expected, but ... found" - in TLDBDDLAlterTable::ParseFieldNameList,
  // TLDBSQLUnion::ParseSetOperation
  FieldNameInListExpected = 10408,
  // "Cannot perform '%s' operation on a database in transaction" - in
  // TLDBTableRestructure::Apply, InTransactionError
  OperationInTransaction = 20180,
  // in TLDBSQLTableChange::ChangeRows
  CannotChangeRows = 20223,
  // "Table is locked" - in TLDBLocalCursor::WriteBlobContent, TLDBSQLInsert::InsertSourceRows,
  // TLDBStatementTable::RaiseRefusal and others
  TableLockedForChange = 20224,
  // "Table is locked" - in TLDBSQLCursorCommand::LockTables
  TableLocked = 20225,
  // "Cannot unlock table" - in TLDBSQLCursorCommand::LockTables
  CannotUnlockTablesAfterLocking = 20226,
  // "Cannot unlock table" - in TLDBSQLCursorCommand::Execute
  CannotUnlockTablesAfterExecuting = 20227,
  // "Having condition is not applicable" - in TLDBSelectPlanner::Build
  HavingConditionNotApplicable = 20244,
  // "Missing symbol ')'" - in TLDBSQLInsert::ParseSource
  MissingClosingParenthesisInSource = 20256,
  // "Invalid BlobCompressionMode (must be in 1..9 range) for blob field '%s'. Cannot creat..." -
  // in TLDBDDLTableManipulation::CopyFieldDef
  InvalidBlobCompressionModeForBlobField = 20257,
  // "Number of field names doesn't equal to the number of field values: %d <> %d. Found" /
  // "Number of field names doesn't equal to the number of field values: %d <> %d" - in
  // TLDBSQLInsert::ParseValues, TLDBSQLInsert::InsertValues
  KeyFieldCountMismatch = 20259,
  // "End of SQL command expected, but ... found" - in TLDBSQLProcessor::ParseCommand,
  // TLDBSQLDelete::Parse, TLDBSQLTableChange::ParseWhere
  EndOfCommandExpected = 20260,
  // "Search condition is not applicable" - in TLDBSelectPlanner::Build,
  // TLDBSelectPlanner::BuildJoin
  SearchConditionNotApplicable = 30144,
  // "Blank SQL command" - in TLDBSQLProcessor::ParseCommands
  BlankCommands = 30145,
  // "Blank SQL command" - in TLDBSQLProcessor::ParseCommand
  BlankCommand = 30146,
  // "Object type keyword expected, but ... found" - in TLDBSQLProcessor::ParseObjectCommand
  CreateObjectTypeExpected = 30147,
  // "Unexpected end of SQL command found" - in TLDBSQLProcessor::ParseObjectCommand
  UnexpectedEndAfterCreate = 30148,
  // "Object type keyword expected, but ... found" - in TLDBSQLProcessor::ParseObjectCommand
  DropObjectTypeExpected = 30149,
  // "Unexpected end of SQL command found" - in TLDBSQLProcessor::ParseObjectCommand
  UnexpectedEndAfterDrop = 30150,
  // "TABLE" - in TLDBSQLProcessor::ParseCommand
  TableKeywordExpected = 30151,
  // "Unexpected end of SQL command found" - in TLDBSQLProcessor::ParseCommand
  UnexpectedEndAfterStatementKeyword = 30152,
  // "SQL token expected, but ... found" - in TLDBSQLProcessor::ParseCommand
  UnknownStatementKeyword = 30153,
  // "SQL token expected, but ... found" - in TLDBSQLProcessor::ParseCommand
  StatementKeywordExpected = 30154,
  // "Blank SQL command" - in TLDBSQLSelect::Parse
  BlankSelect = 30155,
  // "SQL token expected, but ... found" - in TLDBSQLSelect::Parse
  SelectKeywordExpected = 30156,
  // "Integer expected, but ... found" - in TLDBSQLSelect::Parse
  SelectTopCountExpected = 30158,
  // "Integer expected, but ... found" - in TLDBSQLSelect::Parse
  SelectSkipCountExpected = 30159,
  // "Expression expected, but ... found%s" - in TLDBSQLSelect::ParseSelectItem
  ExpressionExpected = 30160,
  // "Unexpected end of SQL command" / "COLUMN" - in TLDBDDLAlterTable::ParseRename,
  // TLDBDDLAlterTable::ParseNewName, TLDBDDLTableManipulation::ParseColumnOption and others
  UnexpectedEndInSelect = 30161,
  // "Field pseudonym expected, but ... found" - in TLDBSQLSelect::ParseSelectItem
  SelectItemAliasExpected = 30162,
  // "Table name expected, but ... found" - in TLDBSQLSelect::ParseInto
  SelectIntoTableNameExpected = 30165,
  // "Table name expected, but ... found" - in TLDBSQLSelect::ParseInto
  SelectIntoMemoryTableNameExpected = 30166,
  // "(" - in TLDBSQLSelect::ParseJoin
  JoinSubqueryParenthesisExpected = 30167,
  // "Unexpected end of SQL command" - in TLDBSQLSelect::ParseJoin
  UnexpectedEndAfterNatural = 30168,
  // "Unexpected end of SQL command" - in TLDBSQLSelect::ParseJoin
  UnexpectedEndAfterCross = 30169,
  // "INNER" - in TLDBSQLSelect::ParseJoin
  UnexpectedEndAfterInner = 30170,
  // "RIGHT" - in TLDBSQLSelect::ParseJoin
  UnexpectedEndAfterLeft = 30171,
  // "RIGHT" - in TLDBSQLSelect::ParseJoin
  UnexpectedEndAfterRight = 30172,
  // "FULL" - in TLDBSQLSelect::ParseJoin
  UnexpectedEndAfterFull = 30173,
  // "OUTER" - in TLDBSQLSelect::ParseJoin
  UnexpectedEndAfterOuter = 30174,
  // "JOIN" - in TLDBSQLSelect::ParseJoin
  JoinKeywordExpected = 30175,
  // "Table name expected, but ... found" - in TLDBSQLSelect::ParseJoin
  JoinedTableNameExpected = 30176,
  // "Field pseudonym expected, but ... found" - in TLDBSQLSelect::ParseTablePrimary,
  // TLDBSQLSelect::ParseStoredTable, TLDBSQLTableChange::ParseTarget
  TableAliasExpected = 30177,
  // "Quoted password expected (for PASSWORD "passwordData"), but ... found" - in
  // TLDBSQLSelect::ParseStoredTable
  TablePasswordExpected = 30178,
  // "Field name expected, but ... found" - in TLDBSQLSelect::ParseTablePrimary,
  // TLDBSQLSelect::ParseJoin
  TableReferenceFieldNameExpected = 30179,
  // "Table name expected, but ... found" - in TLDBSQLSelect::ParseFromList,
  // TLDBSQLSelect::ParseStoredTable
  FirstFromTableExpected = 30180,
  // "Table name expected, but ... found" - in TLDBSQLSelect::ParseFromList
  NextFromTableExpected = 30181,
  // "Table name expected, but ... found" - in TLDBSQLSelect::ParseFromList
  NextFromTableReferenceInvalid = 30182,
  // "Table name expected, but ... found" - in TLDBSQLSelect::ParseFromList
  FirstFromTableReferenceInvalid = 30183,
  // "FROM" - in TLDBSQLSelect::Parse
  FromKeywordExpected = 30184,
  // "BY" - in TLDBSQLSelect::Parse
  GroupByKeywordExpected = 30185,
  // "Unexpected token '%s' found" - in TLDBSQLCursorCommand::ParseOrderBy
  OrderByFieldExpected = 30186,
  // "Field name expected, but ... found" - in TLDBSQLSelect::Parse
  FieldNameExpected = 30187,
  // "BY" - in TLDBSQLCursorCommand::ParseOrderBy
  OrderByKeywordExpected = 30188,
  // "Sort key expected, but ... found" - in TLDBSQLCursorCommand::ParseOrderBy
  NextSortKeyExpected = 30190,
  // "Sort key expected, but ... found" - in TLDBSQLCursorCommand::ParseOrderBy
  FirstSortKeyExpected = 30191,
  // "(" - in TLDBSQLUnion::ParseSetOperation
  SetOperandParenthesisExpected = 30193,
  // "SELECT" - in TLDBSQLUnion::ParseOperand
  SetOperandSelectExpected = 30194,
  // "Column '%s' from ORDER BY clause not found" - in TLDBSQLCursorCommand::ApplyOrderBy
  OrderByColumnNotFound = 30195,
  // "Unexpected end of SQL command" - in TLDBSQLInsert::ParseValues
  UnexpectedEndInValues = 30203,
  // "Unexpected end of SQL command" - in TLDBSQLInsert::Parse
  UnexpectedEndAfterInsert = 30205,
  // "INTO" - in TLDBSQLInsert::Parse
  IntoKeywordExpected = 30206,
  // "Table name expected, but ... found" - in TLDBSQLInsert::Parse
  InsertTableNameExpected = 30207,
  // "Table name expected, but ... found" - in TLDBSQLInsert::Parse
  InsertMemoryTableNameExpected = 30208,
  // "Unexpected end of SQL command" - in TLDBSQLInsert::Parse
  UnexpectedEndAfterInsertTable = 30209,
  // "Quoted password expected (for PASSWORD "passwordData"), but ... found" - in
  // TLDBSQLInsert::Parse
  InsertPasswordExpected = 30210,
  // "Unexpected end of SQL command" - in TLDBSQLInsert::Parse
  UnexpectedEndAfterInsertPassword = 30211,
  // "')' or ',' symbol expected, but ... found" - in TLDBSQLInsert::ParseFieldNames,
  // TLDBSQLInsert::ParseValues
  InsertFieldListSeparatorExpected = 30212,
  // "Unexpected end of SQL command" - in TLDBSQLInsert::ParseFieldNames
  UnexpectedEndInInsertFieldNames = 30213,
  // "'(' symbol expected, but ... found" - in TLDBSQLInsert::ParseValues
  ValuesParenthesisExpected = 30214,
  // in TLDBSQLDelete::Parse, TLDBSQLUpdate::Parse
  ChangedTableNameExpected = 30217,
  // in TLDBSQLDelete::Parse, TLDBSQLUpdate::Parse
  ChangedMemoryTableNameExpected = 30218,
  // "Quoted password expected (for PASSWORD "passwordData"), but ... found" - in
  // TLDBSQLUpdate::Parse
  UpdatePasswordExpected = 30219,
  // "SET" - in TLDBSQLUpdate::Parse
  SetKeywordExpected = 30220,
  // "=" - in TLDBSQLUpdate::ParseAssignment
  AssignmentEqualsExpected = 30221,
  // "WHERE" - in TLDBSQLUpdate::Parse
  CommaOrWhereExpected = 30222,
  // "Unexpected end of SQL command" - in TLDBSQLUpdate::Parse, TLDBSQLUpdate::ParseAssignment
  UnexpectedEndInAssignment = 30223,
  // "Unexpected end of SQL command" / "FROM" - in TLDBSQLDelete::Parse
  UnexpectedEndInDelete = 30224,
  // "(" - in TLDBDDLTableManipulation::ParseColumnList
  ColumnListParenthesisExpected = 30226,
  // "Field name expected, but ... found" - in TLDBDDLTableManipulation::ParseColumnList,
  // TLDBDDLTableManipulation::ParseColumn
  ColumnNameExpected = 30227,
  // "Field type expected, but ... found" - in TLDBDDLTableManipulation::ParseColumn
  FieldTypeExpected = 30228,
  // "')' or ',' symbol expected, but ... found" - in TLDBDDLTableManipulation::ParseColumnList,
  // TLDBDDLTableManipulation::ParseColumn
  ColumnListSeparatorExpected = 30229,
  // "Table name expected, but ... found" - in TLDBDDLAlterTable::ParseNewName,
  // TLDBDDLTableManipulation::ParseTableName
  TableNameExpected = 30230,
  // "Table name expected, but ... found" - in TLDBDDLTableManipulation::ParseTableName
  QualifiedTableNameExpected = 30231,
  // "Unknown field type '%s'" - in TLDBDDLTableManipulation::ParseColumnType
  UnknownFieldType = 30232,
  // "'(' symbol expected, but ... found" - in TLDBDDLTableManipulation::ParseColumnType
  ColumnTypeParenthesisExpected = 30233,
  // "Decimal constant expected, but ... found" - in TLDBDDLTableManipulation::ParseColumnType
  DecimalConstantExpected = 30235,
  // "')' or ',' symbol expected, but ... found" - in TLDBDDLTableManipulation::ParseColumnType
  ColumnTypeClosingParenthesisExpected = 30236,
  // "Unexpected end of SQL command" - in TLDBDDLTableManipulation::ParseColumnOption
  UnexpectedEndInColumnOption = 30237,
  // "Unexpected token '%s' found" - in TLDBDDLAlterTable::ParseNewName, TLDBDDLDropTable::Parse,
  // TLDBDDLTableManipulation::ParseEndOfStatement and others
  UnexpectedTokenAtEnd = 30246,
  // "Cannot create table. Table '%s' already exists" - in TLDBDDLCreateTable::Execute
  TableToCreateExists = 30247,
  // "Error creating table: '%s'" - in TLDBDDLCreateTable::Execute
  CannotCreateTable = 30248,
  // "Blank SQL command" - in TLDBDDLCreateTable::Parse
  BlankCreateTable = 30249,
  // "Error dropping table: '%s'" - in TLDBDDLDropTable::Execute
  CannotDropTable = 30250,
  // "Blank SQL command" - in TLDBDDLDropTable::Parse
  BlankDropTable = 30251,
  // "ADD, DROP or MODIFY keyword expected, but ... found" - in TLDBDDLAlterTable::Parse
  AlterActionUnknown = 30252,
  // "ADD, DROP or MODIFY keyword expected, but ... found" - in TLDBDDLAlterTable::Parse
  AlterActionKeywordExpected = 30253,
  // "Field '%s' not found" - in TLDBDDLAlterTable::Restructure, TLDBStatementTable::FieldNo
  FieldToRestructureNotFound = 30259,
  // "Blank SQL command" - in TLDBDDLAlterTable::Parse
  BlankAlterTable = 30261,
  // "Error altering table: '%s'" - in TLDBDDLAlterTable::Execute
  CannotAlterTable = 30265,
  // "Blank SQL command" - in TLDBDDLCreateIndex::Parse
  BlankCreateIndex = 30266,
  // "'INDEX' keyword expected, but ... found" - in TLDBDDLCreateIndex::Parse,
  // TLDBDDLTableManipulation::ParseIndexClause
  IndexKeywordExpected = 30267,
  // "INDEX" - in TLDBDDLCreateIndex::Parse, TLDBDDLTableManipulation::ParseIndexClause
  CreateIndexKeywordExpected = 30268,
  // "index name expected, but ... found" - in TLDBDDLCreateIndex::Parse,
  // TLDBDDLTableManipulation::ParseIndexClause
  IndexNameExpected = 30269,
  // "'ON' keyword expected, but ... found" - in TLDBDDLCreateIndex::Parse
  OnKeywordExpected = 30270,
  // "ON" - in TLDBDDLCreateIndex::Parse
  CreateIndexOnKeywordExpected = 30271,
  // "Table name expected, but ... found" - in TLDBDDLCreateIndex::Parse
  IndexedTableNameExpected = 30272,
  // "'(' symbol expected, but ... found" - in TLDBDDLCreateIndex::Parse,
  // TLDBDDLTableManipulation::ParseIndexColumns
  IndexColumnsParenthesisExpected = 30273,
  // "Field name expected, but ... found" - in TLDBDDLCreateIndex::ParseColumns,
  // TLDBDDLTableManipulation::ParseIndexColumns
  IndexColumnNameExpected = 30274,
  // "Quoted password expected (for PASSWORD "passwordData"), but ... found" - in
  // TLDBDDLCreateIndex::ParseColumns
  IndexPasswordExpected = 30275,
  // "')' or ',' symbol expected, but ... found" - in TLDBDDLCreateIndex::ParseColumns,
  // TLDBDDLTableManipulation::ParseIndexColumns
  IndexColumnSeparatorExpected = 30276,
  // "Unexpected end of SQL command" - in TLDBDDLCreateIndex::ParseColumns
  UnexpectedEndInIndexColumns = 30277,
  // "Unexpected end of SQL command" - in TLDBDDLDropIndex::Parse
  UnexpectedEndInDropIndex = 30278,
  // "Unexpected end of SQL command" - in TLDBDDLDropIndex::Parse
  UnexpectedEndAfterDropIndexName = 30279,
  // "." - in TLDBDDLDropIndex::Parse
  DotAfterDropIndexTableExpected = 30280,
  // "Unexpected end of SQL command" - in TLDBDDLDropIndex::Parse
  UnexpectedEndAfterDropIndexOn = 30281,
  // "Quoted password expected (for PASSWORD "passwordData"), but ... found" - in
  // TLDBDDLDropIndex::Parse
  DropIndexPasswordExpected = 30282,
  // "Unexpected end of SQL command" - in TLDBDDLTableManipulation::ParseAutoincOptions
  UnexpectedEndInAutoincOptions = 30290,
  // "Integer expected, but ... found" - in TLDBDDLTableManipulation::ParseInteger
  SignedIntegerExpected = 30291,
  // "Integer expected, but ... found" - in TLDBDDLTableManipulation::ParseInteger
  IntegerExpected = 30292,
  // "Unexpected token '%s' found" - in TLDBDDLTableManipulation::ParseAutoincOptions
  UnexpectedTokenInAutoincOptions = 30294,
  // "Unsupported Autoinc DataType (%s) found" - in TLDBDDLTableManipulation::ParseAutoincOptions
  UnsupportedAutoincType = 30295,
  // "default value for column '%s' declared twice" - in TLDBDDLTableManipulation::ParseDefault
  DefaultValueDeclaredTwice = 30299,
  // "Unexpected end of SQL command" - in TLDBDDLTableManipulation::ParseIndexColumns
  UnexpectedEndInIndexColumnList = 30333,
  // "Error restructuring table. Cannot delete table due to error: " - in
  // TLDBTableRestructure::Apply
  CannotReplaceRestructuredTable = 30347,
  // "Field '%s' not found" - in TLDBTableRestructure::DropField, TLDBAdvFieldDefs::Delete
  FieldToDropNotFound = 30349,
  // "Field by name '%s' already exists" - in TLDBDDLAlterTable::Restructure
  FieldNameTaken = 30351,
  // "TO" - in TLDBDDLAlterTable::ParseRename
  ToKeywordExpectedInRename = 30352,
  // "Unexpected end of SQL command found" - in TLDBSQLProcessor::ParseCommand
  UnexpectedEndAfterObjectType = 30353,
  // "Blank SQL command" - in TLDBDDLRenameTable::Parse
  BlankRenameTable = 30354,
  // "TO" - in TLDBDDLRenameTable::Parse
  ToKeywordExpected = 30355,
  // "Parameter Value undefined (FieldName='%s', Type='%s')" - in TLDBSQLInsert::InsertValues
  ParameterValueUndefined = 30356,
  // "Error parsing parameter '%s'" - in TLDBSQLInsert::ParseValues
  CannotParseParameter = 30357,
  // "Value is Null" - in TLDBSQLUpdate::UpdateRow
  UpdatedValueIsNull = 30359,
  // "Cannot read record in table '%s'" / "Cannot %s record in table '%s' (%d)" - in
  // TLDBStatementTable::MoveTo, TLDBStatementTable::RaiseRefusal
  TableRefusedRecord = 30360,
  // "Blank SQL command" - in TLDBSQLStartTransaction::Parse
  BlankStartTransaction = 30457,
  // "START" - in TLDBSQLStartTransaction::Parse
  StartKeywordExpected = 30458,
  // "Unexpected end of SQL command" - in TLDBSQLStartTransaction::Parse
  UnexpectedEndInStartTransaction = 30459,
  // "TRANSACTION" - in TLDBSQLStartTransaction::Parse
  TransactionKeywordExpected = 30460,
  // "Blank SQL command" - in TLDBSQLCommit::Parse
  BlankCommit = 30461,
  // "COMMIT" - in TLDBSQLCommit::Parse
  CommitKeywordExpected = 30462,
  // "Blank SQL command" - in TLDBSQLRollback::Parse
  BlankRollback = 30463,
  // "ROLLBACK" - in TLDBSQLRollback::Parse
  RollbackKeywordExpected = 30464,
  // "EXISTS" - in TLDBDDLDropTable::Parse
  DropTableExistsKeywordExpected = 30485,
  // "NOT" - in TLDBDDLCreateTable::Parse
  DropTableNotKeywordExpected = 30486,
  // "EXISTS" - in TLDBDDLCreateTable::Parse
  CreateTableExistsKeywordExpected = 30487,
  // "NOT" - in TLDBDDLTableManipulation::ParseColumn
  ColumnNotKeywordExpected = 30488,
  // "EXISTS" - in TLDBDDLTableManipulation::ParseColumn
  ColumnExistsKeywordExpected = 30489,
  // "Blank SQL command" - in TLDBDDLTruncateTable::Parse
  BlankTruncateTable = 30490,
  // "Error truncating table: '%s'" - in TLDBDDLTruncateTable::Execute
  CannotTruncateTable = 30491,

  // ---- Query operators ----

  // "Cannot open table %s, InMemory = %d" - in TLDBAOTable::TLDBAOTable,
  // TLDBSelectPlanner::BuildTable
  CannotOpenEngineTable = 10303,
  // "Cannot find field %s" - in TLDBAOGroupBy::HeldGroupKey, TLDBAOJoin::HeldKey,
  // TLDBAO::ApplySelectList and others
  RowLimitOrderFieldNotFound = 10305,
  // in TLDBAO::GetFieldName
  FieldNameLinkInvalid = 10306,
  // in TLDBAO::GetFieldValue
  ReadFieldLinkInvalid = 10307,
  // "Invalid field link: table name = %s, FieldNo = %d" - in TLDBAO::GetFieldValue
  InvalidFieldLink = 10309,
  // "Cannot access hidden field: table name = %s, field name = %s, display name = %s, Fiel..." -
  // in TLDBAO::GetFieldValue
  CannotAccessHiddenField = 10310,
  // "Cannot compare values for fields: %s, %s. Error: %s" - in TLDBAOJoin::KeyedRows
  CannotCompareKeyedRowValues = 10328,
  // in TLDBAOJoin::TLDBAOJoin
  JoinKeyListsDifferInLength = 10330,
  // in TLDBAOJoin::ResolveKeys
  JoinLeftKeysUnresolved = 10331,
  // in TLDBAOJoin::TLDBAOJoin, TLDBAOJoin::ResolveKeys
  JoinRightKeysUnresolved = 10332,
  // "Empty field list, item count = %d" - in TLDBAOJoin::TLDBAOJoin
  JoinWithoutKeyFields = 10333,
  // "Both join fields are from the same table. Field1 = '%s', Field2 = '%s', No1 = %d, No2..." -
  // in TLDBAOJoin::ResolveKeys
  JoinFieldsFromSameTable = 10334,
  // "Cannot compare values for fields: %s, %s. Error: %s" - in TLDBAOUnion::AddPair,
  // TLDBAOUnion::CompareRows
  CannotCompareJoinValues = 10335,
  // "Invalid union type = %d" - in TLDBAOUnion::TLDBAOUnion
  UnknownUnionType = 10336,
  // "Empty field list, item count = %d" - in TLDBAOUnion::PairColumns
  PairColumnsWithoutFields = 10337,
  // "Empty field list, item count = %d" - in TLDBAOUnion::TLDBAOUnion
  UnionWithoutFields = 10339,
  // "Cannot compare values for fields: %s, %s. Error: %s" - in TLDBAOGroupBy::ProduceGroups
  CannotCompareGroupValues = 10340,
  // "Cannot find field %s in table %s" - in TLDBAOGroupBy::ApplySelectList
  FieldNotFoundInTable = 10341,
  // "Field is not included in GROUP BY list. Table name = '%s', Field name = '%s', FieldNo..." -
  // in TLDBAOGroupBy::ApplySelectList
  FieldNotInGroupBy = 10342,
  // in TLDBAO::GetFieldDataType
  FieldTypeLinkInvalid = 10376,
  // in TLDBAO::GetFieldSize
  FieldSizeLinkInvalid = 10377,
  // in TLDBAO::GetFieldPrecision
  FieldPrecisionLinkInvalid = 10378,
  // "Invalid field number in ORDER BY clause: %d" - in TLDBAO::GetOrderByPositionName
  InvalidOrderByFieldNumber = 20243,
  // "Invalid field for GROUP BY. Table name = '%s', FieldName = '%s', i = %d, FieldExists ..." -
  // in TLDBAOGroupBy::TLDBAOGroupBy
  InvalidFieldForGroupBy = 20245,
  // "An expression can only be bound to a local cursor" - in
  // TLDBTableFilterPredicate::BindToCursor, TLDBExpressionPredicate::BindToCursor
  ExpressionBindingNeedsLocalCursor = 20304,
  // "Invalid table name in reference. Table name = %s, table alias = %s, tname = %s" - in
  // TLDBAOTable::ApplySelectList
  InvalidReferenceTableName = 30327,

  // ---- Sessions and local cursors ----

  // "Table not found, table name = %s" - in TLDBLocalCursor::DeleteTable
  TableToDeleteNotFound = 10027,
  // "Table not found, table name = %s" - in TLDBLocalCursor::Open, TLDBLocalCursor::Resume
  TableToOpenNotFound = 10028,
  // "Table not found, table name = %s" - in TLDBLocalCursor::EmptyTable
  TableToEmptyNotFound = 10073,
  // "Invalid field number - FieldNo = %d, FieldCount = %d" - in TLDBLocalCursor::OpenBlob
  BlobFieldNumberInvalidToOpen = 10110,
  // "Cannot write to read only stream" / "BLOB field already opened. FieldNo = %d, FieldName =
  // %s" - in TLDBLocalBLOBStream::Write, TLDBLocalCursor::OpenBlob
  BlobNotWritable = 10115,
  // "Cannot write to read only stream" - in TLDBLocalBLOBStream::SetSize
  BlobNotResizable = 10116,
  // "Table not found, table name = %s" - in TLDBLocalCursor::RenameTable,
  // TLDBLocalCursor::ReplaceTable
  TableToRenameNotFound = 10151,
  // "Nil pointer occured" - in TLDBLocalCursor::InitFieldDefs, TLDBLocalCursor::Lock,
  // TLDBLocalCursor::RenameField and others
  TableOfCursorNotOpen = 10260,
  // "Nil pointer occured" - in TLDBLocalCursor::Unlock
  TableOfCursorNotOpenToUnlock = 10261,
  // "Nil pointer occured" - in TLDBEngineTable::FindKey, TLDBAO::ApplyOrderIndex
  SearchIndexMissing = 10308,
  // "Cannot add a record to table %s. %s" / "Nil pointer occured" - in TLDBEngineTable::Append,
  // TLDBTable::AddTemporaryIndex
  CannotAddRecordToTable = 10311,
  // "Cannot delete index '%s'. Index not found" - in TLDBLocalCursor::DeleteIndex
  CannotDeleteIndex = 20021,
  // "Cannot create index '%s'. Index already exists" - in TLDBLocalCursor::AddIndex,
  // TLDBTableRestructure::AddIndex
  CannotCreateIndex = 20022,
  // "Cannot create database. Database is already open" - in TLDBLocalSession::CreateDatabase
  DatabaseAlreadyOpen = 20092,
  // "Table '%s' not found" - in TLDBLocalCursor::DeleteTable
  TableToDeleteMissing = 20132,
  // "Table '%s' not found" - in TLDBLocalCursor::EmptyTable
  TableToEmptyMissing = 20133,
  // "Table '%s' not found" - in TLDBLocalCursor::RenameTable, TLDBLocalCursor::ReplaceTable
  TableToRenameMissing = 20134,
  // "Pointer is nil" - in TLDBLocalCursor::CreateTable
  TableDataMissingToCreate = 20151,
  // "Pointer is nil" - in TLDBLocalCursor::LockTable
  TableOfCursorNotOpenToLock = 20221,
  // "Pointer is nil" - in TLDBLocalCursor::UnlockTable
  TableOfCursorNotOpenToUnlockTable = 20222,
  // "Database is not in transaction. Cannot perform operation" - in
  // TLDBLocalSession::RequireTransaction
  DatabaseNotInTransaction = 20229,
  // "The shared database store '%s' is not open" - in TLDBLocalSession::FindOrCreateDatabaseData
  SharedDatabaseStoreNotOpen = 20301,
  // "Cannot open database file '%s'. Database files are not supported by this engine" - in
  // TLDBLocalSession::MakeDatabaseFile
  CannotOpenDatabaseFile = 20302,
  // "Session is not connected to a database" - in TLDBLocalSession::ConnectedStorage
  SessionNotConnected = 20303,
  // "Nil pointer occured" - in TLDBLocalBLOBStream::TLDBLocalBLOBStream
  BlobDataMissing = 20305,
  // "Session is not connected to a database" - in TLDBLocalCursor::SessionStorage
  SessionStorageNotConnected = 20306,
  // "The transaction must be rolled back: a statement failed and its changes could not be
  // taken back." - in TLDBBaseSession::RequireUsableTransaction
  TransactionMustBeRolledBack = 20307,
  // "Table %s already exists" - in TLDBLocalCursor::RenameTable
  TableExists = 30451,
  // "Cannot rename table '%s' into itself" - in TLDBLocalCursor::RenameTable
  CannotRenameTableIntoItself = 30452,

  // ---- Databases, datasets, queries and copies ----

  // "Dataset is in read only mode" - in TLDBDataSet::InternalPost
  ReadOnlyDatasetCannotPost = 10032,
  // "Nil pointer occured" - in TLDBDataSet::CompareBookmarks
  CursorMissingToCompareBookmarks = 10063,
  // "Dataset is in read only mode" - in TLDBDataSet::InternalDelete
  ReadOnlyDatasetCannotDelete = 10069,
  // "Dataset is in read only mode" - in TLDBBLOBStream::TLDBBLOBStream
  ReadOnlyDatasetCannotWriteBlob = 10106,
  // "Dataset is in read only mode" - in TLDBDataSet::CreateBlobStream
  ReadOnlyDatasetCannotOpenBlobForWriting = 10107,
  // "Dataset not in edit or insert mode" - in TLDBBLOBStream::TLDBBLOBStream
  DatasetNotInEditOrInsertMode = 10111,
  // "Nil pointer occured" - in TLDBTable::ImportTable
  CursorMissingToImportTable = 10259,
  // "Nil pointer occured" - in TLDBDataSet::FindRecord
  CursorMissingToFindRecord = 10268,
  // "Nil pointer occured" - in TLDBDataSet::Locate
  CursorMissingToLocate = 10271,
  // "Nil pointer occured" - in TLDBTable::ApplyKeyRange
  CursorMissingToApplyKeyRange = 10296,
  // "Nil pointer occured" - in TLDBTable::ApplyMasterLink
  CursorMissingToApplyMasterLink = 10299,
  // "Nil pointer occured" - in TLDBTable::SetTemporaryIndex
  CursorMissingToSetTemporaryIndex = 10319,
  // "Cannot find index %s" - in TLDBTable::UseIndex
  IndexNameNotFound = 10325,
  // "Error creating table handle" - in TLDBDataSet::AttachCursor
  CannotCreateTableHandle = 20001,
  // "Invalid session name '%s'" - in TLDBSessionList::GetSession
  InvalidSessionName = 20002,
  // "No SQL statement available" - in TLDBQuery::ExecuteQuery
  NoStatementToExecute = 20034,
  // "Invalid index name '%s'" - in TLDBTable::AddIndex
  InvalidIndexNameToAdd = 20046,
  // "Cannot find index field '%s'" - in TLDBTable::AddIndex
  IndexFieldNotFoundToAdd = 20047,
  // "Invalid index name '%s'" - in BuildIndexDef
  InvalidIndexNameToBuild = 20048,
  // "Cannot find index field '%s'" - in BuildIndexDef
  IndexHasNoFields = 20049,
  // "Cannot find index field '%s'" - in BuildIndexDef
  IndexFieldNotFound = 20050,
  // "AddIndex" - in TLDBTable::AddIndex
  AddIndexInTransaction = 20175,
  // "DeleteIndex" - in TLDBTable::DeleteIndex
  DeleteIndexInTransaction = 20177,
  // "RenameField" - in TLDBTable::RenameField
  RenameFieldInTransaction = 20179,
  // "RenameTable" - in TLDBTable::RenameTable, TLDBTable::ReplaceBy
  RenameTableInTransaction = 20181,
  // "Cannot perform '%s' operation on a database in transaction" / "CreateTable" - in
  // TLDBDDLCreateTable::Execute, TLDBTable::CreateTable,
  // TLDBTable::CreateTableNamingConstraintsAfter and others
  CreateTableInTransaction = 20182,
  // "DeleteTable" - in TLDBTable::DeleteTable
  DeleteTableInTransaction = 20183,
  // in TLDBDatabaseCopy::CopyTables
  DatabaseTableCopyFailed = 20199,
  // "Cannot convert database to the new format. Please report this problem: " - in
  // TLDBDatabase::CheckClosedCleanly
  CannotConvertDatabaseFormat = 20238,
  // in EngineDefsToAdvFieldDefs
  CheckConstraintFieldMissing = 30031,
  // in EngineDefsToAdvFieldDefs
  NotNullConstraintFieldMissing = 30032,
  // "Not implemented yet" - in EngineDefsToAdvFieldDefs
  ConstraintKindNotConvertible = 30039,
  // "Cannot perform this operation on an open dataset" - in TLDBQuery::SetPrepared
  DatasetOpen = 30141,
  // "No SQL statement available" - in TLDBQuery::SetPrepared
  NoStatementToPrepare = 30142,
  // in ldb_database.cpp, page_encryption.cpp
  IncorrectPassword = 30445,
  // "Cannot copy table " - in TLDBTable::CopyTable
  CannotCopyTableIntoItself = 30447,
  // " already exists" - in TLDBTable::CopyTable
  CopiedTableExists = 30448,
  // in TLDBDatabase::CopyDatabase
  DatabaseCopyFailed = 30449,
  // "Create table " - in TLDBTable::CopyTable
  CannotCreateCopiedTable = 30450,
  // "Cannot create table '%s' with field: %s %s(%d)" - in TLDBTable::CreateTable
  CannotCreateTableWithField = 30453,
};

}  // namespace ldb
