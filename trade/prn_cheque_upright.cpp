/*
 * Supplies the table of positions for the upright cheque; the shared layout turns it into a page
 * and fills it.
 */
#include "trade/prn_cheque_upright.h"

namespace trade {

namespace {

// Millimetres from the band's top left corner.
const TPrnChequeDesign kUpright = {
    .sideways = false,
    .crossingLines = {"QRShape1", 44.7, 2.9, 33.9, 9.3},
    .crossingText = {"QRLabel1", 45.0, 4.0, 33.3, 7.1},
    .dateBoxes = {{{"QRLabel2", 119.6, 2.1, 2.4, 6.6},
                   {"QRLabel6", 125.7, 2.1, 2.4, 6.6},
                   {"QRLabel7", 131.8, 2.1, 2.4, 6.6},
                   {"QRLabel8", 137.8, 2.1, 2.4, 6.6},
                   {"QRLabel9", 144.2, 2.1, 2.4, 6.6},
                   {"QRLabel10", 150.5, 2.1, 2.4, 6.6},
                   {"QRLabel11", 156.6, 2.1, 2.4, 6.6},
                   {"QRLabel12", 163.0, 2.1, 2.4, 6.6}}},
    .dateText = {"QRLabel27", 134.9, 2.1, 30.4, 6.6},
    .payee = {"QRLabel3", 27.0, 19.1, 97.6, 6.3},
    .strike = {"QRLabel13", 151.1, 21.2, 23.0, 7.1},
    .strikeHighTop = 17.7,
    .words = {"QRLabel4", 27.0, 26.7, 149.5, 6.3},
    .figures = {"QRLabel5", 115.9, 36.2, 34.9, 7.1},
};

}  // namespace

TPrnChequeUpright::TPrnChequeUpright(vcl::TComponent* owner) : TPrnChequeLayout(owner, kUpright) {}

}  // namespace trade
