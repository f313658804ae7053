// The measurer of the installed font files: real widths, Thai shaped on its
// letters, and the designed faces printed with installed Thai faces.

#include <gtest/gtest.h>

#include <numeric>

#include "platform/report/font_file_measurer.h"
#include "platform/report/print_font.h"
#include "platform/report/text_block.h"
#include "platform/report/text_clusters.h"

namespace {

using namespace report;

std::vector<std::string> ClusterTexts(std::string_view text) {
  std::vector<std::string> texts;
  for (const TextSpan& span : PrintClusters(text)) texts.emplace_back(text.substr(span.begin, span.end - span.begin));
  return texts;
}

TEST(PrintClusters, KeepVowelsAndMarksWithTheirLetter) {
  struct Case {
    const char* text;
    std::vector<std::string> clusters;
  };
  const Case cases[] = {
      {"ที่", {"ที่"}},                       // vowel and tone mark above
      {"น้ำ", {"น้ำ"}},                       // tone mark and sara am
      {"เก้า", {"เก้า"}},                     // leading vowel, tone mark, following vowel
      {"ลูกค้า", {"ลู", "ก", "ค้า"}},          // vowel below
      {"บาท", {"บา", "ท"}},
      {"A1 ", {"A", "1", " "}},
      {"ไ", {"ไ"}},                          // a leading vowel at the end stands alone
  };
  for (const Case& c : cases) EXPECT_EQ(ClusterTexts(c.text), c.clusters) << c.text;
}

class FontFileMeasurerTest : public testing::Test {
 protected:
  FontFileMeasurer measurer;
  const TPrintFont caption = PrintFontOf({"EucrosiaUPC", 12, vcl::clBlack, false, false, false});
  const TPrintFont data = PrintFontOf({"CordiaUPC", 12, vcl::clBlack, false, false, false});
};

TEST_F(FontFileMeasurerTest, TheDesignedFacesPrintWithInstalledThaiFaces) {
  for (const TPrintFont& font : {caption, data}) {
    EXPECT_EQ(measurer.InstalledFamily(font), font.family);
    TPrintFont bold = font;
    bold.bold = true;
    EXPECT_EQ(measurer.InstalledFamily(bold), font.family);
  }
}

TEST_F(FontFileMeasurerTest, MeasuresTheGlyphsOfTheFace) {
  // Proportional letters, as the layer's own estimate does not know them.
  EXPECT_LT(measurer.WidthMm(caption, "iiii"), measurer.WidthMm(caption, "MMMM") / 2);
  // Vowels and tone marks above and below take no room on the line.
  EXPECT_NEAR(measurer.WidthMm(caption, "ที่"), measurer.WidthMm(caption, "ท"), 1e-9);
  EXPECT_NEAR(measurer.WidthMm(caption, "ลูก"), measurer.WidthMm(caption, "ลก"), 1e-9);
  TPrintFont bold = data;
  bold.bold = true;
  EXPECT_GT(measurer.WidthMm(bold, "ใบเช่าสินค้า"), measurer.WidthMm(data, "ใบเช่าสินค้า"));
  // A digit of 12 pt data is between a fifth and a half of the size wide.
  const double digit = measurer.WidthMm(data, "0000000000") / 10;
  EXPECT_GT(digit, PointsToMm(12) * 0.2);
  EXPECT_LT(digit, PointsToMm(12) * 0.5);
}

TEST_F(FontFileMeasurerTest, ClusterWidthsAddUpToTheLine) {
  const std::string line = "รวมเงินประกัน 2,000.00 บาทถ้วน";
  const auto clusters = measurer.MeasureClusters(caption, line);
  ASSERT_EQ(clusters.size(), PrintClusters(line).size());
  const double sum = std::accumulate(clusters.begin(), clusters.end(), 0.0,
                                     [](double total, const MeasuredCluster& c) { return total + c.widthMm; });
  EXPECT_NEAR(sum, measurer.WidthMm(caption, line), 1e-9);
  for (const MeasuredCluster& cluster : clusters) EXPECT_GT(cluster.widthMm, 0);
}

TEST_F(FontFileMeasurerTest, ALineWiderInTheFaceThanItsBoxIsNarrowedOrCutAtItsEnd) {
  // Nine letters on the line: room for ten at half the size each, which the
  // face's letters need more than.
  const std::string caption = "ค่าเช่าทั้งสิ้น";
  const TRectMm box{0, 0, PointsToMm(data.size) * 0.5 * 10, 5};
  ASSERT_LE(AverageGlyphMeasurer().WidthMm(data, caption), box.width);
  Page page;
  PlaceLines(page, {"Caption", box, data, vcl::taRightJustify, false, tfNarrowFigures}, {caption}, measurer);
  ASSERT_EQ(page.texts.size(), 1u);
  EXPECT_LT(page.texts[0].narrowing, 1);
  EXPECT_EQ(caption.substr(0, page.texts[0].text.size()), page.texts[0].text) << "the line keeps its beginning";
  EXPECT_EQ(page.texts[0].clipped, page.texts[0].text != caption);
  EXPECT_LE(page.texts[0].width, box.width + 1e-9);
}

TEST_F(FontFileMeasurerTest, ALineIsAsHighAsTheFacesAscentAndDescent) {
  EXPECT_GT(measurer.LineHeightMm(caption), PointsToMm(caption.size));
  EXPECT_LT(measurer.LineHeightMm(caption), 2.5 * PointsToMm(caption.size));
}

}  // namespace
