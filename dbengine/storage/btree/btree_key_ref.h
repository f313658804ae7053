#pragma once
// TLDBBTreeKeyRef: the key descriptor of one B-tree. It says how big the key and pointer parts
// of an index entry are, where each key column lies, and how two keys compare.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "dbengine/storage/definitions/record_buffer.h"
#include "dbengine/storage/values/text_collation.h"

namespace ldb {

// One key column. A column part is a null-flag byte (1: null) followed by the value bytes.
struct KeyColumnInfo {
  std::int32_t KeyOffset = 0;       // of the column's part in a key
  std::int32_t FullKeyOffset = 0;   // of the column's part in a full key
  std::int32_t RecordOffset = 0;    // of the field's data in a record buffer
  std::int32_t FieldNo = 0;         // position in the field definitions; its null-bitmap bit
  std::int32_t KeyPartSize = 0;
  std::int32_t FullKeyPartSize = 0;
  std::int32_t TruncationBytes = 0;  // 2 for a column stored truncated, else 0
  // Whether a stored prefix may end before the value does (the field holds more characters
  // than the prefix); the prefix then stands for every value that begins with it.
  bool MayCut = false;
  std::uint8_t DataType = 0;         // the field's base data type
  bool Descending = false;
  bool CaseInsensitive = false;
};

// What key `b` of a key comparison is, and so what may decide what stored prefixes of
// truncated columns cannot.
enum class ComparedKey : std::uint8_t {
  // A leaf entry: its pointer names its record, and the full values of both records decide.
  LeafEntry,
  // A node separator, met by the searched key (made last by MakeKey, or `recordIdA`'s): a
  // separator holding whole values is compared with the searched full values; one cut short
  // only places keys that sort below every value it may stand for, the rest are
  // kOrderedByChild.
  Separator,
  // A node separator met by another stored key: nothing is read; what the prefixes cannot
  // decide is kOrderedByChild.
  StoredSeparator,
};

// The key a search descends with, made ready once for the many comparisons of the descent
// (or of one search of a page): where its first compared column alone orders it against a stored key (an integer,
// or text the collation orders without being called), the stored key is read in place, with
// none of the per-column steps of CompareKeys. Order gives CompareKeys's answer or kUndecided.
class SearchedKey {
public:
  // CompareKeys must decide: the column ties and others follow, or the text needs the collation.
  static constexpr int kUndecided = 3;

  // How the first compared column is read from a stored key.
  enum class Form : std::uint8_t { General, BareInt32, Int16, Int32, Int64, NarrowText };

  SearchedKey() = default;
  // A column at `offset` of integer form (BareInt32: a page number without null flag).
  SearchedKey(Form form, std::int32_t offset, const std::uint8_t* key, bool descending, bool decidesAlone);
  // A narrow text column at `offset` whose values take at most `valueSize` bytes.
  SearchedKey(std::int32_t offset, std::int32_t valueSize, const std::uint8_t* key, bool descending,
              bool decidesAlone, bool caseInsensitive, std::uint32_t localeId);

  Form KeyForm() const { return form_; }

  // -1, 0 or 1 as the searched key orders before, with or after stored key `b`, or kUndecided.
  int Order(const std::uint8_t* b) const {
    switch (form_) {
      case Form::BareInt32: return OrderAs<Form::BareInt32>(b);
      case Form::Int16: return OrderAs<Form::Int16>(b);
      case Form::Int32: return OrderAs<Form::Int32>(b);
      case Form::Int64: return OrderAs<Form::Int64>(b);
      case Form::NarrowText: return OrderAs<Form::NarrowText>(b);
      case Form::General: break;
    }
    return kUndecided;
  }

  // Order for the key's form (KeyForm), named where the code is compiled: a search's loop then
  // does not ask for it at each entry.
  template <Form form>
  int OrderAs(const std::uint8_t* b) const {
    if constexpr (form == Form::General) {
      (void)b;
      return kUndecided;
    } else {
      const std::uint8_t* part = b + offset_;
      int order;
      if constexpr (form == Form::BareInt32) {
        order = Signum(integer_ - Load<std::int32_t>(part));
      } else if (const bool storedNull = part[0] != 0; isNull_ || storedNull) {
        order = isNull_ == storedNull ? 0 : (isNull_ ? -1 : 1);
      } else if constexpr (form == Form::Int16) {
        order = Signum(integer_ - Load<std::int16_t>(part + 1));
      } else if constexpr (form == Form::Int32) {
        order = Signum(integer_ - Load<std::int32_t>(part + 1));
      } else if constexpr (form == Form::Int64) {
        order = CompareInt64(integer_, Load<std::int64_t>(part + 1));
      } else {
        order = OrderText(part + 1);
        if (order == kUndecided) return kUndecided;
      }
      if (descending_) order = -order;
      return order == 0 && !decidesAlone_ ? kUndecided : order;
    }
  }

  // How far the searched value lies past the first compared column's value in stored key `b`,
  // in the key's order (a value before it gives less than 0); nothing for text or a null on
  // either side. Held as a double: a guide to where an entry lies, never an order.
  template <Form form>
  std::optional<double> DistanceFrom(const std::uint8_t* b) const {
    if constexpr (form == Form::General || form == Form::NarrowText) {
      (void)b;
      return std::nullopt;
    } else {
      std::int64_t stored = 0;
      if (isNull_ || !StoredInteger<form>(b, stored)) return std::nullopt;
      const double distance = static_cast<double>(integer_) - static_cast<double>(stored);
      return descending_ ? -distance : distance;
    }
  }

private:
  template <class T>
  static std::int64_t Load(const std::uint8_t* at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
  }
  // The first compared column of stored key `b` of an integer form; false for a null.
  template <Form form>
  bool StoredInteger(const std::uint8_t* b, std::int64_t& value) const {
    const std::uint8_t* part = b + offset_;
    if constexpr (form == Form::BareInt32) {
      value = Load<std::int32_t>(part);
      return true;
    } else {
      if (part[0] != 0) return false;
      if constexpr (form == Form::Int16)
        value = Load<std::int16_t>(part + 1);
      else if constexpr (form == Form::Int32)
        value = Load<std::int32_t>(part + 1);
      else
        value = Load<std::int64_t>(part + 1);
      return true;
    }
  }
  // The difference of two values of 32 bits or fewer, held in 64 bits, cannot overflow.
  static int Signum(std::int64_t difference) { return (difference > 0) - (difference < 0); }
  static int CompareInt64(std::int64_t a, std::int64_t b) { return (a > b) - (a < b); }
  // In the header: a search's loop calls it at every entry, wherever its unity batch falls.
  int OrderText(const std::uint8_t* value) const {
    const auto order = text_.Compare(reinterpret_cast<const char*>(value), static_cast<std::size_t>(valueSize_));
    if (!order) return kUndecided;
    return *order == CollationResult::Less ? -1 : (*order == CollationResult::Greater ? 1 : 0);
  }

  Form form_ = Form::General;
  bool isNull_ = false;
  bool descending_ = false;
  // Whether a tie on the column is the answer: no other column is compared.
  bool decidesAlone_ = false;
  std::int32_t offset_ = 0;
  std::int32_t valueSize_ = 0;
  std::int64_t integer_ = 0;
  SearchedNarrowText text_;
};

class TLDBBTreeKeyRef {
public:
  // The answer of CompareKeys when a separator cannot place the key: the first entry of the
  // separator's child must be asked instead. Separators go stale as their entries are deleted,
  // so only that entry bounds the child's keys from below.
  static constexpr int kOrderedByChild = 2;

  virtual ~TLDBBTreeKeyRef() = default;

  std::int32_t KeySize = 0;      // bytes of the key part of an index entry
  // Leaves of a tree whose last key column is text may keep each key only as far as that
  // text needs (StoredKeySize), a leaf as wide as its widest key but never narrower than this;
  // the bytes a leaf leaves out read as zero. KeySize where leaves keep whole keys.
  std::int32_t MinLeafKeySize = 0;
  std::int32_t FullKeySize = 0;  // bytes of a full key (never stored on pages)
  std::uint16_t PointerSize = 0;  // bytes of the pointer part of a leaf entry
  // Leading columns the comparisons look at; lowered only while partial keys are compared
  // (see ColumnLimit).
  std::int32_t CompareColumnCount = 0;
  std::vector<KeyColumnInfo> Columns;

  // -1, 0 or 1 as key `a` (the key searched for) orders before, with or after `b`, or
  // kOrderedByChild (see ComparedKey). Truncated columns whose stored prefixes cannot decide
  // are decided as `compared` says, on the full values of `recordIdA` (or the record the
  // searched key was made from, when null) and of the record `entryPointerB` names.
  virtual int CompareKeys(const std::uint8_t* a, const std::uint8_t* b, const RecordID* recordIdA,
                          std::int32_t sessionId, const std::uint8_t* entryPointerB,
                          ComparedKey compared) = 0;
  virtual int CompareFullKeys(const std::uint8_t* a, const std::uint8_t* b) = 0;
  // Key `a` ready for a search that compares it as CompareKeys does, over the columns
  // CompareColumnCount holds now; valid while `a` and those columns stay as they are.
  virtual SearchedKey Searched(const std::uint8_t* a) const {
    (void)a;
    return {};
  }
  // The bytes of `key` a leaf must keep.
  virtual std::int32_t StoredKeySize(const std::uint8_t* key) const {
    (void)key;
    return KeySize;
  }

  // Room for the key and pointer of the first entry of a child's subtree, read by a node whose
  // separator cannot place a searched key on its own. Kept here, so that a search reads that
  // entry without a buffer of its own each time: one search at a time runs over a tree (under
  // its table's lock), and nothing between the entry's read and its comparison searches the
  // tree again.
  struct EntryRoom {
    std::uint8_t* Key;
    std::uint8_t* Pointer;
  };
  EntryRoom ChildFirstEntryRoom() {
    childFirstEntry_.resize(static_cast<std::size_t>(KeySize) + PointerSize);
    return {childFirstEntry_.data(), childFirstEntry_.data() + KeySize};
  }

  // Whether a column keeps only a prefix of its values in the key.
  bool HasTruncatedColumns() const {
    return std::any_of(Columns.begin(), Columns.end(),
                       [](const KeyColumnInfo& column) { return column.TruncationBytes != 0; });
  }
  // Whether a column's prefix may end before its value does: only then may comparing two keys
  // read their records.
  bool MayCutValues() const {
    return std::any_of(Columns.begin(), Columns.end(), [](const KeyColumnInfo& column) { return column.MayCut; });
  }

  // Compares only the first `count` columns for as long as it lives.
  class ColumnLimit {
  public:
    ColumnLimit(TLDBBTreeKeyRef& keyRef, std::int32_t count)
        : keyRef_(keyRef), saved_(keyRef.CompareColumnCount) {
      keyRef.CompareColumnCount = count;
    }
    ~ColumnLimit() { keyRef_.CompareColumnCount = saved_; }
    ColumnLimit(const ColumnLimit&) = delete;
    ColumnLimit& operator=(const ColumnLimit&) = delete;

  private:
    TLDBBTreeKeyRef& keyRef_;
    std::int32_t saved_;
  };

private:
  std::vector<std::uint8_t> childFirstEntry_;
};

// -1, 0 or 1 by the pointer parts of two entries: record ids (size 6) by page number as a
// signed and row as an unsigned integer, anything else byte by byte as unsigned values.
int CompareEntryPointers(const std::uint8_t* a, const std::uint8_t* b, std::int32_t size);

}  // namespace ldb
