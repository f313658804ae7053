/*
 * Translates field and index definitions by walking the source in order and appending to the
 * target, so entry i of one form matches entry i of the other. The engine form keeps limits and
 * not-null rules as separate constraint objects, while the other two forms hold them as properties
 * of the field; the field conversions split and merge them accordingly. Index definitions go
 * through BuildIndexDef on the way in and are joined back into name lists on the way out.
 * AdvFieldDefsToEngineDefs reads indexes already in engine form, so those have to be converted
 * first. No state is kept between calls.
 */
#include "dbengine/components/ldb_definition_conversions.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "dbengine/storage/definitions/name_length.h"
#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/tables/index_constraint.h"
#include "dbengine/storage/values/data_types.h"
#include "platform/text/ascii_case.h"

namespace ldb {

namespace {

// Decides whether EngineDefsToFieldDefs passes on a stored size; a type that is not listed is
// reported with size 0.
bool HasSize(std::uint8_t advancedType) {
  switch (advancedType) {
    case aftChar:
    case aftString:
    case aftWideChar:
    case aftWideString:
    case aftBytes:
    case aftVarBytes:
      return true;
    default:
      return false;
  }
}

// Strips blanks only, not tabs. Once a first non-blank is found, a last one must exist too: "  ab
// " has them at 2 and 3, giving length 2.
std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// The names of a list: commas count as semicolons, each name trimmed.
std::vector<std::string> SplitNameList(std::string list) {
  std::replace(list.begin(), list.end(), ',', ';');
  std::vector<std::string> names;
  // Without this return the loop would make one empty name out of an empty list.
  if (list.empty()) return names;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = list.find(';', start);
    // For the last name `end` is npos, and substr clamps the oversized count to the end of the
    // text. Empty entries are kept so that positions hold: "10,,5" gives "10", "" and "5".
    names.push_back(Trimmed(std::string_view(list).substr(start, end - start)));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return names;
}

bool ListHasName(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return text::SameText(n, name); });
}

// Uses the separator SplitNameList reads: A and B give "A;B". No parts give an empty string, which
// splits back into no names.
std::string Joined(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts) joined += (joined.empty() ? "" : ";") + part;
  return joined;
}

// The position in the cursor's list of the table field a constraint names.
std::int32_t CursorFieldOf(const TLDBFieldDefs& engineFieldDefs, const TLDBFieldDefs& tableFieldDefs,
                           std::int32_t fieldId, EngineError missingCode) {
  // The lookup takes two steps, because a constraint knows the field's ID and a cursor field knows
  // its table position. If ID 7 is table field 2 and cursor field 0 has TableFieldNo 2, the result
  // is 0.
  const std::int32_t tableFieldNo = tableFieldDefs.IndexOfID(fieldId);
  // A negative table position skips the scan, so it cannot match a cursor field that has a
  // negative TableFieldNo, and ends in the exception.
  for (std::int32_t i = 0; tableFieldNo >= 0 && i < engineFieldDefs.GetCount(); ++i)
    if (engineFieldDefs.GetDef(i).TableFieldNo == tableFieldNo) return i;
  throw ELDBException::CreateFmt(missingCode, "Field #%d not found", fieldId);
}

}  // namespace

void FieldDefsToEngineFieldDefs(const data::TFieldDefs& fieldDefs, TLDBFieldDefs& engineFieldDefs) {
  engineFieldDefs.Clear();
  for (int i = 0; i < fieldDefs.Count(); ++i) {
    TLDBFieldDef& def = engineFieldDefs.AddFieldDef();
    // A longer name is cut silently rather than refused.
    def.Name = fieldDefs[i].Name().substr(0, kMaxNameLength);
    def.SetDataType(FieldTypeToAdvancedType(fieldDefs[i].DataType()), fieldDefs[i].Size());
  }
}

// Fills only what the dataset form knows; limits, defaults, autoincrement and BLOB settings stay
// as Add creates them.
void FieldDefsToAdvFieldDefs(const data::TFieldDefs& fieldDefs, TLDBAdvFieldDefs& advFieldDefs) {
  advFieldDefs.Clear();
  for (int i = 0; i < fieldDefs.Count(); ++i) {
    TLDBAdvFieldDef& def = advFieldDefs.Add();
    def.Name = fieldDefs[i].Name();
    def.DataType = FieldTypeToAdvancedType(fieldDefs[i].DataType());
    def.Size = fieldDefs[i].Size();
    def.Required = fieldDefs[i].Required();
  }
}

// Limits, default values, autoincrement and BLOB settings have no place in this call and are
// dropped, so a round trip through the dataset form loses them.
void AdvFieldDefsToFieldDefs(const TLDBAdvFieldDefs& advFieldDefs, data::TFieldDefs& fieldDefs) {
  fieldDefs.Clear();
  for (std::int32_t i = 0; i < advFieldDefs.Count(); ++i) {
    const TLDBAdvFieldDef& def = advFieldDefs[i];
    fieldDefs.Add(def.Name, AdvancedTypeToFieldType(def.DataType), def.Size, def.Required);
  }
}

void AdvFieldDefsToEngineDefs(const TLDBAdvFieldDefs& advFieldDefs, TLDBFieldDefs& engineFieldDefs,
                              const TLDBIndexDefs& engineIndexDefs, bool temporary,
                              TLDBConstraintDefs& constraintDefs) {
  engineFieldDefs.Clear();
  constraintDefs.Clear();
  for (std::int32_t i = 0; i < advFieldDefs.Count(); ++i) {
    const TLDBAdvFieldDef& adv = advFieldDefs[i];
    TLDBFieldDef& def = engineFieldDefs.AddFieldDef();
    def.Name = adv.Name;
    def.SetDataType(adv.DataType, adv.Size);
    def.BLOBCompressionAlgorithm = adv.BlobCompressionAlgorithm;
    def.BLOBCompressionMode = adv.BlobCompressionMode;
    // Block sizes of 0 and -1 both become the default, while 1 is kept.
    def.BLOBBlockSize = adv.BlobBlockSize > 0 ? adv.BlobBlockSize : kDefaultBLOBBlockSize;
    def.AutoincIncrement = adv.AutoincIncrement;
    def.AutoincInitialValue = adv.AutoincInitialValue;
    def.AutoincMinValue = adv.AutoincMinValue;
    def.AutoincMaxValue = adv.AutoincMaxValue;
    def.AutoincCycled = adv.AutoincCycled ? 1 : 0;
    def.DefaultValue = adv.DefaultValue;
    // Passes over the field constraints alone, so it must stay below the assignments that
    // temporary tables need as well.
    if (temporary) continue;
    // The target carries both name and ID because the readers differ: EngineDefsToAdvFieldDefs
    // looks the field up by ID, EngineDefsToFieldDefs by name.
    if (adv.Required) constraintDefs.AddNotNull().TargetRef = {def.Name, def.ObjectID};
    // One limit is enough for a check; the other is then copied as null and stays unset when the
    // definitions are read back.
    if (!adv.MinValue.IsNull() || !adv.MaxValue.IsNull()) {
      TLDBConstraintDefCheck& check = constraintDefs.AddCheck();
      check.TargetRef = {def.Name, def.ObjectID};
      check.MinValue = adv.MinValue;
      check.MaxValue = adv.MaxValue;
    }
  }
  // Runs for temporary tables too, and after the loop above, so index constraints follow those of
  // the fields.
  for (std::int32_t i = 0; i < engineIndexDefs.GetCount(); ++i)
    IndexDefToConstraintDef(engineIndexDefs.GetIndexDef(i), constraintDefs);
}

void EngineDefsToAdvFieldDefs(const TLDBFieldDefs& engineFieldDefs, const TLDBFieldDefs& tableFieldDefs,
                              const TLDBConstraintDefs& constraintDefs, TLDBAdvFieldDefs& advFieldDefs) {
  advFieldDefs.Clear();
  for (std::int32_t i = 0; i < engineFieldDefs.GetCount(); ++i) {
    const TLDBFieldDef& def = engineFieldDefs.GetDef(i);
    TLDBAdvFieldDef& adv = advFieldDefs.Add();
    adv.Name = def.Name;
    adv.ObjectID = def.ObjectID;
    adv.DataType = def.AdvancedType;
    // The stored size of a GUID is not passed on; the advanced form shows 0 for it.
    adv.Size = def.AdvancedType == aftGuid ? 0 : def.Size;
    adv.AutoincIncrement = def.AutoincIncrement;
    adv.AutoincInitialValue = def.AutoincInitialValue;
    adv.AutoincMinValue = def.AutoincMinValue;
    adv.AutoincMaxValue = def.AutoincMaxValue;
    adv.AutoincCycled = def.AutoincCycled != 0;
    // Values up to 3 pass unchanged; 4 and above become 0.
    adv.BlobCompressionAlgorithm = def.BLOBCompressionAlgorithm <= 3 ? def.BLOBCompressionAlgorithm : 0;
    adv.BlobCompressionMode = def.BLOBCompressionMode;
    adv.BlobBlockSize = def.BLOBBlockSize;
    adv.DefaultValue = def.DefaultValue;
  }
  // Fields must be complete before this loop: advanced entry i was made from cursor field i, so
  // the position CursorFieldOf returns also indexes advFieldDefs. If a constraint raises an
  // exception, the target already holds the fields and the constraints handled so far.
  for (std::int32_t i = 0; i < constraintDefs.GetCount(); ++i) {
    const TLDBConstraintDef& constraint = constraintDefs.GetConstraintDef(i);
    switch (constraint.ConstraintKind()) {
      // Keys are not field properties; EngineIndexDefsToAdvIndexDefs carries them as index
      // options.
      case ckPrimary:
      case ckUnique:
        break;
      case ckNotNull:
        advFieldDefs[CursorFieldOf(engineFieldDefs, tableFieldDefs, constraint.TargetRef.ObjectID,
                                   EngineError::NotNullConstraintFieldMissing)]
            .Required = true;
        break;
      case ckCheck: {
        // The cast relies on the kind tested by the switch. When several checks name one field,
        // the last one's limits remain.
        const auto& check = static_cast<const TLDBConstraintDefCheck&>(constraint);
        TLDBAdvFieldDef& adv = advFieldDefs[CursorFieldOf(
            engineFieldDefs, tableFieldDefs, constraint.TargetRef.ObjectID, EngineError::CheckConstraintFieldMissing)];
        adv.MinValue = check.MinValue;
        adv.MaxValue = check.MaxValue;
        break;
      }
      default:
        throw ELDBException(EngineError::ConstraintKindNotConvertible, "Not implemented yet");
    }
  }
}

void EngineDefsToFieldDefs(const TLDBFieldDefs& engineFieldDefs, const TLDBConstraintDefs& constraintDefs,
                           data::TFieldDefs& fieldDefs) {
  fieldDefs.Clear();
  for (std::int32_t i = 0; i < engineFieldDefs.GetCount(); ++i) {
    const TLDBFieldDef& def = engineFieldDefs.GetDef(i);
    fieldDefs.Add(def.Name, AdvancedTypeToFieldType(def.AdvancedType),
                  HasSize(def.AdvancedType) ? def.Size : 0);
  }
  for (std::int32_t i = 0; i < constraintDefs.GetCount(); ++i) {
    const TLDBConstraintDef& constraint = constraintDefs.GetConstraintDef(i);
    if (constraint.ConstraintKind() != ckNotNull) continue;
    // A constraint whose field is not in the list is skipped here, where EngineDefsToAdvFieldDefs
    // would raise an exception.
    data::TFieldDef* field = fieldDefs.Find(constraint.TargetRef.Name);
    if (field != nullptr && field->DataType() != data::ftAutoInc) field->SetRequired(true);
  }
}

// Descending and case-insensitive columns are matched by name, sizes by position. With fields
// "Name;Age", descFields "Age" and maxIndexedSizes "30", Name is ascending with size 30, and Age
// is descending with the size a new column starts with.
void BuildIndexDef(TLDBIndexDef& indexDef, const std::string& name, const std::string& fields,
                   const data::TFieldDefs& fieldDefs, const std::string& maxIndexedSizes,
                   const std::string& caseInsFields, const std::string& descFields, bool temporary,
                   TLDBIndexOptions options) {
  if (name.empty())
    throw ELDBException::CreateFmt(EngineError::InvalidIndexNameToBuild, "Invalid index name '%s'", name);
  if (fields.empty())
    throw ELDBException::CreateFmt(EngineError::IndexHasNoFields, "Cannot find index field '%s'", fields);
  indexDef.Name = name;
  indexDef.Unique = options.Contains(ixUnique) ? 1 : 0;
  indexDef.Primary = options.Contains(ixPrimary) ? 1 : 0;
  indexDef.Temporary = temporary ? 1 : 0;
  const std::vector<std::string> descending = SplitNameList(descFields);
  const std::vector<std::string> caseInsensitive = SplitNameList(caseInsFields);
  const std::vector<std::string> sizes = SplitNameList(maxIndexedSizes);
  const std::vector<std::string> names = SplitNameList(fields);
  indexDef.Columns.clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // An empty entry, as in "A;;B", is looked up like any other name. When this raises, indexDef
    // already has its name, flags and earlier columns, so the caller must not use it as a finished
    // definition.
    if (fieldDefs.IndexOf(names[i]) < 0)
      throw ELDBException::CreateFmt(EngineError::IndexFieldNotFound, "Cannot find index field '%s'", names[i]);
    TLDBIndexColumn column;
    column.FieldName = names[i];
    // The || binds tighter than the ?:, so either the list or the index-wide option sets the flag.
    column.Descending = ListHasName(descending, names[i]) || options.Contains(ixDescending) ? 1 : 0;
    column.CaseInsensitive =
        ListHasName(caseInsensitive, names[i]) || options.Contains(ixCaseInsensitive) ? 1 : 0;
    // Text that is no number makes std::stoi throw its own standard exception, not an
    // ELDBException.
    if (i < sizes.size() && !sizes[i].empty()) column.MaxIndexedSize = std::stoi(sizes[i]);
    indexDef.Columns.push_back(column);
  }
}

void AdvIndexDefsToEngineIndexDefs(const TLDBAdvIndexDefs& advIndexDefs, const data::TFieldDefs& fieldDefs,
                                   TLDBIndexDefs& engineIndexDefs) {
  engineIndexDefs.Clear();
  for (std::int32_t i = 0; i < advIndexDefs.Count(); ++i) {
    const TLDBAdvIndexDef& adv = advIndexDefs[i];
    // The entry is added before it is built, so a failure leaves it in engineIndexDefs, partly
    // filled. `fieldDefs` must already hold the fields the indexes name.
    BuildIndexDef(engineIndexDefs.AddIndexDef(), adv.Name, adv.Fields, fieldDefs, adv.MaxIndexedSizes,
                  adv.CaseInsFields, adv.DescFields, adv.IsTemporary, adv.Options);
  }
}

void EngineIndexDefsToAdvIndexDefs(const TLDBIndexDefs& engineIndexDefs, TLDBAdvIndexDefs& advIndexDefs) {
  advIndexDefs.Clear();
  for (std::int32_t i = 0; i < engineIndexDefs.GetCount(); ++i) {
    const TLDBIndexDef& def = engineIndexDefs.GetIndexDef(i);
    std::vector<std::string> all, descending, caseInsensitive, sizes;
    for (const TLDBIndexColumn& column : def.Columns) {
      all.push_back(column.FieldName);
      if (column.Descending != 0) descending.push_back(column.FieldName);
      if (column.CaseInsensitive != 0) caseInsensitive.push_back(column.FieldName);
      // Added for each column without exception, since BuildIndexDef pairs sizes with columns by
      // position.
      sizes.push_back(std::to_string(column.MaxIndexedSize));
    }
    // Only uniqueness and primary come back as options. An index on A and B built with
    // ixDescending returns as the descending list "A;B", which builds the same columns again.
    TLDBIndexOptions options;
    if (def.Unique != 0) options.Include(ixUnique);
    if (def.Primary != 0) options.Include(ixPrimary);
    // Add takes the descending list before the case-insensitive one and the sizes last;
    // BuildIndexDef takes these three in the reverse order.
    advIndexDefs.Add(def.Name, Joined(all), Joined(descending), Joined(caseInsensitive), Joined(sizes),
                     def.Temporary != 0, options);
  }
}

}  // namespace ldb
