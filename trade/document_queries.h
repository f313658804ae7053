#pragma once
// The trade documents' header and line tables, named by the kind
// (trade/trade_kind.h): a series' documents and their search, a document's
// header and lines, deleting a header or a line, the lines' figures and
// mixed-goods groups, the lots received into stock with their prices, and
// the prices a party paid before. Every value is bound as a parameter; only
// the table name, which the kind gives, is part of the text. The lots a
// product came in with are read through common/product_lots_query.h.

#include <cstdint>
#include <optional>
#include <string>

namespace ado {
class TADOQuery;
}

namespace trade {

struct TradeLine;

// The documents of one number series in a header table: those whose number
// starts with `head` (its four characters and the kind digit). Where the
// database's dialect takes substring() rather than substr() (`substring`)
// is the window's choice.
struct DocumentSeries {
  std::string headerTable;
  std::string head;
  bool substring = false;
};

// Opens `columns` (inv_no first) of the series' documents, in number order.
void OpenSeriesDocuments(ado::TADOQuery& query, const DocumentSeries& series, const std::string& columns);

// Opens `columns` of the series' document `number` alone.
void OpenSeriesDocument(ado::TADOQuery& query, const DocumentSeries& series, const std::string& columns,
                        const std::string& number);

// What a search page looks for in `column`: a text the column is like
// (a pattern with %), or an amount it equals.
struct DocumentMatch {
  std::string column;
  std::optional<std::string> pattern = std::nullopt;
  std::optional<double> amount = std::nullopt;
};

// Opens `columns` of the series' documents that match (all without a
// match), ordered by `orderColumn`.
void SearchSeriesDocuments(ado::TADOQuery& query, const DocumentSeries& series, const std::string& columns,
                           const std::optional<DocumentMatch>& match, const std::string& orderColumn);

// Opens the header of document `number` in `headerTable`; empty when there is none.
void OpenDocumentHeader(ado::TADOQuery& query, const std::string& headerTable, const std::string& number);

// Opens the lines of document `number` in `lineTable`, in the order they were written.
void OpenDocumentLines(ado::TADOQuery& query, const std::string& lineTable, const std::string& number);

// Opens the numbers of the documents of `headerTable` that carry
// `reference` as the order they were made from (`ref_bill`).
void OpenDocumentsOfReference(ado::TADOQuery& query, const std::string& headerTable, const std::string& reference);

// Deletes the header of document `number` from `headerTable`.
void DeleteDocumentHeader(ado::TADOQuery& query, const std::string& headerTable, const std::string& number);

// Deletes the line whose key (`auto`) is `key` from `lineTable`.
void DeleteDocumentLine(ado::TADOQuery& query, const std::string& lineTable, std::int64_t key);

// Opens the unit price and discount of the purchase lines (`order1`) that
// received lot `lot` of the product into stock.
void OpenReceivedLot(ado::TADOQuery& query, const std::string& productNo, const std::string& lot);

// Opens the quantity, unit price, discount and VAT rate of document
// `number`'s lines in `lineTable`, the figures its totals come from.
void OpenLineFigures(ado::TADOQuery& query, const std::string& lineTable, const std::string& number);

// Opens the lines of document `number` in `lineTable` that sell `productNo`
// (pro_no, pro_qty).
void OpenProductLinesOf(ado::TADOQuery& query, const std::string& lineTable, const std::string& number,
                        const std::string& productNo);

// The quantity the lines of document `number` sell of mixed-goods group `mixGroup`.
double MixGroupQuantityOf(ado::TADOQuery& query, const std::string& lineTable, const std::string& number,
                          const std::string& mixGroup);

// Opens the lines of document `number` of mixed-goods group `mixGroup`, in the order written.
void OpenMixGroupLines(ado::TADOQuery& query, const std::string& lineTable, const std::string& number,
                       const std::string& mixGroup);

// Rewrites the quantity, unit price, discount and amounts of the stored
// line (its key `auto`).
void UpdateLinePrice(ado::TADOQuery& query, const std::string& lineTable, const TradeLine& line);

// Rewrites the totals, the discount and the salesperson of header `number`.
struct HeaderTotalsAndStaff {
  double total = 0;
  double discount = 0;
  double tax = 0;
  double sumTotal = 0;
  std::string saleNo;
  std::string saleName;
};
void UpdateHeaderTotalsAndStaff(ado::TADOQuery& query, const std::string& headerTable, const std::string& number,
                                const HeaderTotalsAndStaff& values);

// Opens the unit prices, each once, of the product's lines in `lineTable`
// written for the party.
void OpenEarlierPrices(ado::TADOQuery& query, const std::string& lineTable, const std::string& productNo,
                       const std::string& partyNo);

}  // namespace trade
