#pragma once
// Text alignment of the component layer as Qt alignment flags.

#include <Qt>

#include "platform/vcl/types.h"

namespace gui {

inline Qt::Alignment ToQtAlignment(vcl::TAlignment alignment) {
  switch (alignment) {
    case vcl::taRightJustify:
      return Qt::AlignRight;
    case vcl::taCenter:
      return Qt::AlignHCenter;
    case vcl::taLeftJustify:
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace gui
