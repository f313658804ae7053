#include "tests/support/page_texts.h"

namespace testsupport {

std::string TextOf(const report::Page& page, std::string_view component) {
  const report::PageText* text = page.FindText(component);
  return text != nullptr ? text->text : std::string();
}

std::vector<std::string> TextsOf(const report::Page& page, std::string_view component) {
  std::vector<std::string> texts;
  for (const report::PageText* text : page.TextsOf(component)) texts.push_back(text->text);
  return texts;
}

}  // namespace testsupport
