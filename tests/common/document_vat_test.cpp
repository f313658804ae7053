// How a VAT document's prices stand to the VAT, as the office stores it.

#include "common/document_vat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The office's stored type_vat is read once into a mode; a setting that is
// neither "0" nor "1" charges no VAT and is recorded on a line as no mode.
TEST(VatMode, IsReadFromTheStoredSettingAndRecordedAsItsDigit) {
  struct Case {
    const char* stored;
    VatMode mode;
    const char* recorded;
  };
  const Case cases[] = {
      {"0", VatMode::OnTop, "0"},  {"1", VatMode::Inside, "1"}, {"", VatMode::Unset, ""},
      {" 1", VatMode::Unset, ""}, {"2", VatMode::Unset, ""},    {"10", VatMode::Unset, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("type_vat '") + c.stored + "'");
    EXPECT_EQ(VatModeOf(c.stored), c.mode);
    EXPECT_EQ(VatModeText(VatModeOf(c.stored)), c.recorded);
  }
}

}  // namespace
