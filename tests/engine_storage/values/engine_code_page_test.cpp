// Narrow text and its trip through UTF-8: a copy may hand narrow text over as the engine
// holds it only where the trip would give it back unchanged.

#include <gtest/gtest.h>

#include <string>

#include "dbengine/storage/values/engine_code_page.h"

namespace ldb {
namespace {

TEST(EngineCodePage, NarrowTextSurvivesUtf8ExactlyWhenTheTripGivesItBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string narrow = std::string("a") + static_cast<char>(b) + "z";
    EXPECT_EQ(NarrowSurvivesUtf8(narrow), Utf8ToEngineNarrow(EngineNarrowToUtf8(narrow)) == narrow) << "byte " << b;
  }
}

TEST(EngineCodePage, ThaiTextSurvivesAndAnUndefinedByteDoesNot) {
  struct Case {
    std::string narrow;
    bool survives;
  };
  for (const Case& c : {Case{"", true}, Case{"plain text", true}, Case{"\xA1\xD2\xC3", true},
                        Case{"\xA1\xDB", false}, Case{"\xFF", false}}) {
    EXPECT_EQ(NarrowSurvivesUtf8(c.narrow), c.survives) << c.narrow;
  }
}

}  // namespace
}  // namespace ldb
