/*
 * Turns constraint definitions into their stream form and back, and creates the right class for a
 * stored kind. An entry travels as a kind byte, the common metadata of the base class, three
 * object references and then whatever the kind adds: bounds for a check, a column list for a
 * unique or primary key. The list methods handle the kind byte, while each class handles its own
 * body, so saving and loading must keep the same order of fields. Tables of error codes give the
 * shared reference code its kind-specific errors.
 */
#include "dbengine/storage/definitions/constraint_defs.h"

namespace ldb {
// Shared by the constraint classes; only the size prefix and the error codes vary. The order of
// the `refs` array is both the order in the stream and the index into each row of `codes`, so
// reordering it changes the stored format and mismatches the errors.
void TLDBConstraintDef::SaveRefs(TLDBStream& stream, SizePrefix prefix,
                                 const ConstraintRefCodes& codes) const {
  const TLDBObjectRef* refs[3] = {&ReservedRef, &TableRef, &TargetRef};
  // The ids go out as one run before the first name, so two loops are needed; merging them into
  // one would interleave ids and names and make existing streams unreadable.
  for (int i = 0; i < 3; ++i) WriteValue(stream, refs[i]->ObjectID, codes.ids[i]);
  for (int i = 0; i < 3; ++i)
    WriteSizedShortString(stream, refs[i]->Name, prefix, codes.sizes[i], codes.bytes[i]);
}

// Mirror of SaveRefs: the array must list the references in the same order, and `prefix` must be
// the one used for saving, since a one-byte size read as four bytes would swallow the start of the
// name.
void TLDBConstraintDef::LoadRefs(TLDBStream& stream, SizePrefix prefix, const ConstraintRefCodes& codes) {
  TLDBObjectRef* refs[3] = {&ReservedRef, &TableRef, &TargetRef};
  for (int i = 0; i < 3; ++i) refs[i]->ObjectID = ReadValue<std::int32_t>(stream, codes.ids[i]);
  for (int i = 0; i < 3; ++i)
    refs[i]->Name = ReadSizedShortString(stream, prefix, codes.sizes[i], codes.bytes[i]);
}

namespace {

// Each table has three rows, for ids, name sizes and name bytes, and within a row the order is
// reserved, table, target. The initializers are positional, so a swapped entry still compiles but
// reports the wrong step.
constexpr ConstraintRefCodes kNotNullSave{
    {EngineError::CannotWriteNotNullConstraintReservedRefId, EngineError::CannotWriteNotNullConstraintTableRefId,
     EngineError::CannotWriteNotNullConstraintTargetRefId},
    {EngineError::CannotWriteNotNullConstraintReservedRefNameSize,
     EngineError::CannotWriteNotNullConstraintTableRefNameSize,
     EngineError::CannotWriteNotNullConstraintTargetRefNameSize},
    {EngineError::CannotWriteNotNullConstraintReservedRefName, EngineError::CannotWriteNotNullConstraintTableRefName,
     EngineError::CannotWriteNotNullConstraintTargetRefName}};
constexpr ConstraintRefCodes kNotNullLoad{
    {EngineError::CannotReadNotNullConstraintReservedRefId, EngineError::CannotReadNotNullConstraintTableRefId,
     EngineError::CannotReadNotNullConstraintTargetRefId},
    {EngineError::CannotReadNotNullConstraintReservedRefNameSize,
     EngineError::CannotReadNotNullConstraintTableRefNameSize,
     EngineError::CannotReadNotNullConstraintTargetRefNameSize},
    {EngineError::CannotReadNotNullConstraintReservedRefName, EngineError::CannotReadNotNullConstraintTableRefName,
     EngineError::CannotReadNotNullConstraintTargetRefName}};
constexpr ConstraintRefCodes kCheckSave{
    {EngineError::CannotWriteCheckConstraintReservedRefId, EngineError::CannotWriteCheckConstraintTableRefId,
     EngineError::CannotWriteCheckConstraintTargetRefId},
    {EngineError::CannotWriteCheckConstraintReservedRefNameSize,
     EngineError::CannotWriteCheckConstraintTableRefNameSize, EngineError::CannotWriteCheckConstraintTargetRefNameSize},
    {EngineError::CannotWriteCheckConstraintReservedRefName, EngineError::CannotWriteCheckConstraintTableRefName,
     EngineError::CannotWriteCheckConstraintTargetRefName}};
constexpr ConstraintRefCodes kCheckLoad{
    {EngineError::CannotReadCheckConstraintReservedRefId, EngineError::CannotReadCheckConstraintTableRefId,
     EngineError::CannotReadCheckConstraintTargetRefId},
    {EngineError::CannotReadCheckConstraintReservedRefNameSize, EngineError::CannotReadCheckConstraintTableRefNameSize,
     EngineError::CannotReadCheckConstraintTargetRefNameSize},
    {EngineError::CannotReadCheckConstraintReservedRefName, EngineError::CannotReadCheckConstraintTableRefName,
     EngineError::CannotReadCheckConstraintTargetRefName}};
// Some codes here serve more than one step: the code for writing the target id is also the one for
// writing the table name. A code from this table therefore does not always identify the failing
// field.
constexpr ConstraintRefCodes kUniqueSave{
    {EngineError::CannotWriteUniqueConstraintReservedRefId, EngineError::CannotWriteUniqueConstraintTableRefId,
     EngineError::CannotStreamUniqueConstraintRefIdOrName},
    {EngineError::CannotWriteUniqueConstraintReservedRefNameSize, EngineError::CannotStreamUniqueConstraintRefIdOrSize,
     EngineError::CannotWriteUniqueConstraintTargetRefNameSize},
    {EngineError::CannotWriteUniqueRefNameOrUnknownConstraintKind, EngineError::CannotStreamUniqueConstraintRefIdOrName,
     EngineError::CannotWriteUniqueConstraintTargetRefName}};
// The last two name codes, for the target's size and bytes, are the same ones that saving a column
// name uses, so they can come from a read as well as from a write.
constexpr ConstraintRefCodes kUniqueLoad{
    {EngineError::CannotReadUniqueConstraintReservedRefId, EngineError::CannotReadUniqueConstraintTableRefId,
     EngineError::CannotStreamUniqueConstraintRefIdOrSize},
    {EngineError::CannotReadUniqueConstraintReservedRefNameSize,
     EngineError::CannotReadUniqueConstraintTableRefNameSize, EngineError::CannotStreamUniqueColumnNameSize},
    {EngineError::CannotReadUniqueConstraintReservedRefName, EngineError::CannotReadUniqueConstraintTableRefName,
     EngineError::CannotStreamUniqueColumnName}};

}  // namespace

void TLDBConstraintDefNotNull::SaveToStream(TLDBStream& stream) const {
  TLDBMetaObjectDef::SaveToStream(stream);
  // With a byte prefix the size counts the length byte too, so a name of 255 characters is stored
  // with 254.
  SaveRefs(stream, SizePrefix::Byte, kNotNullSave);
}

void TLDBConstraintDefNotNull::LoadFromStream(TLDBStream& stream) {
  TLDBMetaObjectDef::LoadFromStream(stream);
  LoadRefs(stream, SizePrefix::Byte, kNotNullLoad);
}

void TLDBConstraintDefCheck::SaveToStream(TLDBStream& stream) const {
  TLDBMetaObjectDef::SaveToStream(stream);
  SaveRefs(stream, SizePrefix::Byte, kCheckSave);
  // The bounds follow the references with no flag or count before them; both are written even when
  // null, so that loading can read two values unconditionally.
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
  // Unique and primary keys use 32-bit name sizes, unlike the other kinds, which lets a name keep
  // all 255 characters.
  SaveRefs(stream, SizePrefix::Int32, kUniqueSave);
  // The count goes first because the columns carry no end marker; the loader relies on it to know
  // where this constraint stops and the next entry begins.
  WriteValue(stream, static_cast<std::int32_t>(Columns.size()), EngineError::PrimaryKeyViolatedOrColumnCountUnwritable);
  for (const TLDBConstraintColumn& column : Columns) {
    WriteValue(stream, column.FieldObjectID, EngineError::UniqueViolatedOrColumnFieldIdUnwritable);
    WriteSizedShortString(stream, column.FieldName, SizePrefix::Int32, EngineError::CannotStreamUniqueColumnNameSize,
                          EngineError::CannotStreamUniqueColumnName);
  }
}

void TLDBConstraintDefUnique::LoadFromStream(TLDBStream& stream) {
  TLDBMetaObjectDef::LoadFromStream(stream);
  LoadRefs(stream, SizePrefix::Int32, kUniqueLoad);
  const auto count = ReadValue<std::int32_t>(stream, EngineError::UniqueColumnCountUnreadable);
  // A negative count is rejected before the old columns are dropped. Zero is accepted and leaves
  // the list empty.
  if (count < 0)
    throw ELDBException::CreateFmt(EngineError::UniqueColumnCountUnreadable, "Invalid column count in stream: %d",
                                   count);
  // Loading replaces the columns instead of adding to them, so an object may be loaded again. If a
  // later read throws, the columns read so far stay in the list.
  Columns.clear();
  for (std::int32_t i = 0; i < count; ++i) {
    TLDBConstraintColumn column;
    column.FieldObjectID = ReadValue<std::int32_t>(stream, EngineError::CannotReadUniqueColumnFieldId);
    column.FieldName = ReadSizedShortString(stream, SizePrefix::Int32, EngineError::CannotReadUniqueColumnNameSize,
                                            EngineError::CannotReadUniqueColumnName);
    Columns.push_back(std::move(column));
  }
}

// Takes the raw byte from the stream instead of the enum so that unknown values reach the default
// branch. The kinds are not contiguous: 0, 2, 3 and 4 are valid, while 1 throws.
std::unique_ptr<TLDBConstraintDef> CreateConstraintDef(std::uint8_t kind) {
  switch (kind) {
    // A primary key inherits the stream methods of the unique key, so their bodies have the same
    // layout and only the kind byte tells them apart in a stream.
    case ckPrimary: return std::make_unique<TLDBConstraintDefPrimary>();
    case ckUnique: return std::make_unique<TLDBConstraintDefUnique>();
    case ckNotNull: return std::make_unique<TLDBConstraintDefNotNull>();
    case ckCheck: return std::make_unique<TLDBConstraintDefCheck>();
    default:
      // This code also reports a failed write of a unique key's reserved reference name; the
      // message text distinguishes the two cases.
      throw ELDBException::CreateFmt(EngineError::CannotWriteUniqueRefNameOrUnknownConstraintKind,
                                     "Unknown Constraint Type: '%d'", kind);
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
  // The kind must be read first, as it chooses the class whose LoadFromStream understands the
  // bytes that follow. The constructor fixes the kind, and loading the body does not change it.
  auto def = CreateConstraintDef(ReadValue<std::uint8_t>(stream, EngineError::CannotReadConstraintKind));
  // Should the body fail to load, the exception leaves with `def` still owned here, so the partly
  // filled object is destroyed and never returned to the caller.
  def->LoadFromStream(stream);
  return def;
}

void TLDBConstraintDefs::SaveEntry(TLDBStream& stream, const TLDBConstraintDef& def) const {
  // The kind is written here and not by the definition's own SaveToStream, so a definition saved
  // directly cannot be read back through LoadEntry.
  WriteValue<std::uint8_t>(stream, def.ConstraintKind(), EngineError::CannotWriteConstraintKind);
  def.SaveToStream(stream);
}

}  // namespace ldb
