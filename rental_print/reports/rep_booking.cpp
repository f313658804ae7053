/*
 * Sets up the booking register by handing the shared register form its table, titles and booking
 * switch; the class adds no behaviour itself.
 */
#include "rental_print/reports/rep_booking.h"

Trep_booking::Trep_booking(vcl::TComponent* owner)
    : DocumentRegisterForm(owner, {.caption = " รายงานการจอง",
                                   .table = "tmp_book",
                                   .numberTitle = "เลขใบจอง",
                                   .printedNumberTitle = "เลขใบจอง",
                                   .booking = true,
                                   .title = " รายงานการจอง"}) {}
