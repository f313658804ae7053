/*
 * Derives VAT from the kind's parity and converts stored modes; unrecognised text such as "2"
 * becomes Unset, then writes back as "".
 */
#include "common/document_vat.h"

bool DocumentKindCarriesVat(int kind) { return kind % 2 == 0; }

VatMode VatModeOf(std::string_view typeVat) {
  if (typeVat == "0") return VatMode::OnTop;
  if (typeVat == "1") return VatMode::Inside;
  return VatMode::Unset;
}

std::string VatModeText(VatMode mode) {
  switch (mode) {
    case VatMode::OnTop:
      return "0";
    case VatMode::Inside:
      return "1";
    case VatMode::Unset:
      break;
  }
  return "";
}
