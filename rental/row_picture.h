#pragma once
// The picture of the row highlighted on a search page: code + ".jpg" in a
// picture folder of the data folder (AppPath), its file name shown in a
// label. A picture that cannot be loaded shows "ไม่พบรูป ..." and the folder's
// placeholder "temp.jpg" instead.

#include <string>

#include "platform/vcl/image.h"
#include "platform/vcl/label.h"

namespace rental {

// What happens when the placeholder cannot be loaded either.
enum class MissingPlaceholder { Ignored, Raised };

// `folder` ends with "/". An empty code shows the placeholder's name.
void ShowRowPicture(vcl::TImage& image, vcl::TLabel& label, const std::string& folder, const std::string& code,
                    MissingPlaceholder missingPlaceholder);

}  // namespace rental
