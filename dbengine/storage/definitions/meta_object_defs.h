#pragma once
// The base of every definition (a name and an object id) and the owning list that keeps
// definitions in insertion order, finds them by name (ignoring case) or id, and saves and
// loads them as table metadata.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/definitions/def_stream_io.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "platform/text/ascii_case.h"

namespace ldb {

class TLDBStream;

class TLDBMetaObjectDef {
public:
  virtual ~TLDBMetaObjectDef() = default;

  std::string Name;
  std::int32_t ObjectID;

  // Stream form: name (short string), object id (4 bytes).
  virtual void LoadFromStream(TLDBStream& stream) {
    Name = ReadShortString(stream, EngineError::CannotReadObjectNameLength, EngineError::CannotReadObjectName);
    ObjectID = ReadValue<std::int32_t>(stream, EngineError::CannotReadObjectID);
  }
  virtual void SaveToStream(TLDBStream& stream) const {
    WriteShortString(stream, Name, EngineError::CannotWriteObjectNameLength, EngineError::CannotWriteObjectName);
    WriteValue(stream, ObjectID, EngineError::CannotWriteObjectID);
  }

protected:
  explicit TLDBMetaObjectDef(std::int32_t objectId) : ObjectID(objectId) {}
  TLDBMetaObjectDef(const TLDBMetaObjectDef&) = default;
  TLDBMetaObjectDef& operator=(const TLDBMetaObjectDef&) = default;
};

// An owning list of definitions of type Def. A derived list says how an entry of a stored
// kind is created and how entries are saved.
template <class Def>
class TLDBMetaObjectDefs {
public:
  virtual ~TLDBMetaObjectDefs() = default;
  TLDBMetaObjectDefs() = default;
  TLDBMetaObjectDefs(const TLDBMetaObjectDefs&) = delete;
  TLDBMetaObjectDefs& operator=(const TLDBMetaObjectDefs&) = delete;

  std::int32_t GetCount() const { return static_cast<std::int32_t>(items_.size()); }
  std::int32_t LoadedCount() const { return loadedCount_; }
  Def& GetDef(std::int32_t index) const { return *items_.at(static_cast<std::size_t>(index)); }

  std::int32_t Add(std::unique_ptr<Def> def) {
    items_.push_back(std::move(def));
    return GetCount() - 1;
  }
  void Insert(std::int32_t index, std::unique_ptr<Def> def) {
    items_.insert(items_.begin() + CheckedIndex(index, true), std::move(def));
  }
  // Frees the definition at that position and stores the new one there.
  void PutDef(std::int32_t index, std::unique_ptr<Def> def) {
    items_.at(static_cast<std::size_t>(index)) = std::move(def);
  }
  void Delete(std::int32_t index) { items_.erase(items_.begin() + CheckedIndex(index, false)); }
  void Move(std::int32_t currentIndex, std::int32_t newIndex) {
    auto def = std::move(items_.at(static_cast<std::size_t>(currentIndex)));
    items_.erase(items_.begin() + currentIndex);
    items_.insert(items_.begin() + CheckedIndex(newIndex, true), std::move(def));
  }
  void Clear() { items_.clear(); }

  std::int32_t IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (text::SameText(items_[i]->Name, name)) return static_cast<std::int32_t>(i);
    return -1;
  }
  Def* FindByName(std::string_view name) const {
    const std::int32_t index = IndexOf(name);
    return index < 0 ? nullptr : items_[static_cast<std::size_t>(index)].get();
  }
  std::int32_t IndexOfID(std::int32_t id) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
      if (items_[i]->ObjectID == id) return static_cast<std::int32_t>(i);
    return -1;
  }
  Def* FindByID(std::int32_t id) const {
    const std::int32_t index = IndexOfID(id);
    return index < 0 ? nullptr : items_[static_cast<std::size_t>(index)].get();
  }

  // Stream form: the count (4 bytes), then the entries.
  void LoadFromStream(TLDBStream& stream) {
    Clear();
    loadedCount_ = ReadValue<std::int32_t>(stream, EngineError::CannotReadObjectCount);
    for (std::int32_t i = 0; i < loadedCount_; ++i) items_.push_back(LoadEntry(stream));
  }
  virtual void SaveToStream(TLDBStream& stream) const {
    WriteValue(stream, GetCount(), EngineError::CannotWriteObjectCount);
    for (const auto& def : items_) SaveEntry(stream, *def);
  }

  // Becomes a copy of `source`; two entries of one name (ignoring case) raise 10424 in the
  // lists that reject them.
  void Assign(const TLDBMetaObjectDefs& source) {
    Clear();
    items_.reserve(source.items_.size());
    for (const auto& def : source.items_) {
      if (RejectsDuplicateNames() && IndexOf(def->Name) >= 0)
        throw ELDBException::CreateFmt(EngineError::DuplicateFieldName, "Duplicate field name %s", def->Name);
      items_.push_back(CopyEntry(*def));
    }
  }

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

protected:
  virtual std::unique_ptr<Def> LoadEntry(TLDBStream& stream) = 0;
  virtual void SaveEntry(TLDBStream& stream, const Def& def) const { def.SaveToStream(stream); }
  virtual std::unique_ptr<Def> CopyEntry(const Def& def) const = 0;
  virtual bool RejectsDuplicateNames() const { return true; }

private:
  std::size_t CheckedIndex(std::int32_t index, bool endAllowed) const {
    const auto limit = static_cast<std::int32_t>(items_.size()) + (endAllowed ? 1 : 0);
    if (index < 0 || index >= limit)
      throw ELDBException::CreateFmt(EngineError::ItemNumberInvalid,
                                     "Invalid item number - ItemNo = %d, ItemCount = %d", index, GetCount());
    return static_cast<std::size_t>(index);
  }

  std::vector<std::unique_ptr<Def>> items_;
  std::int32_t loadedCount_ = 0;
};

}  // namespace ldb
