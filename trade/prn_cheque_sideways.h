#pragma once
// TPrnChequeSideways: the cheque fed sideways ("พิมพ์เช็ค 2 (แนวนอน)"), on a #9
// envelope (98.4 x 225.4 mm) turned to landscape.

#include "trade/prn_cheque_layout.h"

namespace trade {

class TPrnChequeSideways : public TPrnChequeLayout {
 public:
  explicit TPrnChequeSideways(vcl::TComponent* owner);
  std::string ClassName() const override { return "TPrnChequeSideways"; }
};

}  // namespace trade
