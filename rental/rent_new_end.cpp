// The program ended by the system while a rent voucher is being written: the
// voucher's lines are taken out of v_rent as deleting each line does, so no
// item stays out on rent that the clerk did not finish. A finished voucher,
// a return visit and the look at returned items leave nothing to undo.

#include "rental/rent_new.h"

void TRent_New::UndoUnfinishedVoucher() {
  if (mode_ != ListMode::NewRental || numbering_->VoucherNotNumbered()) return;
  DeleteListedDocument();
}
