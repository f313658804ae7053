#include "dbengine/storage/definitions/constraint_defs.h"

namespace ldb {
void TLDBConstraintDef::SaveRefs(TLDBStream& stream, SizePrefix prefix,
                                 const ConstraintRefCodes& codes) const {
  const TLDBObjectRef* refs[3] = {&ReservedRef, &TableRef, &TargetRef};
  for (int i = 0; i < 3; ++i) WriteValue(stream, refs[i]->ObjectID, codes.ids[i]);
  for (int i = 0; i < 3; ++i)
    WriteSizedShortString(stream, refs[i]->Name, prefix, codes.sizes[i], codes.bytes[i]);
}

void TLDBConstraintDef::LoadRefs(TLDBStream& stream, SizePrefix prefix, const ConstraintRefCodes& codes) {
  TLDBObjectRef* refs[3] = {&ReservedRef, &TableRef, &TargetRef};
  for (int i = 0; i < 3; ++i) refs[i]->ObjectID = ReadValue<std::int32_t>(stream, codes.ids[i]);
  for (int i = 0; i < 3; ++i)
    refs[i]->Name = ReadSizedShortString(stream, prefix, codes.sizes[i], codes.bytes[i]);
}

namespace {

constexpr ConstraintRefCodes kNotNullSave{{10240, 10241, 10242},
                                                   {10243, 10245, 10247},
                                                   {10244, 10246, 10248}};
constexpr ConstraintRefCodes kNotNullLoad{{10249, 10250, 10251},
                                                   {10252, 10254, 10256},
                                                   {10253, 10255, 10257}};
constexpr ConstraintRefCodes kCheckSave{{10227, 10228, 10229},
                                                 {10221, 10223, 10225},
                                                 {10222, 10224, 10226}};
constexpr ConstraintRefCodes kCheckLoad{{10230, 10231, 10232},
                                                 {10233, 10235, 10237},
                                                 {10234, 10236, 10238}};
constexpr ConstraintRefCodes kUniqueSave{{30313, 30314, 30318},
                                                  {30315, 30317, 30323},
                                                  {30316, 30318, 30324}};
constexpr ConstraintRefCodes kUniqueLoad{{30303, 30304, 30317},
                                                  {30305, 30307, 30321},
                                                  {30306, 30308, 30322}};

}  // namespace

void TLDBConstraintDefNotNull::SaveToStream(TLDBStream& stream) const {
  TLDBMetaObjectDef::SaveToStream(stream);
  SaveRefs(stream, SizePrefix::Byte, kNotNullSave);
}

void TLDBConstraintDefNotNull::LoadFromStream(TLDBStream& stream) {
  TLDBMetaObjectDef::LoadFromStream(stream);
  LoadRefs(stream, SizePrefix::Byte, kNotNullLoad);
}

void TLDBConstraintDefCheck::SaveToStream(TLDBStream& stream) const {
  TLDBMetaObjectDef::SaveToStream(stream);
  SaveRefs(stream, SizePrefix::Byte, kCheckSave);
  MinValue.SaveToStream(stream);
  MaxValue.SaveToStream(stream);
}

void TLDBConstraintDefCheck::LoadFromStream(TLDBStream& stream) {
  TLDBMetaObjectDef::LoadFromStream(stream);
  LoadRefs(stream, SizePrefix::Byte, kCheckLoad);
  MinValue.LoadFromStream(stream);
  MaxValue.LoadFromStream(stream);
}

void TLDBConstraintDefUnique::SaveToStream(TLDBStream& stream) const {
  TLDBMetaObjectDef::SaveToStream(stream);
  SaveRefs(stream, SizePrefix::Int32, kUniqueSave);
  WriteValue(stream, static_cast<std::int32_t>(Columns.size()), 30319);
  for (const TLDBConstraintColumn& column : Columns) {
    WriteValue(stream, column.FieldObjectID, 30320);
    WriteSizedShortString(stream, column.FieldName, SizePrefix::Int32, 30321, 30322);
  }
}

void TLDBConstraintDefUnique::LoadFromStream(TLDBStream& stream) {
  TLDBMetaObjectDef::LoadFromStream(stream);
  LoadRefs(stream, SizePrefix::Int32, kUniqueLoad);
  const auto count = ReadValue<std::int32_t>(stream, 30309);
  if (count < 0) throw ELDBException::CreateFmt(30309, "Invalid column count in stream: %d", count);
  Columns.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    TLDBConstraintColumn column;
    column.FieldObjectID = ReadValue<std::int32_t>(stream, 30310);
    column.FieldName = ReadSizedShortString(stream, SizePrefix::Int32, 30311, 30312);
    Columns.push_back(std::move(column));
  }
}

std::unique_ptr<TLDBConstraintDef> CreateConstraintDef(std::uint8_t kind) {
  switch (kind) {
    case ckPrimary: return std::make_unique<TLDBConstraintDefPrimary>();
    case ckUnique: return std::make_unique<TLDBConstraintDefUnique>();
    case ckNotNull: return std::make_unique<TLDBConstraintDefNotNull>();
    case ckCheck: return std::make_unique<TLDBConstraintDefCheck>();
    default:
      throw ELDBException::CreateFmt(30316, "Unknown Constraint Type: '%d'", kind);
  }
}

TLDBConstraintDefNotNull& TLDBConstraintDefs::AddNotNull() {
  return AddNew<TLDBConstraintDefNotNull>();
}
TLDBConstraintDefCheck& TLDBConstraintDefs::AddCheck() { return AddNew<TLDBConstraintDefCheck>(); }
TLDBConstraintDefPrimary& TLDBConstraintDefs::AddPrimary() {
  return AddNew<TLDBConstraintDefPrimary>();
}
TLDBConstraintDefUnique& TLDBConstraintDefs::AddUnique() {
  return AddNew<TLDBConstraintDefUnique>();
}

std::unique_ptr<TLDBConstraintDef> TLDBConstraintDefs::LoadEntry(TLDBStream& stream) {
  auto def = CreateConstraintDef(ReadValue<std::uint8_t>(stream, 10220));
  def->LoadFromStream(stream);
  return def;
}

void TLDBConstraintDefs::SaveEntry(TLDBStream& stream, const TLDBConstraintDef& def) const {
  WriteValue<std::uint8_t>(stream, def.ConstraintKind(), 10219);
  def.SaveToStream(stream);
}

}  // namespace ldb
