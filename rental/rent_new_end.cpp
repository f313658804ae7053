// The program ended by the system while a rent voucher is being written: the
// voucher's lines are taken out of v_rent as deleting each line does, so no
// item stays out on rent that the clerk did not finish. A finished voucher,
// a return visit and the look at returned items leave nothing to undo.

#include <cstdint>
#include <vector>

#include "rental/rent_new.h"
#include "rental/rental_document_queries.h"

void TRent_New::UndoUnfinishedVoucher() {
  if (mode_ != ListMode::NewRental || numbering_->VoucherNotNumbered() || !ListHasLines()) return;
  std::vector<std::int64_t> lines;
  rental::OpenDocumentLines(*query_temp, rental::kRentLines, numbering_->RentNo());
  for (; !query_temp->Eof(); query_temp->Next()) lines.push_back(query_temp->FieldByName("auto")->AsInteger());
  query_temp->Close();
  for (const std::int64_t line : lines) rental::DeleteLine(*query_temp, rental::kRentLines, line);
}
