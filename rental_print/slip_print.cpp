/*
 * Prints the quotation slip, the booking slip and the contract by creating a layout on the
 * application and passing it to PreviewOrPrint together with view1. The two slips share one
 * template, while the contract takes its layout from CustomerLayoutSet and leaves
 * RentSlipColumnMode as it stands. The document numbers are not parameters, so the caller has to
 * set them first.
 */
#include "rental_print/slip_print.h"

#include <string>

#include "common/globals.h"
#include "rental_print/layout_output.h"
#include "rental_print/prn_contract3.h"
#include "rental_print/prn_contract_ferol.h"
#include "rental_print/prn_contract_qz.h"
#include "rental_print/prn_contract_uln.h"
#include "rental_print/prn_tbook3.h"
#include "rental_print/prn_trent3.h"

namespace rental_print {

namespace {

template <class Slip>
void RunSlip() {
  RentSlipColumnMode = SlipColumn::ProductCode;
  // Read before the layout is created, so a failing read leaves no unprinted layout with the
  // application.
  const std::string view1 = ReadPrintSettings().view1;
  PreviewOrPrint(*LayoutOwner().Create<Slip>(), view1);
}

}  // namespace

void PrintQuotationSlip() { RunSlip<TPrnTrent3>(); }

void PrintBookingSlip() { RunSlip<TPrnTbook3>(); }

void PrintContract(const TContractWindowEntry& entry) {
  const std::string view1 = ReadPrintSettings().view1;
  vcl::TComponent& owner = LayoutOwner();
  TRentalLayout* layout = nullptr;
  switch (CustomerLayoutSet) {
    case TCustomerLayoutSet::None: layout = owner.Create<TPrnContract3>(); break;
    case TCustomerLayoutSet::Ferol: layout = owner.Create<TPrnContractFerol>(); break;
    case TCustomerLayoutSet::Uln: layout = owner.Create<TPrnContractUln>(); break;
    case TCustomerLayoutSet::Qz: {
      auto* qz = owner.Create<TPrnContractQz>();
      // The entry has to be in place before PreviewOrPrint runs; the other layouts do not receive
      // it.
      qz->SetWindowEntry(entry);
      layout = qz;
      break;
    }
  }
  PreviewOrPrint(*layout, view1);
}

}  // namespace rental_print
