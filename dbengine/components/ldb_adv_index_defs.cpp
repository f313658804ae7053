/*
 * Keeps index definitions as separately owned objects, so references to them survive further calls
 * of Add. Copying a list makes new objects and can leave out temporary indexes.
 */
#include "dbengine/components/ldb_adv_index_defs.h"

#include "platform/text/ascii_case.h"

namespace ldb {

TLDBAdvIndexDef& TLDBAdvIndexDefs::Add() {
  items_.push_back(std::make_unique<TLDBAdvIndexDef>());
  return *items_.back();
}

TLDBAdvIndexDef& TLDBAdvIndexDefs::Add(std::string name, std::string fields, std::string descFields,
                                       std::string caseInsFields, std::string maxIndexedSizes,
                                       bool isTemporary, TLDBIndexOptions options) {
  TLDBAdvIndexDef& def = Add();
  def.Name = std::move(name);
  def.Fields = std::move(fields);
  def.DescFields = std::move(descFields);
  def.CaseInsFields = std::move(caseInsFields);
  def.MaxIndexedSizes = std::move(maxIndexedSizes);
  def.IsTemporary = isTemporary;
  def.Options = options;
  return def;
}

void TLDBAdvIndexDefs::Assign(const TLDBAdvIndexDefs& source, bool skipTemporary) {
  // Clear would otherwise destroy the very items to be copied.
  if (&source == this) return;
  Clear();
  for (const auto& def : source.items_) {
    // The name counts even when the flag is not set: "MyTemporaryIdx" is left out, because the
    // word is looked for anywhere in the uppercased name.
    if (skipTemporary &&
        (def->IsTemporary || text::AsciiUpperCase(def->Name).find("TEMPORARY") != std::string::npos))
      continue;
    items_.push_back(std::make_unique<TLDBAdvIndexDef>(*def));
  }
}

}  // namespace ldb
