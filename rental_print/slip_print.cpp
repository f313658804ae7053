#include "rental_print/slip_print.h"

#include <string>

#include "common/globals.h"
#include "rental_print/layout_output.h"
#include "rental_print/prn_contract3.h"
#include "rental_print/prn_contract_ferol.h"
#include "rental_print/prn_tbook3.h"
#include "rental_print/prn_trent3.h"

namespace rental_print {

namespace {

template <class Slip>
void Run() {
  RentSlipColumnMode = "0";
  const std::string view1 = ReadPrintSettings().view1;
  PreviewOrPrint(*LayoutOwner().Create<Slip>(), view1);
}

}  // namespace

void PrintQuotationSlip() { Run<TPrnTrent3>(); }

void PrintBookingSlip() { Run<TPrnTbook3>(); }

// The Uln and Qz sets have no contract layout of their own yet: they print
// the general contract.
void PrintContract() {
  if (CustomerLayoutSet == TCustomerLayoutSet::Ferol) {
    Run<TPrnContractFerol>();
  } else {
    Run<TPrnContract3>();
  }
}

}  // namespace rental_print
