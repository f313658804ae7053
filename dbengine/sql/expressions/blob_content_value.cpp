/*
 * Converts between the stored content of a BLOB or MEMO field and the SQL value that stands for
 * it. SetBlobContentValue adds the terminator that a text value carries, and BlobContentOf leaves
 * it out again.
 */
#include "dbengine/sql/expressions/blob_content_value.h"

#include <algorithm>

namespace ldb {

void SetBlobContentValue(TLDBVariant& value, std::uint8_t blobBaseType, const std::string& content) {
  if (blobBaseType == bdtWideMemo) {
    value.Clear(bdtWideString);
    std::string withTerminator = content;
    // A UTF-16 terminator takes two zero bytes, so 6 bytes of content are stored as 8.
    withTerminator.append(2, '\0');
    if (!content.empty())
      value.SetData(withTerminator.data(), static_cast<std::int32_t>(withTerminator.size()), bdtWideString, true);
    return;
  }
  if (blobBaseType == bdtMemo) {
    value.Clear(bdtString);
    value.SetAsString(content);  // empty content is a null, as every empty text
    return;
  }
  value.Clear(blobBaseType);
  if (!content.empty()) value.SetData(content.data(), static_cast<std::int32_t>(content.size()), blobBaseType, true);
}

std::string BlobContentOf(const TLDBVariant& value, std::uint8_t blobBaseType) {
  if (blobBaseType == bdtWideMemo) {
    const std::u16string wide = value.AsWideString();
    return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
  }
  const auto* bytes = reinterpret_cast<const char*>(value.Data());
  // DataSize counts the terminator of a narrow text: "abc" has size 4 and yields 3 bytes. The
  // lower bound of 0 keeps a size of 0 from turning into a huge unsigned length.
  if (value.IsString() && !value.IsWideString())
    return std::string(bytes, static_cast<std::size_t>(std::max(value.DataSize() - 1, 0)));
  if (value.IsBlob() || value.DataType() == bdtBytes)
    return std::string(bytes, static_cast<std::size_t>(value.DataSize()));
  return value.AsString();
}

}  // namespace ldb
