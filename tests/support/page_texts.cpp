/*
 * Copies printed strings off laid-out pages for tests to compare, and turns a printed amount into
 * a whole number by dropping its commas, then scaling by a hundred.
 */
#include "tests/support/page_texts.h"

#include <cmath>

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

std::vector<std::string> TextsOf(const std::vector<report::Page>& pages, std::string_view component) {
  std::vector<std::string> texts;
  for (const report::Page& page : pages) {
    for (std::string& text : TextsOf(page, component)) texts.push_back(std::move(text));
  }
  return texts;
}

std::string WithoutGrouping(const std::string& printed) {
  std::string plain;
  for (const char c : printed) {
    if (c != ',') plain += c;
  }
  return plain;
}

std::int64_t SatangOf(const std::string& printed) {
  const std::string digits = WithoutGrouping(printed);
  // Rounding matters because a product such as 1535.61 * 100 can land just below the whole number
  // in binary, and truncation would then lose a satang.
  return digits.empty() ? 0 : std::llround(std::stod(digits) * 100);
}

}  // namespace testsupport
