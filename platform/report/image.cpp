/*
 * Keeps a picture, or the reason it failed to load, and places the picture on the page.
 */
#include "platform/report/image.h"

#include <stdexcept>

#include "platform/vcl/errors.h"

namespace report {

bool TQRImage::LoadFromFile(const std::string& path) {
  try {
    SetBitmap(vcl::LoadBitmapFile(path));
    return true;
  } catch (const vcl::EFOpenError& error) {
    bitmap_.reset();
    loadError_ = error.what();
  } catch (const vcl::EInvalidGraphic& error) {
    bitmap_.reset();
    loadError_ = error.what();
  }
  return false;
}

void TQRImage::SetBitmap(vcl::TBitmap bitmap) {
  // Any bitmap set, empty or not, ends the missing state left by a failed load.
  loadError_.clear();
  if (bitmap.Empty()) {
    bitmap_.reset();
  } else {
    bitmap_ = std::make_shared<const vcl::TBitmap>(std::move(bitmap));
  }
}

void TQRImage::Clear() { SetBitmap({}); }

void TQRImage::Render(RenderContext& context) {
  if (bitmap_ == nullptr) return;
  const TRectMm box = PaperBox(context);
  const TRectMm drawn = stretch_ ? box
                                 : TRectMm{box.left, box.top, PixelsToMm(bitmap_->width),
                                           PixelsToMm(bitmap_->height)};
  // The page shares the bitmap, so it keeps its picture when the element later loads another; the
  // box clips an unstretched one.
  context.page.images.push_back({Name(), box, drawn, bitmap_});
}

}  // namespace report
