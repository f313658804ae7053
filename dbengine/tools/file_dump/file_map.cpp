/*
 * Loads a whole database file into memory, puts back the images of a journal beside it, and
 * decodes pages, tables, B-tree leaves and rows from those bytes. The constructor fixes the page
 * size, page count and encryption flags, and the const readers work from that state, with Page
 * copying out a page's data area and decrypting it where needed. Tables goes from the internal
 * file at page 2 to the table list and lets ReadMetadata fill in the shapes. Rows takes such a
 * shape, finds its record pages through LeafEntries, brings records of both layouts into one fixed
 * form and turns the fields into text, fetching BLOB values through their references. Bytes that
 * break the layout raise MapError, while a bad journal record just ends the replay.
 */
#include "dbengine/tools/file_dump/file_map.h"

#include <bzlib.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

#include "dbengine/tools/file_dump/byte_load.h"
#include "dbengine/tools/file_dump/page_cipher.h"
#include "dbengine/tools/file_dump/value_text.h"

namespace ldb::file_dump {

namespace {

// Section 1 of the map: the areas before page 0.
constexpr std::int32_t kPagesStart = 380;
// The data area is what follows these bytes, so a 4096-byte page holds 4056 bytes of data.
constexpr std::int32_t kPageHeaderSize = 40;
// Section 4: the page header's change counter, and its value on a freed page.
constexpr std::int32_t kChangeCounterAt = 4;
constexpr std::int32_t kFreedPageCounter = 2147483647;
// Section 4: the page kinds this reader looks for, and those never encrypted.
constexpr std::uint16_t kEamPage = 2;
constexpr std::uint16_t kPfsPage = 3;
constexpr std::uint16_t kSessionsPage = 5;
constexpr std::uint16_t kTableLocksPage = 7;
constexpr std::uint16_t kIndexPage = 12;
// Section 6.
constexpr std::int32_t kInternalHeaderSize = 10;
constexpr std::int32_t kTableListEntrySize = 272;
constexpr std::size_t kScratchMarkAt = 255;  // the name field's last byte, free below 255 characters
constexpr std::uint8_t kScratchMark = 1;
constexpr std::uint8_t kDirectoryTableList = 1;
// Section 8.
constexpr std::int32_t kBlobEntryHeaderSize = 22;
// In a BLOB reference this entry number selects the multi-page form, so it cannot name an entry on
// a shared page.
constexpr std::uint16_t kMultiPageEntry = 65535;
// The first data page keeps its sizes and page list position in front of the value; the last of
// them, the data page count at 28, ends at byte 32.
constexpr std::int32_t kMultiPageDataOffset = 32;
// Compressed size, plain size and checksum take 4 bytes each, and the step to the next block takes
// 8.
constexpr std::int32_t kBlockHeaderSize = 20;
// Section 9.
constexpr std::int32_t kTreeHeaderSize = 18;
// The pointer in a record-page tree is a uint16 count of the records on the page, not an address.
constexpr std::int32_t kPageCounterSize = 2;
// Section 7, records at their length.
constexpr std::int32_t kLengthPageHeader = 6;
// A uint16 offset into the data area, then a uint16 with the kind in its top two bits and the
// length in the low 14.
constexpr std::int32_t kLengthEntrySize = 4;

// A cursor over bytes that fails with the name of what it was reading.
class ByteReader {
public:
  // Only a reference to the bytes is kept, so the vector must outlive the reader.
  ByteReader(const Bytes& bytes, std::string what) : bytes_(bytes), what_(std::move(what)) {}
  template <class T>
  T Take(const char* field) {
    // The bounds check comes before the load, so a field cut off by the end of the bytes throws
    // and leaves the cursor where it was.
    Need(sizeof(T), field);
    const T value = Load<T>(bytes_.data() + at_);
    at_ += sizeof(T);
    return value;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }
  std::string ShortString(const char* field) {
    const auto length = Take<std::uint8_t>(field);
    Need(length, field);
    std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
    at_ += length;
    return text;
  }
  // A short string behind its own size (a byte or an int32) that counts the length byte too.
  template <class SizeType>
  std::string SizedShortString(const char* field) {
    const std::int64_t size = Take<SizeType>(field);
    // The largest size is 256: one length byte and at most 255 characters.
    if (size < 0 || size > 256) throw MapError(what_ + ": bad size of " + field);
    // A size of 0 means that not even a length byte follows.
    if (size == 0) return {};
    const std::size_t start = at_;
    const std::string text = ShortString(field);
    // The declared size moves the cursor, not the text length: size 10 around a 4-character text
    // also skips the 5 bytes behind it.
    at_ = start + static_cast<std::size_t>(size);
    return text;
  }
  // A stored value: type byte, null flag (255 null), then int32 size and the bytes.
  void SkipValue(const char* field) {
    Take<std::uint8_t>(field);
    // A null value ends here; reading a size would eat into the next field.
    if (Take<std::uint8_t>(field) != 0) return;
    const auto size = Take<std::int32_t>(field);
    if (size < 0) throw MapError(what_ + ": bad size of " + field);
    Need(static_cast<std::size_t>(size), field);
    at_ += static_cast<std::size_t>(size);
  }

private:
  void Need(std::size_t count, const char* field) const {
    if (at_ + count > bytes_.size()) throw MapError(what_ + " ends inside " + field);
  }

  const Bytes& bytes_;
  std::string what_;
  std::size_t at_ = 0;
};

Bytes Inflate(const Bytes& stored, std::int32_t plainSize, const std::string& what) {
  Bytes plain(static_cast<std::size_t>(plainSize));
  uLongf size = plain.size();
  // The size goes in as the room available and comes back as the bytes written, so output that is
  // too short fails just as damaged data does.
  if (uncompress(plain.data(), &size, stored.data(), stored.size()) != Z_OK || size != plain.size())
    throw MapError(what + ": ZLIB data does not inflate to " + std::to_string(plainSize) + " bytes");
  return plain;
}

Bytes Bunzip(const Bytes& stored, std::int32_t plainSize, const std::string& what) {
  Bytes plain(static_cast<std::size_t>(plainSize));
  auto size = static_cast<unsigned int>(plain.size());
  // The library takes its source through a non-const pointer, hence the cast. The two zeros choose
  // its normal memory use and no messages.
  if (BZ2_bzBuffToBuffDecompress(reinterpret_cast<char*>(plain.data()), &size,
                                 const_cast<char*>(reinterpret_cast<const char*>(stored.data())),
                                 static_cast<unsigned int>(stored.size()), 0, 0) != BZ_OK ||
      size != plain.size())
    throw MapError(what + ": BZIP data does not unpack to " + std::to_string(plainSize) + " bytes");
  return plain;
}

// Shared by internal files and BLOB blocks. Algorithm 0 returns the bytes as they are, and
// plainSize plays no part in it.
Bytes Uncompress(std::uint8_t algorithm, const Bytes& stored, std::int32_t plainSize, const std::string& what) {
  switch (algorithm) {
    case 0: return stored;
    case 1: return Inflate(stored, plainSize, what);
    case 2: return Bunzip(stored, plainSize, what);
    default: throw MapError(what + ": compression " + std::to_string(algorithm) + " is not read by this tool");
  }
}

// Section 7: bytes a field of the base type and declared size takes in a stored record.
std::int32_t StoredFieldSize(std::uint8_t baseType, std::int32_t size) {
  switch (baseType) {
    case 1: case 3: return size + 1;             // CHAR, STRING: bytes and a terminator
    case 2: case 4: return (size + 1) * 2;       // wide: 16-bit units and a terminator
    case 5: case 9: return 1;                    // SHORTINT, BYTE
    case 6: case 10: case 21: return 2;          // SMALLINT, WORD, LOGICAL
    case 7: case 11: case 12: case 15: case 16: return 4;  // INTEGER, CARDINAL, SINGLE, DATE, TIME
    case 8: case 13: case 17: case 22: return 8;  // LARGEINT, FLOAT, DATETIME, CURRENCY
    case 14: return 10;                           // EXTENDED
    case 18: case 19: case 20: return 6;          // BLOB, MEMO, WIDEMEMO: the reference
    case 23: case 24: return size;                // BYTES, VARBYTES
    default: throw MapError("unknown base type " + std::to_string(baseType));
  }
}

// Section 4: a page never written holds zeros, or, when it was taken and freed before it was
// written, zeros and the freed mark in its change counter. Either reads as a page of kind 0.
bool NeverWritten(const std::uint8_t* page, std::int32_t pageSize) {
  const auto zero = [](std::uint8_t b) { return b == 0; };
  const std::int32_t counter = Load<std::int32_t>(page + kChangeCounterAt);
  // The counter's own bytes, 4 to 7, are left out of both zero scans because they may hold the
  // freed mark.
  return std::all_of(page, page + kChangeCounterAt, zero) && (counter == 0 || counter == kFreedPageCounter) &&
         std::all_of(page + kChangeCounterAt + 4, page + pageSize, zero);
}

}  // namespace

MappedFile::MappedFile(const std::string& path, std::string password) : password_(std::move(password)) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw MapError("cannot open " + path);
  file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // The journal goes first, since its images can replace the header bytes read below and its
  // recorded size sets the file's length.
  ApplyJournal(path + ".ldbjournal");
  // The size test stands before the comparison and the fixed offsets below, all of which lie under
  // 380.
  if (file_.size() < kPagesStart || std::memcmp(file_.data(), "VOV0OVOZOZOVADOV", 16) != 0)
    throw MapError(path + " is not a database file (no signature at 0)");
  pageSize_ = Load<std::uint16_t>(&file_[26]);
  pageCount_ = Load<std::int32_t>(&file_[30]);
  encrypted_ = file_[43] == 255;
  pageCheckBound_ = file_[44] == 1;
  // A page must leave at least 16 bytes of data after its header. The product is taken in 64 bits
  // so that it cannot overflow; 10 pages of 4096 bytes need 41340 bytes in all, and bytes beyond
  // that are accepted.
  if (pageSize_ < 56 || pageCount_ < 0 ||
      kPagesStart + static_cast<std::int64_t>(pageCount_) * pageSize_ > static_cast<std::int64_t>(file_.size()))
    throw MapError(path + ": page size or page count out of range");
  // Only a missing password is caught here. A wrong one shows up later, when Page checks the first
  // encrypted page it decrypts.
  if (encrypted_ && password_.empty()) throw MapError(path + " is encrypted: give its password");
}

// Changes only the copy in memory, never the files on disk. A journal that is absent, shorter than
// its header or has a bad header checksum leaves that copy as it was read.
void MappedFile::ApplyJournal(const std::string& journalPath) {
  std::ifstream in(journalPath, std::ios::binary);
  if (!in) return;
  const Bytes journal((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  constexpr std::size_t kHeader = 24;
  constexpr std::size_t kRecordHeader = 16;
  constexpr std::int32_t kLargestBlock = 65536;
  if (journal.size() < kHeader) return;
  // LDBJRNL2 carries the batch's salt, which every record's checksum starts from; the earlier
  // LDBJRNL1 has none, and its records' checksums start from 0.
  std::uint32_t salt = 0;
  if (std::memcmp(journal.data(), "LDBJRNL2", 8) == 0) {
    salt = Load<std::uint32_t>(&journal[16]);
    // The header checksum covers the salt as well, being taken over the first 20 bytes; in the
    // older form it covers 16.
    if (Load<std::uint32_t>(&journal[20]) != RegisterCrc(0, journal.data(), 20)) return;
  } else if (std::memcmp(journal.data(), "LDBJRNL1", 8) != 0 ||
             Load<std::uint32_t>(&journal[16]) != RegisterCrc(0, journal.data(), 16)) {
    return;  // a zeroed or torn header: the batch never wrote the database
  }
  // The length the database is given at the end, and the limit for every image's place.
  const auto databaseSize = Load<std::int64_t>(&journal[8]);
  for (std::size_t at = kHeader; at + kRecordHeader <= journal.size();) {
    const auto offset = Load<std::int64_t>(&journal[at]);
    const auto length = Load<std::int32_t>(&journal[at + 8]);
    // A record is a 16-byte header (offset, length, checksum) and its image. These tests must come
    // before the checksum, which reads length bytes from the journal.
    if (offset < 0 || length <= 0 || length > kLargestBlock || offset + length > databaseSize ||
        at + kRecordHeader + static_cast<std::size_t>(length) > journal.size())
      break;
    const std::uint8_t* image = &journal[at + kRecordHeader];
    // The second call carries on from the first, so one checksum covers the offset, the length and
    // the image, starting from the salt.
    const std::uint32_t crc = RegisterCrc(RegisterCrc(salt, &journal[at], 12), image, static_cast<std::size_t>(length));
    // The first record that fails ends the replay, because the place of the next one depends on
    // this one's length. Images already copied stay.
    if (crc != Load<std::uint32_t>(&journal[at + 12])) break;
    // An image may lie beyond the present end of the file, so the copy grows first; a gap is
    // filled with zeros.
    if (file_.size() < static_cast<std::size_t>(offset + length)) file_.resize(static_cast<std::size_t>(offset + length));
    std::copy_n(image, length, file_.begin() + offset);
    ++journalImages_;
    at += kRecordHeader + static_cast<std::size_t>(length);
  }
  // Cuts off what lies beyond the recorded size, or grows the file to it. This happens even when
  // no record was usable.
  file_.resize(static_cast<std::size_t>(databaseSize));
}

// Returns the view by value with its own copy of the data area, so decryption leaves file_
// untouched and a view can outlive later calls.
PageView MappedFile::Page(std::int32_t pageNo) const {
  if (pageNo < 0 || pageNo >= pageCount_) throw MapError("page " + std::to_string(pageNo) + " is past the file");
  const std::uint8_t* page = file_.data() + kPagesStart + static_cast<std::int64_t>(pageNo) * pageSize_;
  if (std::memcmp(page, "LDBP", 4) != 0 && !NeverWritten(page, pageSize_))
    throw MapError("page " + std::to_string(pageNo) + " has no page signature");
  PageView view;
  view.PageNo = pageNo;
  // The page header is stored in the clear, so kind and links can be read before it is known
  // whether the data needs decrypting.
  view.Kind = Load<std::uint16_t>(page + 8);
  view.NextPage = Load<std::int32_t>(page + 10);
  view.OwningTable = Load<std::int32_t>(page + 22);
  view.Data.assign(page + kPageHeaderSize, page + pageSize_);
  const bool plainKind = view.Kind == 0 || view.Kind == kEamPage || view.Kind == kPfsPage ||
                         view.Kind == kSessionsPage || view.Kind == kTableLocksPage;
  if (!encrypted_ || plainKind) return view;
  view.WasEncrypted = true;
  const std::string where = "page " + std::to_string(pageNo);
  // Header byte 20 names the cipher, so it is chosen page by page. The data is decrypted in place
  // in the view.
  if (!DecryptRegion(page[20], password_, view.Data.data(), static_cast<std::int32_t>(view.Data.size())))
    throw MapError(where + ": cipher " + std::to_string(page[20]) + " is not read by this tool");
  std::uint32_t seed = 0;
  // With bound checks the checksum starts from one over the page header and the page number, so
  // the same data stored as another page gets another check. The seed stays 0 in files without the
  // flag.
  if (pageCheckBound_) {
    std::uint8_t covered[kPageHeaderSize + 4];
    std::memcpy(covered, page, kPageHeaderSize);
    // Both fields count as zero: a new counter value must not upset the check, and the check
    // cannot cover itself.
    std::memset(covered + 4, 0, 4);   // the change counter
    std::memset(covered + 14, 0, 4);  // the check itself
    std::memcpy(covered + kPageHeaderSize, &pageNo, 4);
    seed = RegisterCrc(0, covered, sizeof covered);
  }
  // The check is over the plain data, so it can be made only after decryption, and it is what
  // reveals a wrong password.
  if (RegisterCrc(seed, view.Data.data(), view.Data.size()) != Load<std::uint32_t>(page + 14))
    throw MapError(where + ": the decrypted data fails the page's check (wrong password?)");
  return view;
}

// Joins the data of a page chain and unpacks it. The first page opens with a 10-byte header: its
// own size, the stored size, the plain size and the compression. With 4096-byte pages, 5000 stored
// bytes come as 4046 from the first page and 954 from the second.
Bytes MappedFile::InternalFile(std::int32_t startPage) const {
  const std::string what = "internal file at page " + std::to_string(startPage);
  PageView page = Page(startPage);
  if (page.Data[0] != kInternalHeaderSize) throw MapError(what + ": header size is not 10");
  const auto storedSize = Load<std::int32_t>(&page.Data[1]);
  const auto plainSize = Load<std::int32_t>(&page.Data[5]);
  const std::uint8_t compression = page.Data[9];
  if (storedSize < 0) throw MapError(what + ": negative size");
  Bytes stored;
  // Remembers the pages visited, so that a chain leading back into itself throws instead of
  // looping.
  std::set<std::int32_t> seen{startPage};
  std::size_t from = kInternalHeaderSize;
  while (true) {
    const std::size_t take = std::min(page.Data.size() - from, static_cast<std::size_t>(storedSize) - stored.size());
    stored.insert(stored.end(), page.Data.begin() + static_cast<std::ptrdiff_t>(from),
                  page.Data.begin() + static_cast<std::ptrdiff_t>(from + take));
    // Tested before the link is followed, so the last page's NextPage does not matter and a stored
    // size of 0 ends on the first page.
    if (stored.size() == static_cast<std::size_t>(storedSize)) break;
    if (page.NextPage < 0 || !seen.insert(page.NextPage).second) throw MapError(what + ": chain ends early");
    page = Page(page.NextPage);
    // Only the first page has the internal header; the later ones give their data from byte 0.
    from = 0;
  }
  return Uncompress(compression, stored, plainSize, what);
}

std::vector<TableShape> MappedFile::Tables() const {
  const Bytes directory = InternalFile(2);
  std::int32_t tableListStart = -1;
  // Directory entries are 5 bytes, a kind and an int32 start page. If the table list were named
  // twice, the last entry would win.
  for (std::size_t at = 0; at + 5 <= directory.size(); at += 5)
    if (directory[at] == kDirectoryTableList) tableListStart = Load<std::int32_t>(&directory[at + 1]);
  if (tableListStart < 0) throw MapError("the system directory names no table list");
  const Bytes list = InternalFile(tableListStart);
  std::vector<TableShape> tables;
  // An entry is a length byte, the name, and four int32 values from byte 256 on. A tail shorter
  // than 272 bytes is ignored.
  for (std::size_t at = 0; at + kTableListEntrySize <= list.size(); at += kTableListEntrySize) {
    TableShape table;
    table.Name.assign(reinterpret_cast<const char*>(&list[at + 1]), list[at]);
    // A 255-character name fills bytes 1 to 255, so its last character sits where the mark would
    // be. The length test keeps that character from being taken for the mark.
    table.Scratch = list[at] < kScratchMarkAt && list[at + kScratchMarkAt] == kScratchMark;
    table.Id = Load<std::int32_t>(&list[at + 256]);
    table.MetadataStart = Load<std::int32_t>(&list[at + 260]);
    table.CountersStart = Load<std::int32_t>(&list[at + 264]);
    table.LocksStart = Load<std::int32_t>(&list[at + 268]);
    tables.push_back(ReadMetadata(std::move(table)));
  }
  return tables;
}

// Takes a shape that already has its name and start pages and fills in the rest. The metadata is a
// plain sequence without offsets, so values nobody keeps must still be taken, in exactly this
// order.
TableShape MappedFile::ReadMetadata(TableShape table) const {
  const Bytes metadata = InternalFile(table.MetadataStart);
  ByteReader in(metadata, "metadata of " + table.Name);
  const auto fieldCount = in.Take<std::int32_t>("field count");
  // A record opens with a null bitmap of one bit per field, rounded up to bytes; with 10 fields
  // the first field starts at offset 2.
  std::int32_t offset = (fieldCount + 7) / 8;
  for (std::int32_t i = 0; i < fieldCount; ++i) {
    FieldShape field;
    field.Name = in.ShortString("field name");
    in.Take<std::int32_t>("field id");
    field.BaseType = in.Take<std::uint8_t>("base type");
    in.Take<std::uint8_t>("advanced type");
    field.Size = in.Take<std::int32_t>("field size");
    // Only the three BLOB types have these extra settings in the metadata; taking them for another
    // type would put the cursor out of step.
    if (field.BaseType >= 18 && field.BaseType <= 20) {
      field.BlobCompression = in.Take<std::uint8_t>("BLOB compression");
      in.Take<std::uint8_t>("BLOB compression mode");
      in.Take<std::int32_t>("BLOB block size");
    }
    for (const char* counter : {"increment", "initial value", "minimum", "maximum"}) in.Take<std::int64_t>(counter);
    in.Take<std::uint8_t>("cycled");
    in.SkipValue("default value");
    field.StoredOffset = offset;
    field.StoredSize = StoredFieldSize(field.BaseType, field.Size);
    // For INTEGER, CHAR of size 10 and DATE the bitmap takes 1 byte, the offsets are 1, 5 and 16,
    // and the record is 20 bytes long.
    offset += field.StoredSize;
    table.Fields.push_back(std::move(field));
  }
  table.StoredRecordSize = offset;
  const auto indexCount = in.Take<std::int32_t>("index count");
  for (std::int32_t i = 0; i < indexCount; ++i) {
    IndexShape index;
    index.Name = in.ShortString("index name");
    in.Take<std::int32_t>("index id");
    index.Kind = in.Take<std::uint8_t>("index kind");
    index.Unique = in.Take<std::uint8_t>("unique") != 0;
    index.Primary = in.Take<std::uint8_t>("primary") != 0;
    const auto columns = in.Take<std::int32_t>("column count");
    index.RootPage = in.Take<std::int32_t>("root page");
    // The root page comes before the column list, and each column has three settings behind its
    // name that are read only to get past them.
    for (std::int32_t c = 0; c < columns; ++c) {
      index.Columns.push_back(in.ShortString("column name"));
      in.Take<std::uint8_t>("descending");
      in.Take<std::uint8_t>("case insensitive");
      in.Take<std::int32_t>("kept size");
    }
    table.Indexes.push_back(std::move(index));
  }
  table.ConstraintCount = in.Take<std::int32_t>("constraint count");
  for (std::int32_t i = 0; i < table.ConstraintCount; ++i) {
    const auto kind = in.Take<std::uint8_t>("constraint kind");
    in.ShortString("constraint name");
    in.Take<std::int32_t>("constraint id");
    for (int ref = 0; ref < 3; ++ref) in.Take<std::int32_t>("reference id");
    // The kind decides two things: how wide the sizes of the reference names are (int32 for kinds
    // 0 and 2, one byte otherwise), and whether a column list follows.
    const bool keyConstraint = kind == 0 || kind == 2;
    for (int ref = 0; ref < 3; ++ref)
      keyConstraint ? in.SizedShortString<std::int32_t>("reference name")
                    : in.SizedShortString<std::uint8_t>("reference name");
    // Kind 4 ends with two stored values, kinds 0 and 2 with their columns, kind 3 with nothing.
    // Any other kind stops the reading, since the length of its tail is not known.
    if (kind == 4) {
      in.SkipValue("check minimum");
      in.SkipValue("check maximum");
    } else if (keyConstraint) {
      const auto columns = in.Take<std::int32_t>("constraint column count");
      for (std::int32_t c = 0; c < columns; ++c) {
        in.Take<std::int32_t>("column field id");
        in.SizedShortString<std::int32_t>("column name");
      }
    } else if (kind != 3) {
      throw MapError("metadata of " + table.Name + ": unknown constraint kind " + std::to_string(kind));
    }
  }
  table.RecordPagesRoot = in.Take<std::int32_t>("record-page index root");
  table.BlobPagesRoot = in.Take<std::int32_t>("BLOB-page index root");
  // The layout byte is optional: metadata that ends after the two roots means records of fixed
  // size.
  if (!in.AtEnd()) {
    const auto layout = in.Take<std::uint8_t>("record layout");
    if (layout > 1) throw MapError("metadata of " + table.Name + ": unknown record layout " + std::to_string(layout));
    table.RecordsAtLength = layout == 1;
  }

  const Bytes counters = InternalFile(table.CountersStart);
  ByteReader count(counters, "counters of " + table.Name);
  // The record count lies behind one int64 per field, so a different field count would move it.
  // With 3 fields it stands at byte 32: 4 + 24 + 4.
  if (count.Take<std::int32_t>("field count") != fieldCount) throw MapError("counters of " + table.Name + ": field count");
  for (std::int32_t i = 0; i < fieldCount; ++i) count.Take<std::int64_t>("autoincrement value");
  count.Take<std::int32_t>("change counter");
  table.RecordCount = count.Take<std::int32_t>("record count");
  return table;
}

// One loop does two walks: down through the first child of each inner page to the leftmost leaf,
// then along the right-hand links until -1.
std::vector<TreeEntry> MappedFile::LeafEntries(std::int32_t root, std::int32_t pointerSize) const {
  std::vector<TreeEntry> entries;
  // A negative root means that the tree has no pages, which gives an empty result and no error.
  if (root < 0) return entries;
  std::set<std::int32_t> seen;
  std::int32_t pageNo = root;
  bool descending = true;
  while (pageNo != -1) {
    const std::string where = "B-tree page " + std::to_string(pageNo);
    // The set covers the way down as well as the leaves, so a wrong link in either ends in an
    // error and not in an endless loop.
    if (!seen.insert(pageNo).second) throw MapError(where + " is met twice");
    const PageView page = Page(pageNo);
    if (page.Kind != kIndexPage) throw MapError(where + " is of kind " + std::to_string(page.Kind));
    const std::uint8_t* data = page.Data.data();
    const bool leaf = data[1] != 0;
    const std::int32_t keySize = Load<std::uint16_t>(data + 12);
    const std::int32_t count = Load<std::uint16_t>(data + 14);
    // The entries start after the 18-byte tree header and a further stretch whose length the page
    // itself gives.
    const std::int32_t first = kTreeHeaderSize + Load<std::uint16_t>(data + 16);
    // An inner entry points to a child with 4 bytes, a leaf entry uses the caller's size, and 6
    // more bytes follow when byte 11 is set. A leaf with 4-byte keys and 2-byte pointers thus has
    // entries of 6 or 12 bytes.
    const std::int32_t pointer = (leaf ? pointerSize : 4) + (data[11] != 0 ? 6 : 0);
    const std::int32_t entrySize = keySize + pointer;
    if (first + static_cast<std::int64_t>(count) * entrySize > static_cast<std::int64_t>(page.Data.size()))
      throw MapError(where + ": entries run past the page");
    if (descending && !leaf) {
      // The way down reads the first entry's child, so there has to be one. A leaf without entries
      // is accepted.
      if (count == 0) throw MapError(where + ": an inner page without entries");
      // The child's page number stands right behind the first key.
      pageNo = Load<std::int32_t>(data + first + keySize);
      continue;
    }
    // From the first leaf on, the walk only goes sideways, and an inner page met there is an
    // error.
    descending = false;
    if (!leaf) throw MapError(where + ": an inner page among the leaves");
    for (std::int32_t i = 0; i < count; ++i) {
      const std::uint8_t* entry = data + first + i * entrySize;
      // The 6 extra bytes are stepped over with the entry but not handed to the caller.
      entries.push_back({Bytes(entry, entry + keySize), Bytes(entry + keySize, entry + keySize + pointerSize)});
    }
    pageNo = Load<std::int32_t>(data + 6);
  }
  return entries;
}

// In this tree the key holds the record page's number and the pointer the number of records on it.
// Rows come in the order of the tree's leaves, and within a page by slot.
std::vector<std::vector<std::string>> MappedFile::Rows(const TableShape& table) const {
  std::vector<std::vector<std::string>> rows;
  for (const TreeEntry& entry : LeafEntries(table.RecordPagesRoot, kPageCounterSize)) {
    const auto pageNo = Load<std::int32_t>(entry.Key.data());
    const auto listed = Load<std::uint16_t>(entry.Pointer.data());
    const PageView page = Page(pageNo);
    // Both calls return records in the fixed form, so the null bits and field offsets below apply
    // to either layout.
    const std::vector<Bytes> records = table.RecordsAtLength ? RecordsAtLength(table, page) : FixedRecords(table, page);
    for (const Bytes& record : records) {
      std::vector<std::string>& row = rows.emplace_back();
      for (std::size_t fieldNo = 0; fieldNo < table.Fields.size(); ++fieldNo) {
        // A set bit means null. Field 10 is bit 2 of byte 1.
        const bool isNull = (record[fieldNo / 8] & (1u << (fieldNo % 8))) != 0;
        row.push_back(isNull ? "null" : FieldText(table, table.Fields[fieldNo], record.data()));
      }
    }
    // For records at their length the count includes forwarded records at their home page and
    // leaves out moved ones where they lie, so it can be compared with the index entry in both
    // layouts.
    if (records.size() != listed)
      throw MapError("record page " + std::to_string(pageNo) + " holds " + std::to_string(records.size()) +
                     " records, its index entry says " + std::to_string(listed));
  }
  return rows;
}

std::vector<Bytes> MappedFile::FixedRecords(const TableShape& table, const PageView& page) const {
  const std::int32_t dataSize = pageSize_ - kPageHeaderSize;
  const std::int32_t s = table.StoredRecordSize;
  // Each slot costs its record and one bitmap bit, and one byte is set aside for rounding the
  // bitmap up. With 4096-byte pages and 20-byte records that is 4055 * 8 / 161 = 201 slots, a
  // 26-byte bitmap and 4046 of the 4056 bytes used.
  const std::int32_t slots = (dataSize - 1) * 8 / (s * 8 + 1);
  const std::int32_t bitmapSize = (slots + 7) / 8;
  std::vector<Bytes> records;
  for (std::int32_t slot = 0; slot < slots; ++slot) {
    // Here a set bit means that the slot is in use. Free slots are skipped, and their bytes are
    // not looked at.
    if ((page.Data[static_cast<std::size_t>(slot / 8)] & (1u << (slot % 8))) == 0) continue;
    const std::uint8_t* record = page.Data.data() + bitmapSize + slot * s;
    records.emplace_back(record, record + s);
  }
  return records;
}

// Returns a pointer into the page's own data, so the view must stay alive while it is used. For a
// free entry kind is -1 and the pointer is only the start of the data area, so callers must look
// at kind first.
const std::uint8_t* MappedFile::LengthEntry(const PageView& page, std::int32_t slot, std::int32_t& kind,
                                            std::int32_t& length) const {
  const std::string where = "record page " + std::to_string(page.PageNo) + " slot " + std::to_string(slot);
  const auto entries = Load<std::uint16_t>(page.Data.data());
  if (slot >= entries) throw MapError(where + ": no such entry");
  const auto offset = Load<std::uint16_t>(page.Data.data() + kLengthPageHeader + slot * kLengthEntrySize);
  const auto word = Load<std::uint16_t>(page.Data.data() + kLengthPageHeader + slot * kLengthEntrySize + 2);
  // Offset 0 marks a free entry, as the page's own header lies there. Otherwise a word of 0x4006
  // gives kind 1, a forward, with length 6.
  kind = offset == 0 ? -1 : word >> 14;
  length = word & 0x3FFF;
  if (offset != 0 && offset + length > static_cast<std::int64_t>(page.Data.size()))
    throw MapError(where + ": its bytes run past the page");
  return page.Data.data() + offset;
}

std::vector<Bytes> MappedFile::RecordsAtLength(const TableShape& table, const PageView& page) const {
  const std::string what = "record page " + std::to_string(page.PageNo) + " of " + table.Name;
  const auto entries = Load<std::uint16_t>(page.Data.data());
  std::vector<Bytes> records;
  for (std::int32_t slot = 0; slot < entries; ++slot) {
    std::int32_t kind = 0;
    std::int32_t length = 0;
    const std::uint8_t* bytes = LengthEntry(page, slot, kind, length);
    if (kind == -1 || kind == 2) continue;  // free, or a moved record counted at its home
    // Declared outside the branch because bytes may point into this page until the record has been
    // copied.
    PageView moved;
    if (kind == 1) {
      // A forward: int32 page, uint16 slot of the moved record.
      moved = Page(Load<std::int32_t>(bytes));
      // Kind and length now describe the moved record. Only kind 2 is accepted there, so a forward
      // cannot lead to another forward.
      bytes = LengthEntry(moved, Load<std::uint16_t>(bytes + 4), kind, length);
      if (kind != 2)
        throw MapError(what + ": the forward of slot " + std::to_string(slot) + " leads to no moved record");
    } else if (kind != 0) {
      throw MapError(what + ": slot " + std::to_string(slot) + " is of kind " + std::to_string(kind));
    }
    // Back to the fixed form: a null field has no bytes, a text its characters up to and with
    // the ending zero.
    Bytes& record = records.emplace_back(static_cast<std::size_t>(table.StoredRecordSize), 0);
    // Fields are packed one after another behind the bitmap, so each one's place depends on the
    // sizes of those before it.
    std::int32_t at = static_cast<std::int32_t>(table.Fields.size() + 7) / 8;
    if (length < at) throw MapError(what + ": slot " + std::to_string(slot) + " is shorter than its null bitmap");
    std::memcpy(record.data(), bytes, static_cast<std::size_t>(at));
    for (std::size_t fieldNo = 0; fieldNo < table.Fields.size(); ++fieldNo) {
      // The record was made of zeros, so a null field keeps zeros at its fixed offset and takes
      // nothing from the packed bytes.
      if ((bytes[fieldNo / 8] & (1u << (fieldNo % 8))) != 0) continue;
      const FieldShape& field = table.Fields[fieldNo];
      std::int32_t size = field.StoredSize;
      if (field.BaseType >= 1 && field.BaseType <= 4) {
        const std::int32_t unit = field.BaseType == 2 || field.BaseType == 4 ? 2 : 1;
        // Finds the terminator to learn how long the text is; "AB" in a CHAR of size 10 takes 3
        // bytes instead of 11. If none is found the full stored size stands, and the test below
        // checks it against the length.
        for (std::int32_t i = 0; i + unit <= std::min(size, length - at); i += unit)
          if (bytes[at + i] == 0 && bytes[at + i + unit - 1] == 0) {
            size = i + unit;
            break;
          }
      }
      if (at + size > length)
        throw MapError(what + ": slot " + std::to_string(slot) + " ends inside field " + field.Name);
      std::memcpy(record.data() + field.StoredOffset, bytes + at, static_cast<std::size_t>(size));
      at += size;
    }
    // The fields must use up the record exactly; bytes left over mean that it does not fit the
    // table's field list.
    if (at != length) throw MapError(what + ": slot " + std::to_string(slot) + " has bytes past its last field");
  }
  return records;
}

std::string MappedFile::FieldText(const TableShape& table, const FieldShape& field, const std::uint8_t* record) const {
  const std::uint8_t* at = record + field.StoredOffset;
  // A BLOB field's record bytes are only a 6-byte reference, so the value has to be fetched from
  // its pages first.
  if (field.BaseType >= 18 && field.BaseType <= 20) return BlobText(field.BaseType, BlobValue(table, field, at));
  return StoredValueText(field.BaseType, at, field.StoredSize);
}

// Follows a reference, an int32 page and a uint16 entry number, in two stages. First the stored
// bytes are gathered into container, from an entry on a shared page or from a list of data pages;
// then, if the field is compressed, they are unpacked block by block.
Bytes MappedFile::BlobValue(const TableShape& table, const FieldShape& field, const std::uint8_t* reference) const {
  const auto firstPage = Load<std::int32_t>(reference);
  const auto entryId = Load<std::uint16_t>(reference + 4);
  const std::string what = table.Name + "." + field.Name + " at page " + std::to_string(firstPage);
  std::int32_t blockCount = 0;
  std::int64_t plainSize = 0;
  Bytes container;
  PageView page = Page(firstPage);
  if (entryId != kMultiPageEntry) {
    const std::int32_t entries = Load<std::uint16_t>(page.Data.data());
    // Entries lie back to back after the uint16 count and can be found only by walking them: one
    // with 100 stored bytes at position 2 puts the next at 124.
    std::size_t at = 2;
    for (std::int32_t i = 0; i < entries; ++i) {
      if (at + kBlobEntryHeaderSize > page.Data.size()) break;
      const auto stored = Load<std::int64_t>(&page.Data[at + 6]);
      // The stored size is checked before it is used to copy the value or to step to the next
      // entry.
      if (stored < 0 || at + kBlobEntryHeaderSize + static_cast<std::size_t>(stored) > page.Data.size()) break;
      if (Load<std::uint16_t>(&page.Data[at]) == entryId) {
        blockCount = Load<std::int32_t>(&page.Data[at + 2]);
        plainSize = Load<std::int64_t>(&page.Data[at + 14]);
        const auto begin = page.Data.begin() + static_cast<std::ptrdiff_t>(at + kBlobEntryHeaderSize);
        container.assign(begin, begin + stored);
        break;
      }
      at += kBlobEntryHeaderSize + static_cast<std::size_t>(stored);
    }
    if (container.empty() && plainSize == 0 && blockCount == 0)
      throw MapError(what + ": no entry " + std::to_string(entryId));
  } else {
    blockCount = Load<std::int32_t>(&page.Data[2]);
    const auto stored = Load<std::int64_t>(&page.Data[6]);
    plainSize = Load<std::int64_t>(&page.Data[14]);
    std::int32_t listPage = Load<std::int32_t>(&page.Data[22]);
    // The page list can begin in the middle of a page; on the pages that follow it starts at byte
    // 0.
    std::size_t listOffset = Load<std::uint16_t>(&page.Data[26]);
    const auto dataPages = Load<std::int32_t>(&page.Data[28]);
    std::vector<std::int32_t> pages;
    std::set<std::int32_t> seen;
    while (static_cast<std::int32_t>(pages.size()) < dataPages) {
      if (listPage < 0 || !seen.insert(listPage).second) throw MapError(what + ": the page list ends early");
      const PageView list = Page(listPage);
      // Stops at the wanted count or at the last whole page number on this page, and the outer
      // loop then goes on to the next list page.
      for (; static_cast<std::int32_t>(pages.size()) < dataPages && listOffset + 4 <= list.Data.size(); listOffset += 4)
        pages.push_back(Load<std::int32_t>(&list.Data[listOffset]));
      listPage = list.NextPage;
      listOffset = 0;
    }
    std::size_t from = kMultiPageDataOffset;
    for (const std::int32_t dataPage : pages) {
      const PageView data = dataPage == firstPage ? page : Page(dataPage);
      // Takes what the page has or what the value still lacks, whichever is less, so unused bytes
      // at the end of the last page stay out.
      const std::size_t take = std::min(data.Data.size() - from, static_cast<std::size_t>(stored) - container.size());
      container.insert(container.end(), data.Data.begin() + static_cast<std::ptrdiff_t>(from),
                       data.Data.begin() + static_cast<std::ptrdiff_t>(from + take));
      from = 0;
    }
    if (container.size() != static_cast<std::size_t>(stored)) throw MapError(what + ": data pages hold too little");
  }
  // An uncompressed value is the container as it stands, with no block headers to walk.
  if (field.BlobCompression == 0) return container;
  Bytes plain;
  std::size_t at = 0;
  for (std::int32_t block = 0; block < blockCount; ++block) {
    if (at + kBlockHeaderSize > container.size()) throw MapError(what + ": block header past the value");
    const auto compressed = Load<std::int32_t>(&container[at]);
    const auto blockSize = Load<std::int32_t>(&container[at + 4]);
    const auto crc = Load<std::uint32_t>(&container[at + 8]);
    if (compressed <= 0 || at + kBlockHeaderSize + static_cast<std::size_t>(compressed) > container.size())
      throw MapError(what + ": block past the value");
    const auto begin = container.begin() + static_cast<std::ptrdiff_t>(at + kBlockHeaderSize);
    const Bytes part = Uncompress(field.BlobCompression, Bytes(begin, begin + compressed), blockSize, what);
    // The checksum is over the unpacked bytes, so it can be tested only after decompression.
    if (RegisterCrc(0, part.data(), part.size()) != crc) throw MapError(what + ": a block fails its check");
    plain.insert(plain.end(), part.begin(), part.end());
    // The next block is found by the step in this block's header, counted from the start of that
    // header, and not from the compressed size.
    at += static_cast<std::size_t>(Load<std::int64_t>(&container[at + 12]));
  }
  if (static_cast<std::int64_t>(plain.size()) != plainSize) throw MapError(what + ": blocks do not add up to its size");
  return plain;
}

}  // namespace ldb::file_dump
