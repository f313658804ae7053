#pragma once
// Constraint definitions: primary and unique keys over the columns of an index, not-null
// fields and checked bounds of a field.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dbengine/storage/definitions/meta_object_defs.h"
#include "dbengine/storage/errors_memory/error_codes.h"
#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

enum TLDBConstraintKind : std::uint8_t {
  ckPrimary = 0,
  ckUnique = 2,
  ckNotNull = 3,
  ckCheck = 4,
};

// A named reference to another object of the database.
struct TLDBObjectRef {
  std::string Name;
  std::int32_t ObjectID = 0;
  friend bool operator==(const TLDBObjectRef&, const TLDBObjectRef&) = default;
};

// The native error codes of the stream steps of a constraint's three references.
struct ConstraintRefCodes {
  EngineError ids[3];
  EngineError sizes[3];
  EngineError bytes[3];
};

class TLDBConstraintDef : public TLDBMetaObjectDef {
public:
  TLDBConstraintKind ConstraintKind() const { return kind_; }

  TLDBObjectRef ReservedRef;  // carried and stored, never set by the engine
  TLDBObjectRef TableRef;
  TLDBObjectRef TargetRef;    // the field (not-null, check) or the index (primary, unique)

  virtual std::unique_ptr<TLDBConstraintDef> Clone() const = 0;

protected:
  TLDBConstraintDef(TLDBConstraintKind kind, std::int32_t objectId)
      : TLDBMetaObjectDef(objectId), kind_(kind) {}
  TLDBConstraintDef(const TLDBConstraintDef&) = default;

  // The three ids, then the three names with their sizes, under the given codes.
  void SaveRefs(TLDBStream& stream, SizePrefix prefix, const ConstraintRefCodes& codes) const;
  void LoadRefs(TLDBStream& stream, SizePrefix prefix, const ConstraintRefCodes& codes);

private:
  TLDBConstraintKind kind_;
};

class TLDBConstraintDefNotNull : public TLDBConstraintDef {
public:
  TLDBConstraintDefNotNull() : TLDBConstraintDef(ckNotNull, 0) {}
  std::unique_ptr<TLDBConstraintDef> Clone() const override {
    return std::make_unique<TLDBConstraintDefNotNull>(*this);
  }
  void LoadFromStream(TLDBStream& stream) override;
  void SaveToStream(TLDBStream& stream) const override;
};

class TLDBConstraintDefCheck : public TLDBConstraintDef {
public:
  TLDBConstraintDefCheck() : TLDBConstraintDef(ckCheck, 0) {}
  TLDBVariant MinValue;  // null: no bound
  TLDBVariant MaxValue;
  std::unique_ptr<TLDBConstraintDef> Clone() const override {
    return std::make_unique<TLDBConstraintDefCheck>(*this);
  }
  void LoadFromStream(TLDBStream& stream) override;
  void SaveToStream(TLDBStream& stream) const override;
};

struct TLDBConstraintColumn {
  std::string FieldName;
  std::int32_t FieldObjectID = 0;
  friend bool operator==(const TLDBConstraintColumn&, const TLDBConstraintColumn&) = default;
};

class TLDBConstraintDefUnique : public TLDBConstraintDef {
public:
  TLDBConstraintDefUnique() : TLDBConstraintDef(ckUnique, -1) {}
  std::vector<TLDBConstraintColumn> Columns;
  std::unique_ptr<TLDBConstraintDef> Clone() const override {
    return std::make_unique<TLDBConstraintDefUnique>(*this);
  }
  void LoadFromStream(TLDBStream& stream) override;
  void SaveToStream(TLDBStream& stream) const override;

protected:
  explicit TLDBConstraintDefUnique(TLDBConstraintKind kind) : TLDBConstraintDef(kind, -1) {}
};

class TLDBConstraintDefPrimary : public TLDBConstraintDefUnique {
public:
  TLDBConstraintDefPrimary() : TLDBConstraintDefUnique(ckPrimary) {}
  std::unique_ptr<TLDBConstraintDef> Clone() const override {
    return std::make_unique<TLDBConstraintDefPrimary>(*this);
  }
};

// A new, empty constraint of a stored kind; 30316 "Unknown Constraint Type: '%d'" otherwise.
std::unique_ptr<TLDBConstraintDef> CreateConstraintDef(std::uint8_t kind);

class TLDBConstraintDefs : public TLDBMetaObjectDefs<TLDBConstraintDef> {
public:
  TLDBConstraintDef& GetConstraintDef(std::int32_t index) const { return GetDef(index); }
  TLDBConstraintDefNotNull& AddNotNull();
  TLDBConstraintDefCheck& AddCheck();
  TLDBConstraintDefPrimary& AddPrimary();
  TLDBConstraintDefUnique& AddUnique();

protected:
  // Each entry is its kind byte followed by its stream form.
  std::unique_ptr<TLDBConstraintDef> LoadEntry(TLDBStream& stream) override;
  void SaveEntry(TLDBStream& stream, const TLDBConstraintDef& def) const override;
  std::unique_ptr<TLDBConstraintDef> CopyEntry(const TLDBConstraintDef& def) const override {
    return def.Clone();
  }
  bool RejectsDuplicateNames() const override { return false; }

private:
  template <class Def>
  Def& AddNew() {
    auto def = std::make_unique<Def>();
    Def& added = *def;
    Add(std::move(def));
    return added;
  }
};

}  // namespace ldb
