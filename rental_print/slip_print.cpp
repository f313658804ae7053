#include "rental_print/slip_print.h"

#include <string>

#include "common/globals.h"
#include "platform/ado/ado_connection.h"
#include "platform/ado/ado_query.h"
#include "platform/vcl/application.h"
#include "platform/vcl/errors.h"
#include "rental_print/prn_contract3.h"
#include "rental_print/prn_contract_ferol.h"
#include "rental_print/prn_tbook3.h"
#include "rental_print/prn_trent3.h"

namespace rental_print {

namespace {

std::string PreviewSetting() {
  ado::TADOConnection connection;
  connection.SetLoginPrompt(false);
  connection.SetConnectionString(BusinessConnectionString);
  ado::TADOQuery query;
  query.SetConnection(&connection);
  query.SQL().Add("select * from  rent_sys");
  query.Open();
  return query.IsEmpty() ? std::string() : query.FieldByName("view1")->AsString();
}

template <class Slip>
void Run() {
  RentSlipColumnMode = "0";
  const std::string view1 = PreviewSetting();
  if (vcl::Application == nullptr) throw vcl::EComponentError("A rental printout needs the application object");
  Slip* slip = vcl::Application->Create<Slip>();
  if (view1 == "0") {
    slip->Preview();
  } else {
    slip->Print();
  }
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
