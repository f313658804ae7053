#pragma once
// BLOB and MEMO fields as SQL sees them: their content, never the reference the record holds
// to it. MEMO content is text, WIDEMEMO content UTF-16 text, BLOB and GRAPHIC content bytes.

#include <cstdint>
#include <string>

#include "dbengine/storage/values/ldb_variant.h"

namespace ldb {

// The value of a field of that type holding the content: a text for MEMO and WIDEMEMO, a
// BLOB value of the bytes otherwise; empty content is a null.
void SetBlobContentValue(TLDBVariant& value, std::uint8_t blobBaseType, const std::string& content);
// The content a non-null value gives a field of that type: a text without its terminator
// (zeros inside it, as MIMETOBIN makes them, are kept), a text as UTF-16 for WIDEMEMO, the
// bytes of a BYTES or BLOB value, and the text form of any other value.
std::string BlobContentOf(const TLDBVariant& value, std::uint8_t blobBaseType);

}  // namespace ldb
