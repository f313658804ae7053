/*
 * Looks up what a component printed by scanning the page's items for its name.
 */
#include "platform/report/page.h"

#include <algorithm>

namespace report {

namespace {

template <class Item>
bool AnyOf(const std::vector<Item>& items, std::string_view component) {
  return std::any_of(items.begin(), items.end(),
                     [component](const Item& item) { return item.component == component; });
}

}  // namespace

// The pointer leads into texts, so adding a text to the page can make it invalid.
const PageText* Page::FindText(std::string_view component) const {
  for (const PageText& text : texts) {
    if (text.component == component) return &text;
  }
  return nullptr;
}

std::vector<const PageText*> Page::TextsOf(std::string_view component) const {
  std::vector<const PageText*> found;
  for (const PageText& text : texts) {
    if (text.component == component) found.push_back(&text);
  }
  return found;
}

// A barcode found only in missingCodes does not count as printed, since it put nothing on the
// paper.
bool Page::Printed(std::string_view component) const {
  return AnyOf(texts, component) || AnyOf(lines, component) || AnyOf(boxes, component) ||
         AnyOf(images, component) || AnyOf(bars, component);
}

}  // namespace report
