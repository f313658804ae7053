/*
 * Packs the page header into a page's first 40 bytes and unpacks it again, field by field at fixed
 * offsets, and turns page type codes into names for error messages. Writing and reading share one
 * layout, so a field moved in one must move in the other. The type check looks up names only when
 * the codes differ.
 */
#include "dbengine/storage/file/page_header.h"

#include "dbengine/storage/errors_memory/ldb_exception.h"
#include "dbengine/storage/file/file_bytes.h"

namespace ldb {
namespace {

// Indexed by the type code, so the order must follow PageType: code 6 gives "TableList Page".
constexpr std::array<std::string_view, 13> kPageTypeNames{
    "Unknown Page",        "Empty Page",           "EAM Page",
    "PFS Page",            "FileSystemDirectory Page", "ActiveSessionList Page",
    "TableList Page",      "TableLocks Page",      "TableMetaData Page",
    "TableMostUpdated Page", "TableRecord Page",   "TableBlob Page",
    "TableIndex Page"};

}  // namespace

void PageHeader::ToBytes(std::uint8_t* page) const {
  std::copy(Signature.begin(), Signature.end(), page);
  StoreLE(page + kChangeCounterOffset, ChangeCounter);
  StoreLE(page + kPageTypeOffset, Type);
  StoreLE(page + kNextPageOffset, NextPage);
  // The fields lie without padding: NextPage takes bytes 10 to 13, so DataCrc starts at 14.
  StoreLE(page + 14, DataCrc);
  page[18] = Reserved18;
  page[19] = Reserved19;
  page[20] = Cipher;
  page[21] = Reserved21;
  StoreLE(page + 22, OwningTable);
  StoreLE(page + 26, Reserved26);
  StoreLE(page + 30, Reserved30);
  std::copy(Reserved32.begin(), Reserved32.end(), page + 32);
}

// Accepts any 40 bytes: the signature is kept as found, not compared with kSignature.
PageHeader PageHeader::FromBytes(const std::uint8_t* page) {
  PageHeader header;
  std::copy(page, page + 4, header.Signature.begin());
  header.ChangeCounter = LoadLE<std::int32_t>(page + kChangeCounterOffset);
  header.Type = LoadLE<std::uint16_t>(page + kPageTypeOffset);
  header.NextPage = LoadLE<std::int32_t>(page + kNextPageOffset);
  header.DataCrc = LoadLE<std::uint32_t>(page + 14);
  header.Reserved18 = page[18];
  header.Reserved19 = page[19];
  header.Cipher = page[20];
  header.Reserved21 = page[21];
  header.OwningTable = LoadLE<std::int32_t>(page + 22);
  header.Reserved26 = LoadLE<std::int32_t>(page + 26);
  header.Reserved30 = LoadLE<std::int16_t>(page + 30);
  std::copy(page + 32, page + 40, header.Reserved32.begin());
  return header;
}

std::string_view PageTypeName(std::uint16_t type) {
  if (type >= kPageTypeNames.size()) {
    throw ELDBException::CreateFmt(EngineError::UnknownPageType, "Unknown Page Type: (%d)", static_cast<int>(type));
  }
  return kPageTypeNames[type];
}

void CheckPageType(std::uint16_t found, std::uint16_t wanted, EngineError failure) {
  if (found == wanted) return;
  // Both names are looked up before this error is made, so a code above 12 raises UnknownPageType
  // instead of `failure`: found 13, wanted 6 gives "Unknown Page Type: (13)".
  throw ELDBException::CreateFmt(failure, "Wrong page type. Found '%s', but wanted: '%s'",
                                 PageTypeName(found), PageTypeName(wanted));
}

}  // namespace ldb
