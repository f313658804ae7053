/*
 * Answers page-size queries through the held page's owner.
 */
#include "dbengine/storage/pages/page_controller.h"

#include "dbengine/storage/pages/page_manager.h"

namespace ldb {

// Needs a page set; the size includes the page header.
std::int32_t TLDBPageController::GetPageSize() const { return page_->Owner().PageSize(); }

}  // namespace ldb
