#pragma once
// Whether a trade document charges VAT, and how its prices stand to the VAT:
// the one rule every layer asks, the windows, the layouts and the data cut.
//
// The trade document kinds come in pairs (trade/trade_kind.h): the odd kind
// of a pair is the document of an office without VAT registration, the even
// kind its VAT document; the credit note (kind 0) is a VAT document. A
// document's number carries its kind as the digit after the series head.

#include <string>
#include <string_view>

// Whether a document of `kind` carries VAT.
bool DocumentKindCarriesVat(int kind);

// How a VAT document's prices stand to the VAT, as the office's type_vat
// stores it: "0" the VAT is added on top of the prices, "1" the prices
// include it. A setting that is neither (an empty office row) charges no VAT.
enum class VatMode { OnTop, Inside, Unset };

// The mode of a stored type_vat.
VatMode VatModeOf(std::string_view typeVat);

// The stored text of `mode` ("0", "1", "" when unset), as a line records the
// mode its amounts were computed under.
std::string VatModeText(VatMode mode);
