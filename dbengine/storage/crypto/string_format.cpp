/*
 * Converts byte strings to text and back through format objects found by numeric identifier in a
 * process-wide list. Both conversions run the same path: look the format up, have it check the
 * input, then call its virtual encoder or decoder, with EStringFormat thrown when either of the
 * first two steps fails. The list holds plain pointers and owns nothing, so a registered format
 * must outlive every later lookup.
 */
#include "dbengine/storage/crypto/string_format.h"

#include <vector>

#include "dbengine/storage/crypto/string_format_hex.h"
#include "dbengine/storage/crypto/string_format_uu.h"

namespace ldb {

std::string TStringFormat::FromText(std::string_view value) const { return std::string(value); }

std::string TStringFormat::ToText(std::string_view value) const { return std::string(value); }

bool TStringFormat::IsValidText(std::string_view, bool) const { return true; }

const TStringFormat& TStringFormat::Class() {
  static const TStringFormat instance;
  return instance;
}

namespace {

std::vector<TStringFormatClass>& StringFormatRegistry() {
  static std::vector<TStringFormatClass> registry;
  return registry;
}

void AddFormats(std::initializer_list<TStringFormatClass> formats) {
  auto& registry = StringFormatRegistry();
  for (TStringFormatClass format : formats) {
    // FindStringFormat turns -1 into the default identifier before it searches, so an entry with
    // identifier -1 could not be found.
    if (format == nullptr || format->FormatId() == -1) continue;
    bool replaced = false;
    for (auto& entry : registry) {
      if (entry->FormatId() == format->FormatId()) {
        // Overwriting in place keeps one entry per identifier: a new format with identifier 16
        // takes the hexadecimal slot.
        entry = format;
        replaced = true;
        break;
      }
    }
    if (!replaced) registry.push_back(format);
  }
}

// The library's own formats are in place before the first lookup or registration.
void EnsureLibraryFormats() {
  static const bool registered = [] {
    // Calls AddFormats, not RegisterFormats, which would re-enter this static's initialization.
    AddFormats({&TStringFormat::Class(), &TStringFormat_HEX::Class(), &TStringFormat_HEXL::Class(),
                &TStringFormat_MIME64::Class(), &TStringFormat_UU::Class(), &TStringFormat_XX::Class()});
    return true;
  }();
  (void)registered;
}

TStringFormatClass RequireFormat(std::int32_t formatId) {
  TStringFormatClass format = FindStringFormat(formatId);
  if (format == nullptr) {
    throw EStringFormat("String Format \"" + std::to_string(formatId) + "\" not exists.");
  }
  return format;
}

}  // namespace

void RegisterFormats(std::initializer_list<TStringFormatClass> formats) {
  // Must come first; otherwise the library formats would later replace a caller's format with the
  // same identifier.
  EnsureLibraryFormats();
  AddFormats(formats);
}

TStringFormatClass FindStringFormat(std::int32_t formatId) {
  EnsureLibraryFormats();
  if (formatId == -1) formatId = DefaultFormatId;
  for (TStringFormatClass format : StringFormatRegistry()) {
    if (format->FormatId() == formatId) return format;
  }
  return nullptr;
}

std::string BytesToText(std::string_view value, std::int32_t formatId) {
  // Returns before the lookup, so an unregistered identifier raises no error for an empty value.
  if (value.empty() || formatId == 0) return {};
  TStringFormatClass format = RequireFormat(formatId);
  if (!format->IsValidText(value, false)) {
    throw EStringFormat("Input can not be convert to " + std::string(format->DisplayName()) + " Format.");
  }
  return format->ToText(value);
}

std::string TextToBytes(std::string_view value, std::int32_t formatId) {
  if (value.empty() || formatId == 0) return {};
  TStringFormatClass format = RequireFormat(formatId);
  if (!format->IsValidText(value, true)) {
    throw EStringFormat("Input is not an valid " + std::string(format->DisplayName()) + " Format.");
  }
  return format->FromText(value);
}

}  // namespace ldb
