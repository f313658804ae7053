/*
 * Draws a random placeholder number from a generator that is seeded from the clock on the first
 * call; repeats are possible.
 */
#include "common/temp_document_number.h"

#include <chrono>
#include <random>

std::string NewTempDocumentNumber() {
  static std::mt19937 generator(static_cast<std::mt19937::result_type>(
      std::chrono::system_clock::now().time_since_epoch().count()));
  std::uniform_int_distribution<int> number(0, 999'998);
  return "TEMP" + std::to_string(number(generator));
}
