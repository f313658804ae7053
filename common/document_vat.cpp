#include "common/document_vat.h"

bool DocumentKindCarriesVat(int kind) { return kind % 2 == 0; }
