#pragma once
// TLDBAOPassThrough: an operator over one child that passes the child's rows through
// unchanged; it exists for what materialising it does (a fresh field list, a row limit).

#include <memory>

#include "dbengine/sql/operators/ldb_ao.h"

namespace ldb {

class TLDBAOPassThrough : public TLDBAO {
public:
  void DoFirst() override { Left->First(); }
  void DoNext() override { Left->Next(); }
  bool DoEof() override { return Left->Eof(); }
  std::int64_t DoRecordCount() override { return Left->RecordCount(); }
  bool PassesRowsThrough() const override { return true; }

protected:
  explicit TLDBAOPassThrough(std::unique_ptr<TLDBAO> child)
      : TLDBAO(std::move(child), nullptr, std::string(), std::string()) {
    Materialised = false;
  }
};

}  // namespace ldb
