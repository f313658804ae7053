// The placement tests of this program count in the widths of the layer's
// deterministic measurer, so that their expectations are plain arithmetic;
// the font files' measurer, which programs use, is tested on its own
// (font_measurer_test.cpp) with a measurer it makes itself.

#include <gtest/gtest.h>

#include <memory>

#include "platform/report/text_measurer.h"

namespace {

class AverageMeasurerEnvironment : public testing::Environment {
 public:
  void SetUp() override { report::InstallTextMeasurer(std::make_shared<report::AverageGlyphMeasurer>()); }
  void TearDown() override { report::InstallTextMeasurer(nullptr); }
};

[[maybe_unused]] testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new AverageMeasurerEnvironment);

}  // namespace
