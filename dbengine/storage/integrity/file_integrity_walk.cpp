/*
 * Walks a database file from its system directory down to the last map page and gathers what does
 * not fit together. WalkFileIntegrity opens the file read-only and runs one FileIntegrityWalk,
 * which follows the table list to the tables' definitions, records, BLOBs and indexes. Pages
 * reached on the way are claimed in holders_ under the name of the structure that led there, so a
 * second claim shows a cycle or a shared page. Records are gathered first because BLOB references
 * and index keys are checked against them. The free-space maps come last, since they are compared
 * with the finished holders_. Damage becomes a finding rather than an exception: the walk drops
 * what hangs on the damaged part and goes on with the rest.
 */
#include "dbengine/storage/integrity/file_integrity_walk.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "dbengine/storage/definitions/constraint_defs.h"
#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/index_defs.h"
#include "dbengine/storage/btree/btree_page.h"
#include "dbengine/storage/btree/btree_record_index.h"
#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/disk/disk_blob_manager.h"
#include "dbengine/storage/disk/small_blob_page.h"
#include "dbengine/storage/disk/length_record_page.h"
#include "dbengine/storage/disk/record_at_length.h"
#include "dbengine/storage/disk/small_record_page.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/database_file_header.h"
#include "dbengine/storage/file/database_free_space_manager.h"
#include "dbengine/storage/file/disk_page_file.h"
#include "dbengine/storage/file/file_bytes.h"
#include "dbengine/storage/file/internal_file_header.h"
#include "dbengine/storage/file/page_header.h"
#include "dbengine/storage/file/rollback_journal.h"
#include "dbengine/storage/file/system_directory_entries.h"
#include "dbengine/storage/file/table_list.h"
#include "dbengine/storage/pages/page.h"
#include "dbengine/storage/streams/checked_stream_io.h"
#include "dbengine/storage/streams/compression_codecs.h"
#include "dbengine/storage/streams/memory_stream.h"
#include "dbengine/storage/values/data_types.h"
#include "dbengine/storage/values/value_compare.h"

namespace ldb {

namespace {

using WalkedBytes = std::vector<std::uint8_t>;

constexpr std::int32_t kSystemDirectoryPage = 2;
// The size of what a page-number index keeps beside a page number in its leaves: a 16-bit count of
// the page's records or of the bytes its BLOB entries use.
constexpr std::int32_t kPageCounterBytes = 2;
// What follows the entry header on the first page of a large BLOB: 4 bytes for the page where its
// page list starts, 2 for the offset there and 4 for the number of data pages.
constexpr std::int32_t kBlobLocatorSize = 10;
// Bounds the recursion of WalkTreePage. Claims already stop a cycle, but a damaged chain of inner
// pages with one entry each could otherwise nest as deep as the file has pages.
constexpr int kDeepestTree = 64;

// Orders by page, then slot. RecordID keys the maps and sets of the walk, so this also puts
// findings that come from iterating them in page order.
struct RecordIdOrder {
  bool operator()(const RecordID& a, const RecordID& b) const {
    return a.PageNo != b.PageNo ? a.PageNo < b.PageNo : a.RowNo < b.RowNo;
  }
};
using WalkedRecords = std::map<RecordID, WalkedBytes, RecordIdOrder>;

std::string PageText(std::int32_t pageNo) { return "page " + std::to_string(pageNo); }

// Pages of these kinds are read as they are stored even in an encrypted file. ReadInternalFile
// also exempts them from its check of the size before compression.
bool IsPlainKind(std::uint16_t kind) {
  const auto type = static_cast<PageType>(kind);
  return type == PageType::EAM || type == PageType::PFS || type == PageType::ActiveSessionList ||
         type == PageType::TableLocks;
}

// How the keys of one tree compare: -1, 0 or 1; 0 also where the stored bytes cannot tell.
using KeyOrder = std::function<int(const std::uint8_t*, const std::uint8_t*)>;

// What WalkTreePage has to know of a tree to check it: the sizes that give the place of an entry
// on a page, and the orders its keys must follow. The same walk serves the page-number indexes and
// the record indexes through it.
struct WalkedTree {
  std::string name;
  std::int32_t keySize = 0;  // 0: as each page says
  std::int32_t leafPointerSize = 0;
  KeyOrder order;
  std::int32_t narrowestLeafKeySize = 0;  // below keySize: leaves keep keys that narrow or wider
  // How a key compares with a separator after it (the next on an inner page, or the one of
  // the page after), where the tree lets that differ from `order`; empty: by `order`.
  KeyOrder orderBeforeSeparator = nullptr;
};

// The separators around a subtree: its keys are not below `lower` nor above `upper`; null
// where the tree's edge bounds it.
struct KeyBounds {
  // Both point at keys inside pages kept in treePages_, so they stay valid while the walk goes
  // deeper and adds pages to that map.
  const std::uint8_t* lower = nullptr;
  const std::uint8_t* upper = nullptr;
};

// One leaf entry, as pointers into a page kept in treePages_. The distance from key to pointer is
// the key size of the page the entry came from, which WalkIndex uses for narrow leaves.
struct TreeEntryBytes {
  const std::uint8_t* key;
  const std::uint8_t* pointer;
};

// The keys of a page-number index: page numbers, signed.
int ComparePageNumbers(const std::uint8_t* a, const std::uint8_t* b) {
  // The numbers are loaded before they are compared because their bytes are little-endian: as raw
  // bytes 256 (00 01 00 00) would sort before 1 (01 00 00 00).
  const auto first = LoadLE<std::int32_t>(a);
  const auto second = LoadLE<std::int32_t>(b);
  return first < second ? -1 : (second < first ? 1 : 0);
}

// The part of a record index key that one column takes, as the key descriptor lays it out.
struct KeyColumnShape {
  // The field's number among the table's fields, by which IsFieldNull is asked; storedOffset is
  // where its value starts in a stored record.
  std::int32_t fieldNo = 0;
  std::int32_t storedOffset = 0;
  std::uint8_t type = 0;
  bool descending = false;
  bool caseInsensitive = false;
  std::int32_t valueSize = 0;   // bytes of the value kept
  std::int32_t truncation = 0;  // zero bytes after a kept prefix
  bool mayCut = false;
};

// Builds the layout from the index's columns and the table's fields. A column whose field is
// missing gives an empty result, which the caller recognises by comparing its size with the number
// of columns.
std::vector<KeyColumnShape> KeyShapeOf(const TLDBIndexDef& index, const TLDBFieldDefs& fields) {
  std::vector<KeyColumnShape> shape;
  for (const TLDBIndexColumn& column : index.Columns) {
    const std::int32_t fieldNo = fields.IndexOf(column.FieldName);
    if (fieldNo < 0) return {};
    const TLDBFieldDef& field = fields.GetFieldDef(fieldNo);
    KeyColumnShape part;
    part.fieldNo = fieldNo;
    part.storedOffset = field.StoredOffset;
    part.type = field.BaseType;
    part.descending = column.Descending != 0;
    part.caseInsensitive = column.CaseInsensitive != 0;
    const std::int32_t dataSize = field.MemoryDataSize;
    const std::int32_t characterSize = IsWideStringBaseType(field.BaseType) ? 2 : 1;
    // A field larger than the indexed size keeps a prefix and two zero bytes. With a data size of
    // 41, one-byte characters and an indexed size of 20, the key keeps 20 bytes and mayCut is
    // true, as 40 > 20. With an indexed size of 40 it still gets the two zero bytes, but 40 > 40
    // fails: the text without its terminator fits, so it cannot be cut.
    if (column.MaxIndexedSize < dataSize) {
      part.valueSize = column.MaxIndexedSize;
      part.truncation = 2;
      part.mayCut = IsStringBaseType(field.BaseType) && dataSize - characterSize > column.MaxIndexedSize;
    } else {
      part.valueSize = dataSize;
    }
    shape.push_back(part);
  }
  return shape;
}

// A column takes a null flag of 1 byte, its value and its truncation bytes: a 4-byte number and a
// text kept to 20 bytes give (1 + 4) + (1 + 20 + 2) = 28.
std::int32_t KeySizeOf(const std::vector<KeyColumnShape>& shape) {
  std::int32_t size = 0;
  for (const KeyColumnShape& part : shape) size += 1 + part.valueSize + part.truncation;
  return size;
}

// Whether a kept text prefix holds the whole value (its terminator lies inside the prefix).
bool PrefixHoldsWholeValue(const KeyColumnShape& part, const std::uint8_t* value) {
  if (IsWideStringBaseType(part.type)) {
    // Steps by whole characters, since two zero bytes in a row may belong to neighbours: 41 00 00
    // 01 has zeros at bytes 1 and 2 but holds two characters and no terminator.
    for (std::int32_t i = 0; i + 1 < part.valueSize; i += 2)
      if (value[i] == 0 && value[i + 1] == 0) return true;
    return false;
  }
  return std::memchr(value, 0, static_cast<std::size_t>(part.valueSize)) != nullptr;
}

// What `b` is to the key `a` compared with it.
enum class ComparedWith {
  Key,
  // A separator after `a`: the tree places a key that does not sort below a separator's
  // prefix cut short by the first key of the separator's page, not by the prefix, so such a
  // separator bounds the keys and separators before it from above no further than where it is
  // cut. (A null sorts after every text in a descending column: a row whose text turns null
  // may then stay before a separator that holds its old text.)
  SeparatorAfter,
};

// Compares column by column until one decides. The result 0 means equal or not decidable from the
// key, so callers may take only a result above 0 as proof that two keys are out of order.
int CompareRecordKeys(const std::vector<KeyColumnShape>& shape, const std::uint8_t* a, const std::uint8_t* b,
                      ComparedWith compared = ComparedWith::Key) {
  for (const KeyColumnShape& part : shape) {
    // The byte before a value is its null flag, nonzero for null; the value itself starts at a +
    // 1.
    const bool aNull = a[0] != 0;
    const bool bNull = b[0] != 0;
    // Tells whether b is a text that goes on past what the key keeps. It needs a non-null b,
    // because the zeros stored for a null would otherwise pass for an empty text.
    const bool bCut = part.mayCut && !bNull && !PrefixHoldsWholeValue(part, b + 1);
    int order = 0;
    if (aNull || bNull) {
      // A null sorts before a value, and two nulls are equal, so the next column decides. The sign
      // is turned below for a descending column, which puts nulls last there.
      order = aNull == bNull ? 0 : (aNull ? -1 : 1);
    } else {
      // Two prefixes cut short order only by the whole values, which the key does not hold.
      if (bCut || (part.mayCut && !PrefixHoldsWholeValue(part, a + 1))) return 0;
      order = CompareValueBuffersSign(a + 1, b + 1, part.type, part.type, false, false, -1, part.caseInsensitive);
    }
    if (part.descending) order = -order;
    // When bCut is true here, a must be null, since two texts with one cut short have already
    // returned 0. The order is then above 0 only in a descending column, the case ComparedWith
    // describes.
    if (order > 0 && bCut && compared == ComparedWith::SeparatorAfter) return 0;
    if (order != 0) return order;
    // This step has to agree with KeySizeOf and with the way WalkIndex rebuilds a key, or the
    // columns after the first are read from the wrong bytes.
    const std::int32_t step = 1 + part.valueSize + part.truncation;
    a += step;
    b += step;
  }
  return 0;
}

// Serves for one Run: holders_ keeps its claims, so a second run on the same object would report
// its pages as held twice.
class FileIntegrityWalk {
public:
  explicit FileIntegrityWalk(TLDBDiskPageFile& file)
      : file_(file),
        pageCount_(file.GetDatabaseHeader().PageCount),
        pageSize_(file.GetDatabaseHeader().PageSize),
        dataSize_(file.PageDataSize()) {}

  // A part that cannot be read is reported and the rest still walked. Nothing below such a part
  // gets claimed, so the pages under it can also turn up in LostPages when the free-space map
  // marks them in use.
  FileIntegrityFindings Run() {
    const std::optional<WalkedBytes> directory =
        ReadInternalFile(kSystemDirectoryPage, PageType::FileSystemDirectory, "the system directory");
    if (directory) {
      const SystemDirectoryEntries entries = SystemDirectoryEntries::FromBytes(*directory);
      const std::int32_t sessions = entries.FindEntry(SystemFileKind::SessionsFile);
      if (sessions < 0) Found("the system directory names no sessions file");
      else ReadInternalFile(sessions, PageType::ActiveSessionList, "the sessions file");
      const std::int32_t tableList = entries.FindEntry(SystemFileKind::TableList);
      if (tableList < 0) {
        Found("the system directory names no table list");
      } else if (const auto list = ReadInternalFile(tableList, PageType::TableList, "the table list")) {
        const TLDBTableList tables = TLDBTableList::FromBytes(*list);
        for (const TableListEntry& table : tables.Entries()) WalkTable(table);
      }
    }
    // Has to stay last: a structure walked after it would have its pages listed as lost, because
    // nothing would hold them yet.
    WalkFreeSpace();
    return findings_;
  }

private:
  void Found(std::string finding) { findings_.Damage.push_back(std::move(finding)); }

  // The page with its data area as the engine reads it (decrypted); none, reported, when it
  // cannot be read or its kind is not `kind`.
  std::optional<WalkedBytes> ReadPage(std::int32_t pageNo, PageType kind, const std::string& holder) {
    WalkedBytes page(static_cast<std::size_t>(pageSize_));
    try {
      // Reads the page header alone first. The kind stored there decides how the rest is read, and
      // a page of the wrong kind is turned away before any attempt to decrypt it.
      file_.ReadPageBytes(page.data(), pageNo, static_cast<std::uint16_t>(kPageHeaderSize), 0);
      const auto stored = LoadLE<std::uint16_t>(page.data() + PageHeader::kPageTypeOffset);
      if (stored != static_cast<std::uint16_t>(kind)) {
        Found(PageText(pageNo) + ", held by " + holder + ", is of kind " + std::to_string(stored) + ", not " +
              std::to_string(static_cast<int>(kind)));
        return std::nullopt;
      }
      // Either branch reads the page again from its start into the same buffer, so the caller gets
      // header and data area together.
      if (IsPlainKind(stored) || !file_.GetDatabaseHeader().IsEncrypted())
        file_.ReadPageBytes(page.data(), pageNo, static_cast<std::uint16_t>(pageSize_), 0);
      else
        file_.ReadPage(pageNo, page.data());
    } catch (const ELDBException& error) {
      Found(PageText(pageNo) + ", held by " + holder + ", cannot be read: " + error.Message());
      return std::nullopt;
    }
    return page;
  }

  // Marks the page as the holder's; false, reported, when it is out of the file or already
  // another structure's (a cycle meets its own page again).
  bool Claim(std::int32_t pageNo, const std::string& holder) {
    // Page numbers run from 0 to pageCount_ - 1. The check also keeps holders_ within the range
    // that WalkFreeSpace later uses as indexes.
    if (pageNo < 0 || pageNo >= pageCount_) {
      Found(holder + " points at " + PageText(pageNo) + ", outside the file's " + std::to_string(pageCount_) +
            " pages");
      return false;
    }
    // emplace leaves an existing holder in place, so the first structure to reach a page keeps it,
    // and held->second is the name to report beside the new one.
    const auto [held, added] = holders_.emplace(pageNo, holder);
    if (!added) {
      Found(PageText(pageNo) + " is held twice: by " + held->second + " and by " + holder);
      return false;
    }
    return true;
  }

  // Claims before it reads. A page that turns out unreadable or of the wrong kind stays claimed,
  // so it is not listed as lost space as well.
  std::optional<WalkedBytes> ClaimPage(std::int32_t pageNo, PageType kind, const std::string& holder) {
    if (!Claim(pageNo, holder)) return std::nullopt;
    return ReadPage(pageNo, kind, holder);
  }

  // The contents of an internal file, its pages claimed for the holder.
  std::optional<WalkedBytes> ReadInternalFile(std::int32_t startPage, PageType kind, const std::string& holder) {
    auto page = ClaimPage(startPage, kind, holder);
    if (!page) return std::nullopt;
    // The file's own header sits on its first page, right after the page header. Its sizes are
    // tested before use because they steer the gathering loop below.
    const InternalFileHeader header = InternalFileHeader::FromBytes(page->data() + kPageHeaderSize);
    if (header.HeaderSize != InternalFileHeader::kSize || header.Size < 0) {
      Found(holder + " has a damaged header at " + PageText(startPage));
      return std::nullopt;
    }
    // A file read whole is read for the size it has before compression; one read and written
    // in place keeps 0 there.
    if (header.Compression == 0 && !IsPlainKind(static_cast<std::uint16_t>(kind)) &&
        header.UncompressedSize != header.Size) {
      Found(holder + " gives " + std::to_string(header.UncompressedSize) + " bytes before compression for its " +
            std::to_string(header.Size) + " bytes, stored plain");
      return std::nullopt;
    }
    WalkedBytes stored;
    // Contents start after both headers on the first page; on the pages that follow they start
    // right after the page header, which is why from is reset in the loop.
    std::int32_t from = kPageHeaderSize + InternalFileHeader::kSize;
    std::int32_t pageNo = startPage;
    while (true) {
      // Takes what the page has room for or what is still missing, whichever is less. With 9000
      // bytes to gather and 4000 stored, a page with room for 4060 gives 4060 and the next one
      // 940. A file of 0 bytes takes nothing and ends on its first page.
      const auto take = std::min<std::int64_t>(pageSize_ - from, header.Size - static_cast<std::int64_t>(stored.size()));
      stored.insert(stored.end(), page->begin() + from, page->begin() + from + take);
      // Tested before the next link is followed, so a link on the page that completes the file is
      // not looked at.
      if (static_cast<std::int32_t>(stored.size()) == header.Size) break;
      const auto next = LoadLE<std::int32_t>(page->data() + PageHeader::kNextPageOffset);
      if (next == -1) {
        Found(holder + " ends at " + PageText(pageNo) + " before its " + std::to_string(header.Size) + " bytes");
        return std::nullopt;
      }
      // Claiming the next page also ends a chain that loops: the page met again is already held,
      // and the read stops with a finding.
      page = ClaimPage(next, kind, holder);
      if (!page) return std::nullopt;
      pageNo = next;
      from = kPageHeaderSize;
    }
    if (header.Compression == 0) return stored;
    WalkedBytes plain;
    // The sizes come from the file, so unpacking that succeeds but gives another number of bytes
    // counts as damage too.
    if (!DecompressBuffer(header.Compression, stored.data(), header.Size, header.UncompressedSize, plain) ||
        static_cast<std::int32_t>(plain.size()) != header.UncompressedSize) {
      Found(holder + " does not unpack to its " + std::to_string(header.UncompressedSize) + " bytes");
      return std::nullopt;
    }
    return plain;
  }

  // Every leaf entry of a tree, left to right; the tree's pages claimed for it.
  std::vector<TreeEntryBytes> WalkTree(std::int32_t root, const WalkedTree& tree) {
    // The entries point into treePages_, so they can be used for as long as this walk object
    // exists.
    std::vector<TreeEntryBytes> entries;
    std::vector<std::vector<std::int32_t>> levels;
    WalkTreePage(root, tree, 0, {}, entries, levels);
    // Links are checked once the whole tree is walked, because a page's right neighbour may lie
    // under another parent. A page that could not be read is missing from its level, so the links
    // of its neighbours are then reported as well.
    for (std::size_t level = 0; level < levels.size(); ++level) CheckLevelLinks(tree, levels[level]);
    return entries;
  }

  // Walks the page and what is under it, within the separators on the path to it.
  void WalkTreePage(std::int32_t pageNo, const WalkedTree& tree, std::size_t depth, const KeyBounds& bounds,
                    std::vector<TreeEntryBytes>& entries, std::vector<std::vector<std::int32_t>>& levels) {
    // The page at this depth is reported but not claimed, and nothing under it is walked.
    if (depth >= kDeepestTree) {
      Found(tree.name + " is deeper than " + std::to_string(kDeepestTree) + " levels at " + PageText(pageNo));
      return;
    }
    auto read = ClaimPage(pageNo, PageType::TableIndex, tree.name);
    if (!read) return;
    // The page moves into the map before pointers into it are taken. Entries and key bounds keep
    // such pointers, and a std::map does not move its nodes when others are added. Offsets on data
    // count from the end of the page header.
    const std::uint8_t* data = treePages_.insert_or_assign(pageNo, std::move(*read)).first->second.data() + kPageHeaderSize;
    if (levels.size() <= depth) levels.resize(depth + 1);
    levels[depth].push_back(pageNo);
    const std::string where = tree.name + " " + PageText(pageNo);
    // The tree header as read here and in CheckLevelLinks: byte 0 marks the root and byte 1 a
    // leaf, 2 and 6 hold the links left and right, 11 tells whether entries carry a further record
    // id, 12 is the key size, 14 the number of entries, and 16 how far after the header the first
    // entry starts.
    const bool leaf = data[1] != 0;
    if ((data[0] != 0) != (depth == 0)) Found(where + (depth == 0 ? " is the root but not marked so" : " is marked as a root"));
    const std::int32_t keySize = LoadLE<std::uint16_t>(data + 12);
    const std::int32_t count = LoadLE<std::uint16_t>(data + 14);
    const std::int32_t first = kBTreePageHeaderSize + LoadLE<std::uint16_t>(data + 16);
    // Only leaves may differ from the tree's key size, and only between the narrowest size and the
    // full one. With a full size of 53 and a narrowest of 20, a leaf with keys of 30 bytes passes,
    // while an inner page with such keys is reported.
    const bool narrowLeaf = leaf && tree.narrowestLeafKeySize != 0 && keySize >= tree.narrowestLeafKeySize &&
                            keySize <= tree.keySize;
    if (tree.keySize != 0 && keySize != tree.keySize && !narrowLeaf) {
      Found(where + " holds keys of " + std::to_string(keySize) + " bytes, its index's are " +
            std::to_string(tree.keySize));
      return;
    }
    // An inner entry is a key and a 4-byte child page number, a leaf entry a key and the tree's
    // own pointer. For the page-number indexes that makes 4 + 4 = 8 and 4 + 2 = 6 bytes, before
    // any record id.
    const std::int32_t entrySize = keySize + (leaf ? tree.leafPointerSize : 4) + (data[11] != 0 ? kStoredRecordIDSize : 0);
    // The product is taken in 64 bits: 65535 entries with keys of 65535 bytes would overflow 32.
    // Once this has passed, keyAt stays within the data area for every i below count.
    if (first + static_cast<std::int64_t>(count) * entrySize > dataSize_) {
      Found(where + ": its " + std::to_string(count) + " entries run past the page");
      return;
    }
    if (!leaf && count == 0) Found(where + " is an inner page without entries");
    const auto keyAt = [&](std::int32_t i) { return data + first + i * entrySize; };
    if (tree.order) {
      const KeyOrder& beforeSeparator = tree.orderBeforeSeparator ? tree.orderBeforeSeparator : tree.order;
      // On an inner page the second key of a pair is itself a separator after the first, so pairs
      // there follow the looser order; leaf keys must follow the strict one.
      const KeyOrder& entryOrder = leaf ? tree.order : beforeSeparator;
      // Entry i is compared with i - 1, so an inner page starts at 2 to leave its entry 0 out.
      for (std::int32_t i = leaf ? 1 : 2; i < count; ++i)
        if (entryOrder(keyAt(i - 1), keyAt(i)) > 0)
          Found(where + ": entries " + std::to_string(i - 1) + " and " + std::to_string(i) + " are out of order");
      // An inner page's entry 0 is never consulted: its key may be older than its subtree.
      const std::int32_t firstBounded = leaf ? 0 : 1;
      // The first key that counts is enough to test here, as the loop above has checked the order
      // of the others after it. An inner page with one entry has no such key and is not tested.
      if (bounds.lower != nullptr && count > firstBounded && tree.order(bounds.lower, keyAt(firstBounded)) > 0)
        Found(where + " holds keys below the separator that leads to it");
      // Keys equal to a separator may lie on either side of it; a key above the next one is
      // where no search for it looks.
      if (bounds.upper != nullptr && count > firstBounded && beforeSeparator(keyAt(count - 1), bounds.upper) > 0)
        Found(where + " holds keys above the separator of the page after it");
    }
    for (std::int32_t i = 0; i < count; ++i) {
      if (leaf) {
        entries.push_back({keyAt(i), keyAt(i) + keySize});
        continue;
      }
      // The child's page number follows the key directly. It is not checked here: the claim at the
      // start of the recursive call rejects one outside the file.
      const auto child = LoadLE<std::int32_t>(keyAt(i) + keySize);
      // Neighbouring separators bound a child, and the page's own bounds close the two ends. An
      // inner page within 10 and 90 with keys 5, 30 and 60 gives its children 10 to 30, 30 to 60
      // and 60 to 90; the 5 of entry 0 is not used.
      const KeyBounds childBounds{i == 0 ? bounds.lower : keyAt(i), i + 1 == count ? bounds.upper : keyAt(i + 1)};
      // Children are walked in entry order, which is what puts the leaf entries and the pages of a
      // level from left to right.
      WalkTreePage(child, tree, depth + 1, childBounds, entries, levels);
    }
  }

  // The pages of one level, in tree order, must link to each other and to nothing past the ends.
  void CheckLevelLinks(const WalkedTree& tree, const std::vector<std::int32_t>& level) {
    for (std::size_t i = 0; i < level.size(); ++i) {
      const std::uint8_t* data = PageData(level[i]);
      if (data == nullptr) continue;
      // For a level of pages 7, 9 and 12, page 9 must link to 7 and 12, page 7 to -1 on the left
      // and page 12 to -1 on the right.
      const std::int32_t expectedPrior = i == 0 ? -1 : level[i - 1];
      const std::int32_t expectedNext = i + 1 == level.size() ? -1 : level[i + 1];
      const auto prior = LoadLE<std::int32_t>(data + 2);
      const auto next = LoadLE<std::int32_t>(data + 6);
      if (prior != expectedPrior)
        Found(tree.name + " " + PageText(level[i]) + " links left to " + std::to_string(prior) + ", not " +
              std::to_string(expectedPrior));
      if (next != expectedNext)
        Found(tree.name + " " + PageText(level[i]) + " links right to " + std::to_string(next) + ", not " +
              std::to_string(expectedNext));
    }
  }

  // A reader takes a record page as the table's only when the page says so (files of the old
  // format keep no owner).
  void CheckRecordPageOwner(const WalkedBytes& page, std::int32_t pageNo, const std::string& table) {
    // Relies on tableId_, so WalkTable has to set it before the record pages are read.
    const auto owner = LoadLE<std::int32_t>(page.data() + kPageTableIDOffset);
    if (file_.GetDatabaseHeader().FormatVersion >= DatabaseFileHeader::kOldFormatBelow && owner != tableId_)
      Found("record " + PageText(pageNo) + " of " + table + " names table " + std::to_string(owner) +
            " as its owner, not " + std::to_string(tableId_));
  }

  const std::uint8_t* PageData(std::int32_t pageNo) const {
    const auto found = treePages_.find(pageNo);
    return found == treePages_.end() ? nullptr : found->second.data() + kPageHeaderSize;
  }

  void WalkTable(const TableListEntry& entry);
  // The records of the listed record pages into `records`, by the table's layout.
  void WalkFixedRecords(const std::string& table, const TLDBFieldDefs& fields, std::int32_t recordRoot,
                        WalkedRecords& records);
  void WalkRecordsAtLength(const std::string& table, const TLDBFieldDefs& fields, std::int32_t recordRoot,
                           WalkedRecords& records);
  // The entries of a page of records at their length, by slot; none, reported, when its
  // directory or an entry's bytes do not fit the page or entries' bytes overlap.
  std::optional<std::map<std::uint16_t, RecordEntry>> LengthEntries(const WalkedBytes& page, std::int32_t pageNo,
                                                                   const std::string& table);
  void WalkBlobs(const std::string& table, const TLDBFieldDefs& fields, std::int32_t blobRoot,
                 const WalkedRecords& records);
  // The value of a large BLOB as a reader gathers it; none, reported, when its pages are not
  // all its own and of its kind.
  std::optional<BlobValue> WalkLargeBlob(const std::string& holder, std::int32_t firstPage);
  void WalkIndex(const std::string& table, const TLDBIndexDef& index, const TLDBFieldDefs& fields,
                 const WalkedRecords& records);
  // The pages the free-space map covers, as a writer reads them: a growth counts pages whose
  // PFS and EAM pages only an allocation reaching them builds, and the pages from one the file
  // does not hold are free. Where a structure holds a page past it, that map page is damaged,
  // not unbuilt: all the counted pages are then expected mapped, and the map page reported.
  std::int32_t MappedPages(TLDBDatabaseFreeSpaceManager& freeSpace);
  void WalkFreeSpace();

  TLDBDiskPageFile& file_;
  // Taken from the header once when the walk is made, so the range checks and the free-space pass
  // work with one and the same count.
  const std::int32_t pageCount_;
  const std::int32_t pageSize_;
  const std::int32_t dataSize_;
  FileIntegrityFindings findings_;
  std::int32_t tableId_ = -1;  // of the table being walked
  // Page number to the name of the structure that claimed it first. Claim writes it; the
  // free-space pass reads it to tell held pages from lost ones.
  std::map<std::int32_t, std::string> holders_;
  // The B-tree pages read, which the entries found point into.
  std::map<std::int32_t, WalkedBytes> treePages_;
};

void FileIntegrityWalk::WalkTable(const TableListEntry& entry) {
  const std::string table = "table " + entry.Name;
  tableId_ = entry.TableID;
  // The definitions, the counters and the locks are read, and so claimed, before the return for
  // missing definitions. Returning earlier would make the pages of the other two look lost.
  const auto metadata = ReadInternalFile(entry.MetadataStart, PageType::TableMetaData, "the definitions of " + table);
  const auto counters = ReadInternalFile(entry.MostUpdatedStart, PageType::TableMostUpdated, "the counters of " + table);
  ReadInternalFile(entry.LocksStart, PageType::TableLocks, "the locks of " + table);
  if (!metadata) return;
  TLDBFieldDefs fields;
  TLDBIndexDefs indexes;
  TLDBConstraintDefs constraints;
  std::int32_t recordRoot = -1;
  std::int32_t blobRoot = -1;
  // Definitions may end after the two roots without naming a layout; this value then stands.
  auto layout = static_cast<std::uint8_t>(RecordLayout::FixedSlots);
  try {
    TLDBMemoryStream stream;
    WriteStreamBuffer(metadata->data(), static_cast<std::int32_t>(metadata->size()), stream,
                      EngineError::CannotStreamStorageRoot);
    stream.Seek(0, SeekOrigin::Beginning);
    // The stream is read strictly in sequence: fields, indexes, constraints, the two roots and
    // then the layout byte if bytes are left. The constraints are not checked; they are loaded to
    // bring the stream to the roots behind them.
    fields.LoadFromStream(stream);
    indexes.LoadFromStream(stream);
    constraints.LoadFromStream(stream);
    ReadStreamBuffer(&recordRoot, 4, stream, EngineError::CannotStreamStorageRoot);
    ReadStreamBuffer(&blobRoot, 4, stream, EngineError::CannotStreamStorageRoot);
    if (stream.GetPosition() < stream.GetSize())
      ReadStreamBuffer(&layout, 1, stream, EngineError::CannotStreamStorageRoot);
  } catch (const ELDBException& error) {
    Found("the definitions of " + table + " cannot be read: " + error.Message());
    return;
  }
  // Has to come before the walks below, which cut records by the stored record size and find
  // values by StoredOffset.
  fields.CalculateOffsets();

  WalkedRecords records;
  // With a layout that is neither of the two, records stays empty. The BLOB pages and indexes are
  // still walked, so their pages get claimed, but index entries then point at no record.
  if (layout == static_cast<std::uint8_t>(RecordLayout::AtLength))
    WalkRecordsAtLength(entry.Name, fields, recordRoot, records);
  else if (layout == static_cast<std::uint8_t>(RecordLayout::FixedSlots))
    WalkFixedRecords(entry.Name, fields, recordRoot, records);
  else
    Found("the definitions of " + table + " mark record layout " + std::to_string(layout) + ", which is none");
  if (counters) {
    const std::int32_t fieldCount = fields.GetCount();
    // The counters are a 4-byte field count, 8 bytes for each field and 8 more, the last 4 of
    // which count the records. Three fields make 4 + 24 + 8 = 36 bytes with the record count at
    // byte 32. The size is tested first, so that count is read only when it is there.
    const std::int32_t storedCount = counters->size() >= 4 ? LoadLE<std::int32_t>(counters->data()) : -1;
    if (counters->size() != static_cast<std::size_t>(4 + 8 * fieldCount + 8) || storedCount != fieldCount) {
      Found("the counters of " + table + " are of " + std::to_string(counters->size()) + " bytes for " +
            std::to_string(storedCount) + " fields, not " + std::to_string(4 + 8 * fieldCount + 8) + " for " +
            std::to_string(fieldCount));
    } else if (const auto counted = LoadLE<std::int32_t>(counters->data() + 4 + 8 * fieldCount + 4);
               counted != static_cast<std::int32_t>(records.size())) {
      Found("the counters of " + table + " count " + std::to_string(counted) + " records, its record pages hold " +
            std::to_string(records.size()));
    }
  }
  WalkBlobs(entry.Name, fields, blobRoot, records);
  for (const auto& index : indexes) WalkIndex(entry.Name, *index, fields, records);
}

void FileIntegrityWalk::WalkFixedRecords(const std::string& table, const TLDBFieldDefs& fields,
                                         std::int32_t recordRoot, WalkedRecords& records) {
  // The record pages, as the record-page index lists them with their record counts.
  const std::int32_t recordSize = fields.GetStoredRecordSize();
  // The slot count fixes both the length of the bitmap and where the records start, so it has to
  // come from the same rule that laid out the page.
  const std::int32_t slots = TLDBSmallRecordPage::SlotsPerPage(dataSize_, recordSize);
  // Rounds up to whole bytes: 100 slots need (100 + 7) / 8 = 13.
  const std::int32_t bitmapSize = (slots + 7) / 8;
  const WalkedTree recordPages{"the record-page index of " + table, 4, kPageCounterBytes,
                               ComparePageNumbers};
  // A root of -1 means the table has no record pages, and records stays empty.
  if (recordRoot != -1) {
    for (const TreeEntryBytes& listed : WalkTree(recordRoot, recordPages)) {
      const auto pageNo = LoadLE<std::int32_t>(listed.key);
      const auto counted = LoadLE<std::uint16_t>(listed.pointer);
      const auto page = ClaimPage(pageNo, PageType::TableRecord, "the records of " + table);
      if (!page) continue;
      CheckRecordPageOwner(*page, pageNo, table);
      const std::uint8_t* data = page->data() + kPageHeaderSize;
      std::int32_t held = 0;
      for (std::int32_t slot = 0; slot < slots; ++slot) {
        // A slot is in use when its bit is set, counted from the lowest bit of each byte: slot 10
        // is bit 2 of byte 1.
        if ((data[slot / 8] & (1u << (slot % 8))) == 0) continue;
        ++held;
        // Records follow the bitmap at a fixed size: with a bitmap of 13 bytes and records of 50,
        // slot 10 starts at 13 + 500 = 513.
        const std::uint8_t* record = data + bitmapSize + slot * recordSize;
        // The bytes are copied because the page is dropped after this round of the loop. Page and
        // slot form the id under which index entries look the record up.
        records.emplace(RecordID{pageNo, static_cast<std::uint16_t>(slot)}, WalkedBytes(record, record + recordSize));
      }
      if (held != counted)
        Found("record " + PageText(pageNo) + " of " + table + " holds " + std::to_string(held) +
              " records, the record-page index counts " + std::to_string(counted));
    }
  }
}

// Works in three steps: the listed pages, whose records are unpacked and whose forwards are noted;
// the forwards, each followed to its moved record; and last the moved records that no forward
// reached. Forwards wait for the second step because their targets may lie on a listed page not
// yet read.
void FileIntegrityWalk::WalkRecordsAtLength(const std::string& table, const TLDBFieldDefs& fields,
                                            std::int32_t recordRoot, WalkedRecords& records) {
  if (recordRoot == -1) return;
  const WalkedTree recordPages{"the record-page index of " + table, 4, kPageCounterBytes, ComparePageNumbers};
  // Every page read, listed or reached through a forward only, with its entries.
  std::map<std::int32_t, WalkedBytes> pages;
  std::map<std::int32_t, std::map<std::uint16_t, RecordEntry>> entries;
  std::map<RecordID, RecordID, RecordIdOrder> forwards;
  const TLDBRecordAtLength form(fields);
  // Unpacks an entry to the full stored size, so that WalkBlobs and WalkIndex can read the fields
  // at the same offsets in both layouts. An entry that does not unpack is reported and left out of
  // records.
  const auto stored = [&](const RecordEntry& found, const RecordID& id, const std::string& what) {
    WalkedBytes record(static_cast<std::size_t>(fields.GetStoredRecordSize()));
    if (form.Unpack(found.Bytes, found.Length, record.data(), WholeRecordForm::Stored))
      records.emplace(id, std::move(record));
    else
      Found(what + " at " + PageText(id.PageNo) + " slot " + std::to_string(id.RowNo) + " of " + table +
            " is no record of the table's fields");
  };
  for (const TreeEntryBytes& listed : WalkTree(recordRoot, recordPages)) {
    const auto pageNo = LoadLE<std::int32_t>(listed.key);
    const auto counted = LoadLE<std::uint16_t>(listed.pointer);
    auto page = ClaimPage(pageNo, PageType::TableRecord, "the records of " + table);
    if (!page) continue;
    CheckRecordPageOwner(*page, pageNo, table);
    // The page goes into the map before its entries are read: they point into its bytes and are
    // used again when the forwards are followed.
    const WalkedBytes& kept = pages.emplace(pageNo, std::move(*page)).first->second;
    auto found = LengthEntries(kept, pageNo, table);
    // A page with a bad directory stays in pages but gets nothing in entries, which the forward
    // step below tells apart.
    if (!found) continue;
    std::int32_t held = 0;
    for (const auto& [slot, item] : *found) {
      // A moved record counts where its forward is, not where its bytes lie: a page with 5
      // records, 2 forwards and 1 moved record counts as 7.
      if (item.Kind == RecordEntryKind::Moved) continue;
      ++held;
      const RecordID id{pageNo, slot};
      if (item.Kind == RecordEntryKind::Forward)
        forwards.emplace(id, TLDBLengthRecordPage::ForwardTarget(item));
      else
        stored(item, id, "the record");
    }
    if (held != counted)
      Found("record " + PageText(pageNo) + " of " + table + " holds " + std::to_string(held) +
            " records, the record-page index counts " + std::to_string(counted));
    entries.emplace(pageNo, std::move(*found));
  }
  // Each forward leads to a moved record of its own; a page only moved records keep is not
  // listed and is the table's through them.
  std::set<RecordID, RecordIdOrder> reached;
  for (const auto& [home, movedTo] : forwards) {
    const std::string where = "the forward at " + PageText(home.PageNo) + " slot " + std::to_string(home.RowNo) +
                              " of " + table;
    // A page met before must not be claimed again, or it would be reported as held twice by the
    // same table.
    if (pages.count(movedTo.PageNo) == 0) {
      auto page = ClaimPage(movedTo.PageNo, PageType::TableRecord, "the moved records of " + table);
      if (!page) continue;
      CheckRecordPageOwner(*page, movedTo.PageNo, table);
      const WalkedBytes& kept = pages.emplace(movedTo.PageNo, std::move(*page)).first->second;
      auto found = LengthEntries(kept, movedTo.PageNo, table);
      if (!found) continue;
      for (const auto& [slot, item] : *found)
        if (item.Kind != RecordEntryKind::Moved)
          Found("record " + PageText(movedTo.PageNo) + " of " + table +
                " holds records, the record-page index lists it not");
      entries.emplace(movedTo.PageNo, std::move(*found));
    }
    const auto onPage = entries.find(movedTo.PageNo);
    // The page is known but has no entries because its directory was damaged. That is already
    // reported, so the forward adds nothing.
    if (onPage == entries.end()) continue;
    const auto item = onPage->second.find(movedTo.RowNo);
    if (item == onPage->second.end() || item->second.Kind != RecordEntryKind::Moved) {
      Found(where + " leads to no moved record");
      continue;
    }
    // A moved record belongs to one forward; a second one leading to it would make two records out
    // of the same bytes.
    if (!reached.insert(movedTo).second) {
      Found(where + " leads to a moved record another forward leads to");
      continue;
    }
    // Stored under the id of the forward, not of the place the bytes moved to, because index
    // entries are looked up by that id.
    stored(item->second, home, "the moved record of " + where);
  }
  // A moved record that no forward leads to cannot be reached by a reader, so it is damage
  // although its bytes may be whole.
  for (const auto& [pageNo, onPage] : entries)
    for (const auto& [slot, item] : onPage)
      if (item.Kind == RecordEntryKind::Moved && reached.count(RecordID{pageNo, slot}) == 0)
        Found("the moved record at " + PageText(pageNo) + " slot " + std::to_string(slot) + " of " + table +
              " has no forward");
}

std::optional<std::map<std::uint16_t, RecordEntry>> FileIntegrityWalk::LengthEntries(
    const WalkedBytes& page, std::int32_t pageNo, const std::string& table) {
  using Page = TLDBLengthRecordPage;
  const std::uint8_t* data = page.data() + kPageHeaderSize;
  const std::string where = "record " + PageText(pageNo) + " of " + table;
  // The data area starts with three 16-bit numbers: the entries in the directory, the bytes of
  // records at the end of the page and the first free slot. The directory follows them and the
  // records fill the page from its far end, so the two must not meet.
  const std::int32_t count = LoadLE<std::uint16_t>(data);
  const std::int32_t heap = LoadLE<std::uint16_t>(data + 2);
  const std::int32_t firstFree = LoadLE<std::uint16_t>(data + 4);
  const std::int32_t directoryEnd = Page::kHeaderSize + count * Page::kEntrySize;
  if (directoryEnd + heap > dataSize_) {
    Found(where + ": its directory of " + std::to_string(count) + " entries runs into its " + std::to_string(heap) +
          " bytes of records");
    return std::nullopt;
  }
  std::map<std::uint16_t, RecordEntry> found;
  std::map<std::int32_t, std::int32_t> spans;  // offset, end
  for (std::int32_t slot = 0; slot < count; ++slot) {
    const std::int32_t offset = LoadLE<std::uint16_t>(data + Page::kHeaderSize + slot * Page::kEntrySize);
    // Up to the first free slot, an offset of 0 must stand at that slot and nowhere before it.
    // With a first free slot of 3, slots 0 to 2 must be in use and slot 3 free; later slots may be
    // either. A value equal to count means no slot is free.
    if ((offset == 0) != (slot == firstFree) && slot <= firstFree) {
      Found(where + ": its first free slot is not " + std::to_string(firstFree));
      return std::nullopt;
    }
    if (offset == 0) continue;
    const std::uint16_t word = LoadLE<std::uint16_t>(data + Page::kHeaderSize + slot * Page::kEntrySize + 2);
    // One 16-bit word holds both: the kind in the bits above kLengthBits, the length in those
    // below, with kLongestEntry as their mask.
    const std::int32_t kind = word >> Page::kLengthBits;
    const std::int32_t length = word & Page::kLongestEntry;
    const std::int32_t end = offset + Page::RoomOf(length);
    const std::string entry = where + " slot " + std::to_string(slot);
    // A forward must have its exact size, because ForwardTarget reads a record id out of its
    // bytes.
    if (kind > static_cast<std::int32_t>(RecordEntryKind::Moved) ||
        (kind == static_cast<std::int32_t>(RecordEntryKind::Forward) && length != Page::kForwardSize)) {
      Found(entry + " is of kind " + std::to_string(kind) + " and " + std::to_string(length) + " bytes");
      return std::nullopt;
    }
    // Records lie in the last heap bytes of the data area. With 4000 bytes of data and 900 of
    // records, an entry must start at 3100 or later and end by 4000.
    if (offset < dataSize_ - heap || end > dataSize_) {
      Found(entry + " lies outside the page's records");
      return std::nullopt;
    }
    // Sorted by offset, the spans can be tested for overlap in one pass. A second entry with the
    // same offset is not added here, which the comparison of sizes below relies on.
    spans.emplace(offset, end);
    found.emplace(static_cast<std::uint16_t>(slot),
                  RecordEntry{static_cast<RecordEntryKind>(kind), data + offset, length});
  }
  if (firstFree > count) {
    Found(where + ": its first free slot is not " + std::to_string(firstFree));
    return std::nullopt;
  }
  std::int32_t reachedTo = 0;
  for (const auto& [offset, end] : spans) {
    // With entries from 3100 to 3200 and from 3150 to 3300, the second starts before the first
    // ends and is reported.
    if (offset < reachedTo) {
      Found(where + ": the bytes of two entries overlap at " + std::to_string(offset));
      return std::nullopt;
    }
    reachedTo = end;
  }
  // Entries that start at the same byte share one span, so the pass above cannot see them; they
  // show as fewer spans than entries found.
  if (spans.size() != found.size()) {
    Found(where + ": two entries start at the same byte");
    return std::nullopt;
  }
  return found;
}

void FileIntegrityWalk::WalkBlobs(const std::string& table, const TLDBFieldDefs& fields, std::int32_t blobRoot,
                                  const WalkedRecords& records) {
  // The shared pages, as the BLOB-page index lists them with the bytes their entries use, and
  // the value of each entry a reader finds: the first of its id on its page.
  std::map<std::pair<std::int32_t, std::uint16_t>, BlobValue> sharedEntries;
  const WalkedTree blobPages{"the BLOB-page index of " + table, 4, kPageCounterBytes,
                             ComparePageNumbers};
  if (blobRoot != -1) {
    for (const TreeEntryBytes& listed : WalkTree(blobRoot, blobPages)) {
      const auto pageNo = LoadLE<std::int32_t>(listed.key);
      const auto counted = LoadLE<std::uint16_t>(listed.pointer);
      const auto page = ClaimPage(pageNo, PageType::TableBlob, "the shared BLOB pages of " + table);
      if (!page) continue;
      const std::uint8_t* data = page->data() + kPageHeaderSize;
      // The page holds a 16-bit count and then its entries back to back: a header with the entry's
      // id at byte 0 and its stored size at byte 6, followed by the stored bytes.
      const std::int32_t count = LoadLE<std::uint16_t>(data);
      std::int64_t at = TLDBSmallBlobPage::kCountSize;
      std::int64_t used = 0;
      for (std::int32_t i = 0; i < count; ++i) {
        // The size is read only when the whole entry header fits on the page. Otherwise -1 stands
        // in for it and fails the test below.
        const std::int64_t stored =
            at + TLDBSmallBlobPage::kEntryHeaderSize <= dataSize_ ? LoadLE<std::int64_t>(data + at + 6) : -1;
        if (stored < 0 || at + TLDBSmallBlobPage::kEntryHeaderSize + stored > dataSize_) {
          Found("shared BLOB " + PageText(pageNo) + " of " + table + ": entry " + std::to_string(i) +
                " runs past the page");
          // Where the next entry starts depends on this one's size, so the rest of the page cannot
          // be read.
          break;
        }
        const std::uint8_t* entry = data + at;
        BlobValue value{LoadLE<std::int32_t>(entry + 2), LoadLE<std::int64_t>(entry + 14),
                        WalkedBytes(entry + TLDBSmallBlobPage::kEntryHeaderSize,
                                    entry + TLDBSmallBlobPage::kEntryHeaderSize + stored)};
        if (!sharedEntries.emplace(std::pair{pageNo, LoadLE<std::uint16_t>(entry)}, std::move(value)).second)
          Found("shared BLOB " + PageText(pageNo) + " of " + table + " holds entry " +
                std::to_string(LoadLE<std::uint16_t>(entry)) + " twice");
        // Counts headers and stored bytes but not the count at the top of the page, which at does
        // include.
        used += TLDBSmallBlobPage::kEntryHeaderSize + stored;
        at += TLDBSmallBlobPage::kEntryHeaderSize + stored;
      }
      if (used != counted)
        Found("shared BLOB " + PageText(pageNo) + " of " + table + " uses " + std::to_string(used) +
              " bytes, the BLOB-page index counts " + std::to_string(counted));
    }
  }
  for (std::int32_t fieldNo = 0; fieldNo < fields.GetCount(); ++fieldNo) {
    const TLDBFieldDef& field = fields.GetFieldDef(fieldNo);
    if (!IsBlobBaseType(field.BaseType)) continue;
    for (const auto& [id, record] : records) {
      if (IsFieldNull(fieldNo, record.data())) continue;
      const std::uint8_t* reference = record.data() + field.StoredOffset;
      // A BLOB field keeps a reference in the record: a 4-byte page number and a 2-byte entry id.
      const auto pageNo = LoadLE<std::int32_t>(reference);
      const auto entryId = LoadLE<std::uint16_t>(reference + 4);
      // Neither 0 nor -1 leads to a page, so there is nothing to check.
      if (pageNo == 0 || pageNo == -1) continue;
      const std::string holder = "the value of " + table + "." + field.Name + " of the record at " +
                                 PageText(id.PageNo) + " slot " + std::to_string(id.RowNo);
      std::optional<BlobValue> value;
      if (entryId == BlobReference::kMultiPage) {
        // A large value claims its pages for this one record and field, so two references to the
        // same first page are found. Shared pages were claimed once above and may serve many
        // values.
        value = WalkLargeBlob(holder, pageNo);
      } else if (const auto shared = sharedEntries.find({pageNo, entryId}); shared != sharedEntries.end()) {
        value = shared->second;
      } else {
        Found(holder + " points at entry " + std::to_string(entryId) + " of " + PageText(pageNo) +
              ", which no shared BLOB page of the table holds");
      }
      // A value that decompresses leaves through continue. Each way of failing has reported its
      // finding and falls through to the line that marks this record and field as damaged.
      if (value) {
        try {
          DecompressBlobValue(field, *value);
          continue;
        } catch (const ELDBException& error) {
          Found(holder + " cannot be read: " + error.Message());
        }
      }
      findings_.DamagedValues[table].Blobs.emplace(id.As48Bit(), fieldNo);
    }
  }
}

std::optional<BlobValue> FileIntegrityWalk::WalkLargeBlob(const std::string& holder, std::int32_t firstPage) {
  const auto first = ClaimPage(firstPage, PageType::TableBlob, holder);
  if (!first) return std::nullopt;
  const std::uint8_t* data = first->data() + kPageHeaderSize;
  // The first page starts with the same entry header as a shared entry, then the locator, then the
  // first bytes of the value.
  const auto stored = LoadLE<std::int64_t>(data + 6);
  std::int32_t listPage = LoadLE<std::int32_t>(data + TLDBSmallBlobPage::kEntryHeaderSize);
  std::int32_t listOffset = LoadLE<std::uint16_t>(data + TLDBSmallBlobPage::kEntryHeaderSize + 4);
  const auto count = LoadLE<std::int32_t>(data + TLDBSmallBlobPage::kEntryHeaderSize + 6);
  const std::int64_t firstPart = dataSize_ - TLDBSmallBlobPage::kEntryHeaderSize - kBlobLocatorSize;
  // The first page holds less than the others, as header and locator take room. If it has room for
  // 3900 bytes and the others for 4000, a value of 3900 takes 1 page, one of 3901 takes 2, and one
  // of 12000 takes 1 + (8100 + 3999) / 4000 = 4.
  const std::int64_t expected = stored <= firstPart ? 1 : 1 + (stored - firstPart + dataSize_ - 1) / dataSize_;
  // Tested before count steers the loop and stored the reserve. Passing also means count is at
  // least 1, so dataPages has a first element below.
  if (stored < 0 || count != expected || listOffset > dataSize_) {
    Found(holder + ": its first " + PageText(firstPage) + " gives " + std::to_string(count) + " data pages for " +
          std::to_string(stored) + " bytes");
    return std::nullopt;
  }
  // The list is read before its pages are claimed: it may start on the last data page.
  std::vector<std::int32_t> dataPages;
  std::vector<std::int32_t> listPages;
  while (static_cast<std::int32_t>(dataPages.size()) < count) {
    // List pages are read without a claim, so a loop in their links has to be caught here by
    // looking for a page already read.
    if (listPage == -1 || std::find(listPages.begin(), listPages.end(), listPage) != listPages.end()) {
      Found(holder + ": its page list ends after " + std::to_string(dataPages.size()) + " of " +
            std::to_string(count) + " pages");
      return std::nullopt;
    }
    listPages.push_back(listPage);
    const auto page = ReadPage(listPage, PageType::TableBlob, holder);
    if (!page) return std::nullopt;
    // Takes page numbers while a whole one fits. With 4000 bytes of data and an offset of 3990,
    // those at 3990 and 3994 are read and the list goes on at the start of the next page.
    for (; static_cast<std::int32_t>(dataPages.size()) < count && listOffset + 4 <= dataSize_; listOffset += 4)
      dataPages.push_back(LoadLE<std::int32_t>(page->data() + kPageHeaderSize + listOffset));
    listPage = LoadLE<std::int32_t>(page->data() + PageHeader::kNextPageOffset);
    listOffset = 0;
  }
  // A wrong start or a missing page does not end the walk at once: the remaining pages are still
  // claimed, so they are not also listed as lost, and the value is given up at the end.
  bool whole = dataPages.front() == firstPage;
  if (!whole) Found(holder + ": its page list does not start at its first page");
  // The container as a reader gathers it: from the first page after its locator, then each
  // data page from its start.
  BlobValue value{LoadLE<std::int32_t>(data + 2), LoadLE<std::int64_t>(data + 14), {}};
  value.Bytes.reserve(static_cast<std::size_t>(stored));
  // Takes what is left of the value or what the page holds from the given offset, whichever is
  // less, so the last page gives only its used part.
  const auto take = [&](const WalkedBytes& page, std::int32_t from) {
    const auto bytes = std::min<std::int64_t>(stored - static_cast<std::int64_t>(value.Bytes.size()), dataSize_ - from);
    value.Bytes.insert(value.Bytes.end(), page.begin() + kPageHeaderSize + from,
                       page.begin() + kPageHeaderSize + from + bytes);
  };
  take(*first, TLDBSmallBlobPage::kEntryHeaderSize + kBlobLocatorSize);
  // Starts at 1 because the first page was claimed and taken above.
  for (std::size_t i = 1; i < dataPages.size(); ++i) {
    const auto page = ClaimPage(dataPages[i], PageType::TableBlob, holder);
    if (page) take(*page, 0);
    whole = whole && page.has_value();
  }
  // A list page that is also a data page is claimed already; claiming it again would report it as
  // held twice.
  for (const std::int32_t pageNo : listPages)
    if (std::find(dataPages.begin(), dataPages.end(), pageNo) == dataPages.end())
      ClaimPage(pageNo, PageType::TableBlob, holder);
  if (!whole) return std::nullopt;
  return value;
}

// Walks the index's tree, then rebuilds the key of each record found and compares it with the
// stored one. Records and entries are matched by id in both directions, so an entry without a
// record and a record without an entry both show.
void FileIntegrityWalk::WalkIndex(const std::string& table, const TLDBIndexDef& index, const TLDBFieldDefs& fields,
                                  const WalkedRecords& records) {
  const std::string name = "index " + index.Name + " of " + table;
  const std::vector<KeyColumnShape> shape = KeyShapeOf(index, fields);
  if (shape.size() != index.Columns.size()) {
    Found(name + " names a field the table does not have");
    return;
  }
  // An index without a tree fits only a table without records.
  if (index.RootPageNo == -1) {
    if (!records.empty()) Found(name + " has no tree for the table's " + std::to_string(records.size()) + " records");
    return;
  }
  // Leaves of an index made since they may be narrow keep a last text column only as far as it goes.
  const std::int32_t keySize = KeySizeOf(shape);
  const KeyColumnShape last = shape.empty() ? KeyColumnShape{} : shape.back();
  // Where the last column's null flag sits in the key: with a 4-byte number and a text kept to 20
  // bytes, 28 - 23 = 5.
  const std::int32_t lastOffset = keySize - (1 + last.valueSize + last.truncation);
  const bool narrowLeaves = index.IndexKind == kNarrowLeafIndexKind && !shape.empty() && IsStringBaseType(last.type);
  // The orders capture shape by reference, so shape has to outlive the walk of this tree.
  const WalkedTree tree{name, keySize, kStoredRecordIDSize,
                        [&shape](const std::uint8_t* a, const std::uint8_t* b) { return CompareRecordKeys(shape, a, b); },
                        narrowLeaves ? NarrowestLeafKeySize(keySize, lastOffset, kStoredRecordIDSize, dataSize_) : 0,
                        [&shape](const std::uint8_t* key, const std::uint8_t* separator) {
                          return CompareRecordKeys(shape, key, separator, ComparedWith::SeparatorAfter);
                        }};
  std::set<RecordID, RecordIdOrder> indexed;
  WalkedBytes made(static_cast<std::size_t>(tree.keySize));
  // Comparing the number of findings before and after tells whether the walk of this tree found
  // anything wrong, without WalkTree having to report it.
  const std::size_t damageBefore = findings_.Damage.size();
  const std::vector<TreeEntryBytes> entries = WalkTree(index.RootPageNo, tree);
  const bool wholeTree = findings_.Damage.size() == damageBefore;
  for (const TreeEntryBytes& entry : entries) {
    const RecordID id = RecordID::Load(entry.pointer);
    const std::string what = name + " entry for the record at " + PageText(id.PageNo) + " slot " + std::to_string(id.RowNo);
    // An id goes into the set even if no record answers to it, so the set's size is the number of
    // distinct entries, as the count below needs.
    if (!indexed.insert(id).second) {
      Found(what + " is there twice");
      continue;
    }
    const auto record = records.find(id);
    if (record == records.end()) {
      Found(what + " points at no record");
      continue;
    }
    std::uint8_t* part = made.data();
    for (const KeyColumnShape& column : shape) {
      const bool isNull = IsFieldNull(column.fieldNo, record->second.data());
      part[0] = isNull ? 1 : 0;
      // The zeros matter because the key is compared byte by byte: a null in a 4-byte column must
      // be 01 00 00 00 00, and the truncation bytes after a prefix must be 0.
      std::memset(part + 1, 0, static_cast<std::size_t>(column.valueSize + column.truncation));
      if (!isNull) std::memcpy(part + 1, record->second.data() + column.storedOffset, static_cast<std::size_t>(column.valueSize));
      part += 1 + column.valueSize + column.truncation;
    }
    // A narrow leaf keeps the last text through its terminator, or whole when cut short.
    std::size_t compared = made.size();
    if (narrowLeaves && made[static_cast<std::size_t>(lastOffset)] == 0) {
      const std::uint8_t* text = made.data() + lastOffset + 1;
      const std::int32_t characterSize = IsWideStringBaseType(last.type) ? 2 : 1;
      // Looks for the terminator a character at a time. With lastOffset 5 and the one-byte text
      // "abc", it is found at i = 3 and 5 + 1 + 3 + 1 = 10 bytes are compared. Without a
      // terminator the whole key is.
      for (std::int32_t i = 0; i + characterSize <= last.valueSize; i += characterSize) {
        // For one-byte characters both tests look at the same byte; for wide ones they look at the
        // two halves of the character.
        if (text[i] == 0 && text[i + characterSize - 1] == 0) {
          compared = static_cast<std::size_t>(lastOffset + 1 + i + characterSize);
          break;
        }
      }
    } else if (narrowLeaves) {
      // For a null in the last column the comparison stops after its flag.
      compared = static_cast<std::size_t>(lastOffset + 1);
    }
    // The distance from key to pointer is what the leaf keeps of a key. A key shorter than the
    // part to compare cannot match, and testing that first keeps memcmp within the key.
    if (compared > static_cast<std::size_t>(entry.pointer - entry.key) ||
        std::memcmp(made.data(), entry.key, compared) != 0) {
      Found(what + " holds a key other than the record's");
      findings_.DamagedValues[table].Records.insert(id.As48Bit());
    }
  }
  if (indexed.size() != records.size())
    Found(name + " holds " + std::to_string(indexed.size()) + " entries for the table's " +
          std::to_string(records.size()) + " records");
  // A record a whole tree has no entry for is one no write put there (a slot or directory
  // entry damaged into use); where the tree itself is damaged its lost entries tell nothing.
  if (!wholeTree) return;
  for (const auto& [id, record] : records) {
    if (indexed.contains(id)) continue;
    Found("the record at " + PageText(id.PageNo) + " slot " + std::to_string(id.RowNo) + " of " + table +
          " has no entry in " + name);
    findings_.DamagedValues[table].Records.insert(id.As48Bit());
  }
}

std::int32_t FileIntegrityWalk::MappedPages(TLDBDatabaseFreeSpaceManager& freeSpace) {
  // Stands if the maps cannot be read: the pages are then all expected to be mapped.
  std::int32_t mapped = pageCount_;
  try {
    std::vector<std::uint8_t> lastPFS;
    mapped = freeSpace.PagesBeforeMissingMapPage(pageCount_, lastPFS);
  } catch (const ELDBException&) {
    // A map page that cannot be read is claimed below, and reported there.
  }
  // Looks for a held page at or after the first unmapped one. With 9000 pages and a map page
  // missing at 8000, the result is 8000 if nothing from 8000 on is held, and 9000 if, say, page
  // 8500 is.
  return holders_.lower_bound(mapped) == holders_.end() ? mapped : pageCount_;
}

void FileIntegrityWalk::WalkFreeSpace() {
  TLDBDatabaseFreeSpaceManager& freeSpace = file_.FreeSpace();
  // A PFS page has one bit for a page and an EAM page two bits for an extent, so 4000 bytes of
  // data cover 32000 pages or 16000 extents.
  const std::int64_t pagesPerPFS = static_cast<std::int64_t>(dataSize_) * 8;
  const std::int64_t extentsPerEAM = static_cast<std::int64_t>(dataSize_) * 4;
  const std::int32_t pagesPerExtent = file_.GetDatabaseHeader().PagesPerExtent;
  // Starts as free, which is how pages past the mapped ones, or under a PFS page that could not be
  // read, remain.
  std::vector<bool> used(static_cast<std::size_t>(pageCount_), false);
  const std::int32_t mapped = MappedPages(freeSpace);
  for (std::int32_t i = 0; freeSpace.PFSPageNumber(i) < mapped; ++i) {
    const std::int32_t pfsPage = freeSpace.PFSPageNumber(i);
    const auto pfs = ClaimPage(pfsPage, PageType::PFS, "the free-space map");
    if (!pfs) continue;
    // A PFS page covers the pages from itself on, its own bit first: the page 10 after it is bit 2
    // of byte 1.
    for (std::int64_t p = pfsPage; p < std::min<std::int64_t>(pageCount_, pfsPage + pagesPerPFS); ++p)
      used[static_cast<std::size_t>(p)] = (pfs->at(kPageHeaderSize + (p - pfsPage) / 8) >> ((p - pfsPage) % 8)) & 1;
  }
  // Comes after the PFS loop because the entry expected for an extent is worked out from used.
  for (std::int32_t i = 0; freeSpace.EAMPageNumber(i) < mapped; ++i) {
    const std::int32_t eamPage = freeSpace.EAMPageNumber(i);
    const auto eam = ClaimPage(eamPage, PageType::EAM, "the extent map");
    if (!eam) continue;
    // Stops at the first extent that would start past the end of the file, even in the middle of
    // an EAM page.
    for (std::int64_t k = 0; k < extentsPerEAM && (i * extentsPerEAM + k) * pagesPerExtent < pageCount_; ++k) {
      const std::int64_t firstPage = (i * extentsPerEAM + k) * pagesPerExtent;
      // The last extent may reach past the end of the file; pages there count as not in use.
      std::int32_t inUse = 0;
      for (std::int64_t p = firstPage; p < firstPage + pagesPerExtent; ++p)
        inUse += p < pageCount_ && used[static_cast<std::size_t>(p)] ? 1 : 0;
      const int expected = TLDBDatabaseFreeSpaceManager::ExtentEntry(inUse, pagesPerExtent);
      // Four entries share a byte, lowest bits first: entry 6 is in byte 1, shifted down by 4.
      const int stored = (eam->at(static_cast<std::size_t>(kPageHeaderSize + k / 4)) >> (2 * (k % 4))) & 3;
      // Kept by its first page, not its number: with 8 pages to an extent, extent 3 is listed as
      // 24.
      if (stored != expected) findings_.ExtentsOutOfStep.push_back(static_cast<std::int32_t>(firstPage));
    }
  }
  // Compares both ways. A page that is held but marked free is damage, while one marked in use
  // that nothing holds goes to LostPages. The map pages themselves were claimed in the loops
  // above, so they do not count as lost.
  for (std::int32_t pageNo = 0; pageNo < pageCount_; ++pageNo) {
    const auto held = holders_.find(pageNo);
    if (held != holders_.end() && !used[static_cast<std::size_t>(pageNo)])
      Found(PageText(pageNo) + ", held by " + held->second + ", is free in the free-space map");
    if (held == holders_.end() && used[static_cast<std::size_t>(pageNo)])
      findings_.LostPages.push_back(pageNo);
  }
}

// "page 3", "pages 3 and 5", "pages 3, 5 and 8".
std::string PagesText(const std::vector<std::int32_t>& pages) {
  std::string text = pages.size() == 1 ? "page " : "pages ";
  // The first page is tested before the last, so a list of one gets no " and ". An empty list
  // would give "pages " alone; Sentences asks only for lists that hold something.
  for (std::size_t i = 0; i < pages.size(); ++i)
    text += (i == 0 ? "" : i + 1 == pages.size() ? " and " : ", ") + std::to_string(pages[i]);
  return text;
}

}  // namespace

// Puts the damage first, in the order it was found, then at most one sentence for lost pages and
// one for extents. DamagedValues needs no sentence here, because each value or record put there
// has already added one to Damage.
std::vector<std::string> FileIntegrityFindings::Sentences() const {
  std::vector<std::string> sentences = Damage;
  if (!LostPages.empty()) {
    const bool one = LostPages.size() == 1;
    sentences.push_back(PagesText(LostPages) + (one ? " is" : " are") + " in use in the free-space map, but nothing holds " +
                        (one ? "it" : "them") + ": lost space, which a repair frees");
  }
  if (!ExtentsOutOfStep.empty())
    sentences.push_back("the extent map is out of step with the pages in use for the " +
                        std::string(ExtentsOutOfStep.size() == 1 ? "extent" : "extents") + " from " +
                        PagesText(ExtentsOutOfStep) +
                        ": what a writer that stopped leaves, which the next writer's open puts right");
  return sentences;
}

// Returns findings for a damaged file and throws only for what the walk does not turn into a
// finding. An unfinished batch is answered before the file is opened at all.
FileIntegrityFindings WalkFileIntegrity(const std::string& fileName, const TLDBPassword& password) {
  // Opening the file would put the journal's images back: the walk changes nothing.
  if (TLDBRollbackJournal::LeftOver(fileName)) {
    FileIntegrityFindings unfinished;
    unfinished.Damage.push_back("a batch of writes is unfinished: the journal beside the file holds its old images");
    return unfinished;
  }
  TLDBDiskPageFile file;
  bool multiUser = true;
  bool needsRepair = false;
  // Read-only: a writer's open would mend the free-space counters and maps before the walk.
  bool readOnly = true;
  file.OpenDatabase(fileName, password, multiUser, false, needsRepair, readOnly);
  FileIntegrityFindings findings;
  // An exception that ReadPage or the other handlers do not turn into a finding ends the walk; the
  // file is closed before it goes on to the caller.
  try {
    // Under the database lock, which a writer holds through each batch.
    file.BeginOwnedRead();
    findings = FileIntegrityWalk(file).Run();
    file.EndOwnedRead();
  } catch (...) {
    file.CloseDatabase();
    throw;
  }
  file.CloseDatabase();
  return findings;
}

}  // namespace ldb
