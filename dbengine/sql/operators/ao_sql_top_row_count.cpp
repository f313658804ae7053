/*
 * Builds a pass-through operator whose links copy those of its child one for one, in order, under
 * the same names.
 */
#include "dbengine/sql/operators/ao_sql_top_row_count.h"

namespace ldb {

TLDBAOSQLTopRowCount::TLDBAOSQLTopRowCount(std::unique_ptr<TLDBAO> child)
    : TLDBAOPassThrough(std::move(child)) {
  for (std::int32_t linkNo = 0; linkNo < Left->LinkCount(); ++linkNo)
    Links.push_back(CopyLink(*Left, linkNo, Left->Links[static_cast<std::size_t>(linkNo)].FieldName));
}

}  // namespace ldb
