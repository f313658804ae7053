#pragma once
// The trade documents' header and line tables, named by the kind
// (trade/trade_kind.h): a document's header and lines, deleting a header or
// a line, the lots a product came in with, and the prices a party paid
// before. Every value is bound as a parameter; only the table name, which
// the kind gives, is part of the text.

#include <cstdint>
#include <string>

namespace ado {
class TADOQuery;
}

namespace trade {

// Opens the header of document `number` in `headerTable`; empty when there is none.
void OpenDocumentHeader(ado::TADOQuery& query, const std::string& headerTable, const std::string& number);

// Opens the lines of document `number` in `lineTable`, in the order they were written.
void OpenDocumentLines(ado::TADOQuery& query, const std::string& lineTable, const std::string& number);

// Deletes the header of document `number` from `headerTable`.
void DeleteDocumentHeader(ado::TADOQuery& query, const std::string& headerTable, const std::string& number);

// Deletes the line whose key (`auto`) is `key` from `lineTable`.
void DeleteDocumentLine(ado::TADOQuery& query, const std::string& lineTable, std::int64_t key);

// Opens the lots and serial numbers (`attrib`) the product was received
// with, each once and in order, from the purchase lines (`order1`).
void OpenProductLots(ado::TADOQuery& query, const std::string& productNo);

// Opens the unit prices, each once, of the product's lines in `lineTable`
// written for the party.
void OpenEarlierPrices(ado::TADOQuery& query, const std::string& lineTable, const std::string& productNo,
                       const std::string& partyNo);

}  // namespace trade
