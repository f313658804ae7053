/*
 * Swaps the global office settings for long texts and back again. The constructor saves each
 * setting and overwrites it, the destructor writes the saved values back, and both walk the same
 * array of pointers, so the index alone ties a setting to its text. Objects that overlap must end
 * in reverse order, or an earlier one's texts are put back last.
 */
#include "tests/support/long_texts.h"

#include <array>

#include "common/globals.h"

namespace testsupport {

namespace {

// The settings in the order of their long texts.
std::array<std::string*, 9> OfficeSettings() {
  // Pointers to the globals themselves, so that writing through them changes what the program
  // reads.
  return {&OfficeName, &OfficeAddress1, &OfficeAddress2, &OfficeAddress4, &OfficeZip,
          &OfficeTel,  &OfficeFax,      &OfficeEmail,    &OfficeTaxId};
}

}  // namespace

ScopedLongOfficeSettings::ScopedLongOfficeSettings() {
  const std::array<const char*, 9> longTexts = {kLongOfficeName, kLongAddress1, kLongAddress2,
                                                kLongAddress4,   "10220",       kLongTelephone,
                                                kLongFax,        "account.dept@srisuwanpattana-textile.co.th",
                                                "0105599999999"};
  const auto settings = OfficeSettings();
  for (std::size_t i = 0; i < settings.size(); ++i) {
    saved_.push_back(*settings[i]);
    *settings[i] = longTexts[i];
  }
}

ScopedLongOfficeSettings::~ScopedLongOfficeSettings() {
  const auto settings = OfficeSettings();
  for (std::size_t i = 0; i < settings.size(); ++i) *settings[i] = saved_[i];
}

}  // namespace testsupport
