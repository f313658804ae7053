/*
 * Sets up the contract register by handing the shared register form its table and titles with the
 * booking switch off, adding nothing else.
 */
#include "rental_print/reports/rep_contract.h"

Trep_contract::Trep_contract(vcl::TComponent* owner)
    : DocumentRegisterForm(owner, {.caption = " รายงานสัญญา",
                                   .table = "contract",
                                   .numberTitle = "เลขสัญญา",
                                   .printedNumberTitle = "เลขที่",
                                   .booking = false,
                                   .title = " รายงานสัญญา"}) {}
