#pragma once
// Whether documents already carry a product or party code. Documents store
// the code, not a link to the register row, so a register refuses to change
// a code that documents use: the documents would otherwise point at nothing.

#include <span>
#include <string>

#include "platform/ado/ado_connection.h"

namespace registers {

struct CodeColumn {
  const char* table;
  const char* column;
};

// Where each kind of code is written by the documents.
inline constexpr CodeColumn kProductCodeColumns[] = {
    {"order1", "pro_no"}, {"invoice1", "pro_no"}, {"service1", "spr_no"}, {"v_rent", "v_code"},
    {"tmp_rent", "v_code"}, {"tmp_book", "v_code"}, {"contract", "v_code"}};
inline constexpr CodeColumn kCustomerCodeColumns[] = {
    {"invoice", "cust_no"}, {"invoice1", "cust_no"}, {"v_rent", "m_code"},
    {"tmp_rent", "m_code"}, {"tmp_book", "m_code"}, {"contract", "m_code"}};
inline constexpr CodeColumn kSupplierCodeColumns[] = {{"order0", "cust_no"}, {"order1", "cust_no"}};
inline constexpr CodeColumn kStaffCodeColumns[] = {
    {"invoice", "sale_no"}, {"order0", "sale_no"}, {"market", "per_no"}};

// True when a row of any of the tables carries the code.
bool CodeInDocuments(ado::TADOConnection& connection, std::span<const CodeColumn> columns,
                     const std::string& code);

}  // namespace registers
