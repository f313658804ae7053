#pragma once
// Index definitions: every index is a B-tree over an ordered list of columns. Temporary
// indexes belong to one session and are never stored.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/definitions/field_defs.h"
#include "dbengine/storage/definitions/meta_object_defs.h"

namespace ldb {

inline constexpr std::int32_t kDefaultMaxIndexedSize = 20;

struct TLDBIndexColumn {
  std::string FieldName;
  std::uint8_t Descending = 0;
  std::uint8_t CaseInsensitive = 0;
  std::int32_t MaxIndexedSize = kDefaultMaxIndexedSize;
};

class TLDBIndexDef : public TLDBMetaObjectDef {
public:
  TLDBIndexDef() : TLDBMetaObjectDef(0) {}
  TLDBIndexDef(const TLDBIndexDef&) = default;
  TLDBIndexDef& operator=(const TLDBIndexDef&) = default;

  std::uint8_t IndexKind = 0;
  std::vector<TLDBIndexColumn> Columns;
  std::uint8_t Unique = 0;
  std::uint8_t Primary = 0;
  std::int32_t RootPageNo = -1;
  std::uint8_t Temporary = 0;
  std::int32_t OwnerSessionID = -1;
  std::int32_t TemporaryVersion = 0;

  TLDBIndexColumn& GetColumn(std::int32_t index) { return Columns.at(static_cast<std::size_t>(index)); }
  std::int32_t GetColumnCount() const { return static_cast<std::int32_t>(Columns.size()); }
  void SetColumnCount(std::int32_t count) { Columns.resize(static_cast<std::size_t>(count)); }
  // One column per name: descending for the order "DESC", case-insensitive for "NO_CASE".
  // Lists of other lengths than the names raise 10278 (orders) or 10279 (cases).
  void SetColumns(const std::vector<std::string>& fieldNames,
                  const std::vector<std::string>& orders, const std::vector<std::string>& cases);
  void Assign(const TLDBIndexDef& source) { *this = source; }

  void LoadFromStream(TLDBStream& stream) override;
  void SaveToStream(TLDBStream& stream) const override;
};

class TLDBIndexDefs : public TLDBMetaObjectDefs<TLDBIndexDef> {
public:
  TLDBIndexDef& GetIndexDef(std::int32_t index) const { return GetDef(index); }
  void SetIndexDef(std::int32_t index, std::unique_ptr<TLDBIndexDef> def) {
    PutDef(index, std::move(def));
  }
  TLDBIndexDef& AddIndexDef();
  TLDBIndexDef* FindIndexDef(std::string_view name) const { return FindByName(name); }

  // The object id of the first index, in list order, that serves a sort or search on the
  // given fields (its leading columns match them in name, order and case), or -1.
  // Orders: "ASC", "DESC" or anything else for either; cases: "CASE", "NO_CASE" or anything
  // else. Lists of other lengths than the names raise 10276 (orders) or 10277 (cases).
  std::int32_t FindIndexForColumns(const std::vector<std::string>& fieldNames,
                                   const std::vector<std::string>& orders,
                                   const TLDBFieldDefs& fieldDefs, std::int32_t sessionId,
                                   const std::vector<std::string>& cases) const;

  // Saves only the indexes that are not temporary.
  void SaveToStream(TLDBStream& stream) const override;

protected:
  std::unique_ptr<TLDBIndexDef> LoadEntry(TLDBStream& stream) override;
  std::unique_ptr<TLDBIndexDef> CopyEntry(const TLDBIndexDef& def) const override;
};

}  // namespace ldb
