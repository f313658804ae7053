#pragma once
// TrPbill1: the report of the payables window's billing groups (Letter,
// portrait): the month of the group the list stands on, one row per group
// with its supplier and total, page numbers, and the total of all groups. It
// runs over the window's group list as it stands, and prints even when the
// list is empty. Thai, or English with the language setting "1".

#include <string>

#include "trade_print/billing_list_layout.h"

class TrPbill1 : public trade_print::TBillingListLayout {
 public:
  explicit TrPbill1(vcl::TComponent* owner);
  std::string ClassName() const override { return "TrPbill1"; }

  // The group list, the group it stands on and the total of all groups.
  void SetBillingGroups(data::TDataSet* groups, const std::string& currentGroup, double grandTotal) {
    SetBillingList(groups, currentGroup, grandTotal);
  }
};
