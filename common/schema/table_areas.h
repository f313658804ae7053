#pragma once
// The business tables by area; each area lives in its own source file.
// Everything else reaches them through BusinessTables() (business_schema.h).

#include <vector>

#include "common/schema/table.h"

namespace schema {

// keldasys, servsys, rent_sys, market, que and the reference registers
// (brand, type_rent, grade, scale, scale_mix, declare_product).
std::vector<Table> SettingsTables();

// product, how, customer, supply, sale.
std::vector<Table> PartyAndProductTables();

// v_rent, tmp_rent, tmp_book, contract: the rental line layout.
std::vector<Table> RentalTables();

// The trade document pairs invoice/invoice1, order0/order1, tmpord/tmpord1,
// quotation/quotation1, and the service job tables.
std::vector<Table> TradeTables();

}  // namespace schema
