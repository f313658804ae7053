/*
 * Searches the listed columns one after another with a single reused query and stops at the first
 * match.
 */
#include "registers/code_in_documents.h"

#include "platform/ado/ado_query.h"

namespace registers {

bool CodeInDocuments(ado::TADOConnection& connection, std::span<const CodeColumn> columns,
                     const std::string& code) {
  ado::TADOQuery query;
  query.SetConnection(&connection);
  for (const CodeColumn& use : columns) {
    query.Close();
    query.SQL().Clear();
    // SQL parameters cannot stand for table or column names, so these are joined into the text;
    // the code itself is bound.
    query.SQL().Add(std::string(" select ") + use.column + " from " + use.table);
    query.SQL().Add(std::string(" where ") + use.column + " = :pcode ");
    query.ParamByName("pcode").SetAsString(code);
    query.Open();
    const bool used = !query.IsEmpty();
    query.Close();
    if (used) return true;
  }
  return false;
}

}  // namespace registers
