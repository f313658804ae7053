#pragma once
// An internal file whose pages go through a session's page lists: its changes stay private to
// the session until the session's changes are applied, and its contents may be compressed.
// The pages form a chain of one page type; the first page's data area begins with the
// internal file header. A file that shrinks gives the pages beyond its new length back.

#include <cstdint>
#include <span>
#include <vector>

#include "dbengine/storage/file/internal_file_header.h"
#include "dbengine/storage/file/page_header.h"

namespace ldb {

class TLDBPageManager;

class TLDBInternalDBTransactedAccessFile {
public:
  TLDBInternalDBTransactedAccessFile(TLDBPageManager& pageManager, PageType type);

  // A new empty file; 30383 while one is open.
  void Create(std::int32_t sessionID);
  // -1 keeps the current start page.
  void Open(std::int32_t startPage);
  // Removes every page of the chain (the open file's for -1); the file is closed.
  void Delete(std::int32_t sessionID, std::int32_t startPage = -1);

  InternalFileHeader GetSize(std::int32_t sessionID);
  // Makes the chain as long as `size` stored bytes need (new pages linked at its end, pages
  // beyond it removed) and records the sizes in the first page.
  void SetSize(std::int32_t sessionID, std::int32_t size, std::uint8_t algorithm, std::int32_t uncompressedSize);
  // The first `count` bytes of the contents; 30387 when they are shorter.
  std::vector<std::uint8_t> ReadFile(std::int32_t sessionID, std::int32_t count);
  std::vector<std::uint8_t> ReadWholeFile(std::int32_t sessionID);
  // The same into `contents`, whose room is kept from one read to the next: a table's counters
  // are read so at every change of a shared file.
  void ReadWholeFile(std::int32_t sessionID, std::vector<std::uint8_t>& contents);
  // Replaces the whole contents, compressed with `algorithm` (0 none) in `mode`.
  void WriteFile(std::int32_t sessionID, std::span<const std::uint8_t> contents, std::uint8_t mode,
                 std::uint8_t algorithm);

  bool IsOpen() const { return startPage_ != -1; }
  std::int32_t StartPage() const { return startPage_; }

private:
  void RequireOpen(const char* operation) const;
  // WriteFile of uncompressed contents that fit in the data area of a chain of one page, as a
  // table's counters do at every commit that changes them: written in place, without laying
  // the page out anew. False, with nothing written, for any other chain.
  bool WriteIntoSinglePage(std::int32_t sessionID, std::span<const std::uint8_t> contents);
  // The page numbers of the chain, at most `limit` of them.
  std::vector<std::int32_t> Chain(std::int32_t sessionID, std::int32_t limit);

  TLDBPageManager& pageManager_;
  PageType type_;
  std::int32_t startPage_ = -1;
};

}  // namespace ldb
