/*
 * Builds an image control, 105 by 105, that announces its picture's changes.
 */
#include "platform/vcl/image.h"

namespace vcl {

TImage::TImage(TComponent* owner) : TControl(owner), picture_([this] { Changed(prop::Picture); }) {
  SetBounds(0, 0, 105, 105);
}

}  // namespace vcl
