#pragma once
// Printing the rental quotation and booking slips: the window sets the
// number to print (QuotationNo, BookingNo) and calls one of these. Each sets
// RentSlipColumnMode to ProductCode (the first column shows the code), reads
// rent_sys.view1 over a connection of its own, creates the slip owned by
// vcl::Application (raising vcl::EComponentError when there is none) and
// previews it when view1 is "0", otherwise prints it at once. The layout
// choices line3 and line4 do not change these slips.

#include "rental_print/contract_window_entry.h"

namespace rental_print {

void PrintQuotationSlip();
void PrintBookingSlip();
// The contract ContractNo, on the contract layout of CustomerLayoutSet:
// none TPrnContract3, Ferol TPrnContractFerol, Uln TPrnContractUln, Qz
// TPrnContractQz, which prints the site and period the window shows.
void PrintContract(const TContractWindowEntry& entry);

}  // namespace rental_print
