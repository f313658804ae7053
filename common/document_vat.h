#pragma once
// Whether a trade document charges VAT: the one rule every layer asks, the
// windows, the layouts and the data cut.
//
// The trade document kinds come in pairs (trade/trade_kind.h): the odd kind
// of a pair is the document of an office without VAT registration, the even
// kind its VAT document; the credit note (kind 0) is a VAT document. A
// document's number carries its kind as the digit after the series head.

// Whether a document of `kind` carries VAT.
bool DocumentKindCarriesVat(int kind);
