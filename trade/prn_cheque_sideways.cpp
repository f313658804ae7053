/*
 * Supplies the table of positions for the sideways cheque and hands it to the shared layout, which
 * does all the building and filling.
 */
#include "trade/prn_cheque_sideways.h"

namespace trade {

namespace {

// Millimetres from the band's top left corner.
const TPrnChequeDesign kSideways = {
    .sideways = true,
    .crossingLines = {"QRShape2", 43.7, 2.9, 34.7, 9.3},
    .crossingText = {"QRLabel14", 43.1, 4.0, 35.7, 7.1},
    .dateBoxes = {{{"QRLabel16", 120.1, 2.1, 2.4, 6.6},
                   {"QRLabel19", 126.2, 2.1, 2.4, 6.6},
                   {"QRLabel20", 132.3, 2.1, 2.4, 6.6},
                   {"QRLabel21", 138.4, 2.1, 2.4, 6.6},
                   {"QRLabel22", 144.7, 2.1, 2.4, 6.6},
                   {"QRLabel23", 150.8, 2.1, 2.4, 6.6},
                   {"QRLabel24", 156.9, 2.1, 2.4, 6.6},
                   {"QRLabel25", 163.0, 2.1, 2.4, 6.6}}},
    .dateText = {"QRLabel28", 134.9, 2.1, 28.8, 6.6},
    .payee = {"QRLabel17", 27.0, 19.1, 97.6, 6.3},
    .strike = {"QRLabel26", 151.1, 19.8, 23.0, 7.1},
    .strikeHighTop = 16.9,
    .words = {"QRLabel15", 27.0, 26.7, 149.5, 6.3},
    .figures = {"QRLabel18", 115.9, 36.0, 34.9, 7.1},
};

}  // namespace

// The base constructor builds every element from the table, so nothing is left for the body. The
// date boxes must stay in reading order, from 120.1 to 163.0 mm, because Fill gives box 0 the
// first digit of the day.
TPrnChequeSideways::TPrnChequeSideways(vcl::TComponent* owner) : TPrnChequeLayout(owner, kSideways) {}

}  // namespace trade
