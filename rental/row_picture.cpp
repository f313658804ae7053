/*
 * Loads a row's picture in up to two attempts, first the row's own file and then the folder's
 * placeholder, and keeps the label in step with the outcome.
 */
#include "rental/row_picture.h"

#include <exception>

#include "common/globals.h"

namespace rental {

namespace {

constexpr const char* kPictureNotFound = "ไม่พบรูป ...";
constexpr const char* kPlaceholderPicture = "temp.jpg";
constexpr const char* kPictureExtension = ".jpg";

}  // namespace

void ShowRowPicture(vcl::TImage& image, vcl::TLabel& label, const std::string& folder, const std::string& code,
                    MissingPlaceholder missingPlaceholder) {
  // Code "A12" gives "A12.jpg"; an empty code goes straight to the placeholder.
  const std::string name = code.empty() ? std::string(kPlaceholderPicture) : code + kPictureExtension;
  label.SetCaption(name);
  try {
    image.Picture().LoadFromFile(AppPath + folder + name);
  } catch (const std::exception&) {
    label.SetCaption(kPictureNotFound);
    try {
      image.Picture().LoadFromFile(AppPath + folder + kPlaceholderPicture);
    } catch (const std::exception&) {
      // The bare throw passes on the placeholder's error, not the first one.
      if (missingPlaceholder == MissingPlaceholder::Raised) throw;
    }
  }
}

}  // namespace rental
