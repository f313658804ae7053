/*
 * Adds elements to a small report, prepares it and reads the pages back as texts, lines, boxes and
 * pictures with positions in millimetres. Elements are placed relative to their band, so the
 * expected places on paper add the margin and the band's top. Text widths rest on the measurer's
 * fixed glyph width, which turns fitting, wrapping and cutting into arithmetic. Where a test
 * changes an element after Prepare, it calls Prepare again to see the effect.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/data/errors.h"
#include "platform/report/image.h"
#include "platform/report/shape.h"
#include "report_fixture.h"

namespace {

using namespace report;
using report_test::LinesDataSet;
using report_test::NumberedLines;
using report_test::SmallReport;

// The detail band of the small report starts 70 mm from the paper's top
// (10 mm margin, three 20 mm bands) and 10 mm from its left.
constexpr double kDetailTop = 70;
constexpr double kLeft = 10;

// Arial 10 pt with the layer's own measurer: every character is half of
// 10 pt wide.
const double kGlyph = PointsToMm(10) / 2;

// Places the element at the top of the detail band, 6 mm high. That is less than the band's 10 mm,
// so it does not move later records unless a test makes it taller.
template <class T>
T* AddToDetail(SmallReport& small, const char* name, double leftMm, double widthMm) {
  auto* element = small.report->Create<T>(small.detail, name);
  element->Size().SetLeft(leftMm);
  element->Size().SetTop(0);
  element->Size().SetWidth(widthMm);
  element->Size().SetHeight(6);
  return element;
}

struct MaskCase {
  // Ends up in the gtest test name, so it must be unique within its table and hold only letters,
  // digits or underscores.
  const char* name;
  const char* field;
  std::string mask;
  std::string expected;
};

class DataTextMaskTest : public testing::TestWithParam<MaskCase> {};

// In a text mask each # takes one character and the dashes are put in between: INVN1000001 becomes
// INVN-1-000001. In the number mask the zeros force digits, so 1234.5 gains its second decimal. An
// empty mask prints the value as stored.
TEST_P(DataTextMaskTest, PrintsTheFieldWithItsMaskOrAsStored) {
  const auto& c = GetParam();
  SmallReport small({{"INVN1000001", "Chair", 1234.5}});
  auto* text = AddToDetail<TQRDBText>(small, "Value", 60, 60);
  text->SetDataSet(small.dataSet.get());
  text->SetDataField(c.field);
  text->SetMask(c.mask);
  EXPECT_EQ(small.report->Prepare()[0].FindText("Value")->text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Masks, DataTextMaskTest,
    testing::Values(MaskCase{"NumberMask", "AMOUNT", "##,###,##0.00", "1,234.50"},
                    MaskCase{"NumberAsStored", "AMOUNT", "", "1234.5"},
                    MaskCase{"TextMask", "CODE", "####-#-######", "INVN-1-000001"},
                    MaskCase{"TextAsStored", "CODE", "", "INVN1000001"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DataText, FieldMissingFromTheDataSetRaises) {
  SmallReport small(NumberedLines(1));
  // A wrong name raises nothing when it is set; the field is looked up while the report is
  // prepared.
  small.codeText->SetDataField("NO_SUCH_FIELD");
  EXPECT_THROW(small.report->Prepare(), data::EDatabaseError);
}

TEST(DataText, ReadsTheCurrentRecordOfItsOwnDataSet) {
  SmallReport small(NumberedLines(2));
  auto header = LinesDataSet({{"H-9", "Customer", 0}});
  auto* customer = small.report->Create<TQRDBText>(small.pageHeader, "Customer");
  // The element gets a bare pointer, so header has to live until Prepare has read it. The detail
  // band goes on reading the report's own records.
  customer->SetDataSet(header.get());
  customer->SetDataField("NAME");
  EXPECT_EQ(small.report->Prepare()[0].FindText("Customer")->text, "Customer");
}

struct ClipCase {
  const char* name;
  std::string text;
  vcl::TAlignment alignment;
  std::string shown;
  double xFromLeft;  // in glyphs
  bool clipped;
  // Horizontal scale of the glyphs, 1 at full width. Twelve letters in a box of ten need 10 / 12,
  // about 0.83, and still print whole. Twenty would need 0.5, which is below the limit of 0.7, so
  // they are cut: 10 / 0.7 leaves room for 14.
  double narrowing;
};

class LabelClippingTest : public testing::TestWithParam<ClipCase> {};

TEST_P(LabelClippingTest, PlacesByAlignmentNarrowsAndCutsWhatDoesNotFit) {
  const auto& c = GetParam();
  SmallReport small(NumberedLines(1));
  auto* label = AddToDetail<TQRLabel>(small, "Label", 50, 10 * kGlyph);
  label->SetCaption(c.text);
  label->SetAlignment(c.alignment);
  const PageText* printed = small.report->Prepare()[0].FindText("Label");

  ASSERT_NE(printed, nullptr);
  EXPECT_EQ(printed->text, c.shown);
  // The 50 is the label's own left edge in the band. Four letters in ten glyphs leave six free:
  // right alignment starts at 6, centring at 3. Text that fills or overflows the box starts at 0
  // whatever the alignment.
  EXPECT_NEAR(printed->x, kLeft + 50 + c.xFromLeft * kGlyph, 1e-9);
  EXPECT_EQ(printed->clipped, c.clipped);
  EXPECT_NEAR(printed->narrowing, c.narrowing, 1e-9);
  // The clip keeps the full width of the box, however far the text inside is narrowed.
  EXPECT_DOUBLE_EQ(printed->clip.width, 10 * kGlyph);
}

// Twenty letters in a box of ten: narrowed to the readable 0.7, fourteen show.
INSTANTIATE_TEST_SUITE_P(
    Alignment, LabelClippingTest,
    testing::Values(ClipCase{"LeftFits", "ABCD", vcl::taLeftJustify, "ABCD", 0, false, 1},
                    ClipCase{"RightFits", "ABCD", vcl::taRightJustify, "ABCD", 6, false, 1},
                    ClipCase{"CentreFits", "ABCD", vcl::taCenter, "ABCD", 3, false, 1},
                    ClipCase{"CentreNarrowedWhole", "ABCDEFGHIJKL", vcl::taCenter, "ABCDEFGHIJKL", 0, false, 10.0 / 12},
                    ClipCase{"LeftKeepsTheStart", "ABCDEFGHIJKLMNOPQRST", vcl::taLeftJustify, "ABCDEFGHIJKLMN", 0, true,
                             0.7},
                    ClipCase{"RightKeepsTheStart", "ABCDEFGHIJKLMNOPQRST", vcl::taRightJustify, "ABCDEFGHIJKLMN", 0,
                             true, 0.7},
                    ClipCase{"CentreKeepsTheStart", "ABCDEFGHIJKLMNOPQRST", vcl::taCenter, "ABCDEFGHIJKLMN", 0, true,
                             0.7},
                    ClipCase{"NoWrapWithoutMemo", "AAAA BBBB CCCC DDDD EEEE", vcl::taLeftJustify, "AAAA BBBB CCCC", 0,
                             true, 0.7},
                    // Vowel and tone marks take no width and stay with their letter.
                    ClipCase{"ThaiMarksKeepTheirLetter", "น้ำที่นี่มีมากมายหลายอย่าง", vcl::taLeftJustify,
                             "น้ำที่นี่มีมากมายหลา", 0, true, 0.7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMeasurer, ThaiVowelAndToneMarksTakeNoWidth) {
  const AverageGlyphMeasurer measurer;
  const TPrintFont font{"Norasi", 10};
  EXPECT_DOUBLE_EQ(measurer.WidthMm(font, "ที่"), measurer.WidthMm(font, "ท"));
  // Letter, tone mark and sara am: the tone mark adds nothing but sara am takes a full width,
  // which makes two.
  EXPECT_DOUBLE_EQ(measurer.WidthMm(font, "น้ำ"), 2 * measurer.WidthMm(font, "น"));
  EXPECT_GT(measurer.WidthMm({"Norasi", 10, true}, "AB"), measurer.WidthMm(font, "AB"));
}

TEST(Memo, WrapsAtBlanksAndCutsLinesBelowTheBox) {
  SmallReport small(NumberedLines(1));
  auto* memo = AddToDetail<TQRMemo>(small, "Address", 50, 10 * kGlyph);
  memo->SetLines({"12/3 Moo 4 Road", "Bangkok"});
  // Exactly three lines of 10 points x 1.2, about 4.23 mm each. "12/3 Moo 4" fills the ten glyphs,
  // so "Road" wraps and the two given lines print as three.
  memo->Size().SetHeight(3 * PointsToMm(10) * 1.2);
  const auto lines = small.report->Prepare()[0].TextsOf("Address");

  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]->text, "12/3 Moo 4");
  EXPECT_EQ(lines[1]->text, "Road");
  EXPECT_EQ(lines[2]->text, "Bangkok");
  EXPECT_DOUBLE_EQ(lines[1]->y - lines[0]->y, PointsToMm(10) * 1.2);

  // With room for two lines the last one, "Bangkok", is dropped; the text is not narrowed to fit.
  memo->Size().SetHeight(2 * PointsToMm(10) * 1.2);
  EXPECT_EQ(small.report->Prepare()[0].TextsOf("Address").size(), 2u);
}

TEST(Memo, AutoStretchGrowsTheBandDownwards) {
  SmallReport small(NumberedLines(2));
  auto* memo = AddToDetail<TQRMemo>(small, "Address", 50, 4 * kGlyph);
  // Two words with their blank need seven glyphs and the box has four, so each word takes a line
  // of its own.
  memo->SetLines({"AAA BBB CCC DDD"});
  memo->SetAutoStretch(true);
  const auto codes = small.report->Prepare()[0].TextsOf("CodeText");

  // Four lines of 4.23 mm outgrow the 10 mm detail band.
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_NEAR(codes[1]->y - codes[0]->y, 4 * PointsToMm(10) * 1.2, 1e-9);
  // Pages() gives the result of the Prepare above without laying out again: two records with four
  // lines each.
  EXPECT_EQ(small.report->Pages()[0].TextsOf("Address").size(), 8u);
}

TEST(Handlers, VisibleAndPositionChangedPerRecord) {
  SmallReport small(NumberedLines(3));
  auto* name = AddToDetail<TQRLabel>(small, "Name", 0, 40);
  name->SetCaption("name");
  // Runs for each record before its band is printed, when the data set already stands on that
  // record. Both properties are set every time, since a value left from L2 would otherwise still
  // hold for L3.
  small.detail->BeforePrint = [&small, name](bool&) {
    const std::string code = small.dataSet->FieldByName("CODE")->AsString();
    name->SetVisible(code != "L2");
    // SetLeft counts in pixels at 96 to the inch, while Size() takes millimetres: 84 pixels are
    // 22.225 mm.
    name->SetLeft(code == "L3" ? 84 : 10);
  };
  const auto names = small.report->Prepare()[0].TextsOf("Name");

  ASSERT_EQ(names.size(), 2u);
  EXPECT_DOUBLE_EQ(names[0]->y, kDetailTop);
  EXPECT_DOUBLE_EQ(names[0]->x, kLeft + PixelsToMm(10));
  // L2 prints no name, so the second one found belongs to L3, two 10 mm bands below the first.
  EXPECT_DOUBLE_EQ(names[1]->y, kDetailTop + 20);
  EXPECT_DOUBLE_EQ(names[1]->x, kLeft + 84 * 25.4 / 96);
}

TEST(Handlers, DisabledElementAndBandPrintNothing) {
  SmallReport small(NumberedLines(1));
  small.headerLabel->SetEnabled(false);
  small.title->SetEnabled(false);
  const Page& page = small.report->Prepare()[0];
  EXPECT_FALSE(page.Printed("HeaderLabel"));
  EXPECT_FALSE(page.Printed("TitleLabel"));
  // The disabled title band gives up its 20 mm, while the band of the disabled label keeps its
  // own. That leaves the 10 mm margin, one 20 mm band and 1 mm within the column band.
  EXPECT_DOUBLE_EQ(page.FindText("ColumnLabel")->y, 10 + 21);
}

TEST(Expressions, ResetAfterPrintStartsTheSumAgain) {
  SmallReport small(NumberedLines(25));
  small.footerSum->SetResetAfterPrint(true);
  const auto& pages = small.report->Prepare();
  // The first page holds records 1 to 17, which add up to 153, and the second 18 to 25, which add
  // up to 172. Without the reset the second footer would show 325.
  EXPECT_EQ(pages[0].FindText("FooterSum")->text, "153");
  EXPECT_EQ(pages[1].FindText("FooterSum")->text, "172");
}

TEST(SystemData, PrintDateAndTimeComeFromThePrintClock) {
  SmallReport small(NumberedLines(1));
  InstallPrintClock([] { return data::EncodeDateTime({2024, 3, 5, 14, 30, 0, 0}); });
  small.pageNo->SetData(qrsDate);
  small.detailNo->SetData(qrsTime);
  const Page& page = small.report->Prepare()[0];
  // The clock is installed outside the report, so it is taken out right after Prepare to keep the
  // fixed time from reaching later tests.
  InstallPrintClock(nullptr);

  // The text already on the element stays in front of the date, which prints day first.
  EXPECT_EQ(page.FindText("PageNo")->text, "Page 05/03/2024");
  EXPECT_EQ(page.FindText("DetailNo")->text, "14:30:00");
}

struct ShapeCase {
  const char* name;
  TQRShapeType shape;
  TQRPenStyle pen;
  // Number of rectangles expected, 0 or 1; the other shapes are drawn as lines.
  int boxes;
  std::vector<PageLine> lines;  // component, pen width and colour not compared
};

class ShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeTest, DrawsAtTheBandsPlace) {
  const auto& c = GetParam();
  SmallReport small(NumberedLines(1));
  auto* shape = AddToDetail<TQRShape>(small, "Shape", 20, 40);
  shape->Size().SetHeight(8);
  shape->SetShape(c.shape);
  shape->SetPenStyle(c.pen);
  shape->SetPenWidth(3);
  const Page& page = small.report->Prepare()[0];

  EXPECT_EQ(page.boxes.size(), static_cast<std::size_t>(c.boxes));
  if (c.boxes == 1) {
    EXPECT_EQ(page.boxes[0].rect, (TRectMm{kLeft + 20, kDetailTop, 40, 8}));
    // Pen widths are given in pixels and stored in millimetres: 3 pixels are about 0.79 mm.
    EXPECT_DOUBLE_EQ(page.boxes[0].penWidth, PixelsToMm(3));
    EXPECT_FALSE(page.boxes[0].fill.has_value());
  }
  ASSERT_EQ(page.lines.size(), c.lines.size());
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    EXPECT_DOUBLE_EQ(page.lines[i].x1, c.lines[i].x1);
    EXPECT_DOUBLE_EQ(page.lines[i].y1, c.lines[i].y1);
    EXPECT_DOUBLE_EQ(page.lines[i].x2, c.lines[i].x2);
    EXPECT_DOUBLE_EQ(page.lines[i].y2, c.lines[i].y2);
    EXPECT_EQ(page.lines[i].style, c.lines[i].style);
  }
}

// The shape box runs from 30 to 70 mm across and from 70 to 78 mm down. A horizontal rule lies
// halfway down at 74, a vertical one halfway across at 50, and the top and bottom lines on the
// edges at 70 and 78.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ShapeTest,
    testing::Values(
        ShapeCase{"Frame", qrsRectangle, psSolid, 1, {}},
        ShapeCase{"Rule", qrsHorLine, psSolid, 0, {{"", 30, 74, 70, 74, 0, TLineStyle::Solid}}},
        ShapeCase{"DottedLine", qrsHorLine, psDot, 0, {{"", 30, 74, 70, 74, 0, TLineStyle::Dot}}},
        ShapeCase{"VerticalRule", qrsVertLine, psSolid, 0, {{"", 50, 70, 50, 78, 0, TLineStyle::Solid}}},
        ShapeCase{"TopAndBottom",
                  qrsTopAndBottom,
                  psSolid,
                  0,
                  {{"", 30, 70, 70, 70, 0, TLineStyle::Solid}, {"", 30, 78, 70, 78, 0, TLineStyle::Solid}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Shape, SolidBrushFillsTheBox) {
  SmallReport small(NumberedLines(1));
  auto* box = AddToDetail<TQRShape>(small, "Box", 0, 5);
  // The brush style is what makes the box filled; ShapeTest sets none and expects no fill.
  box->SetBrushStyle(bsSolid);
  box->SetBrushColor(vcl::clSilver);
  EXPECT_EQ(small.report->Prepare()[0].boxes.at(0).fill, vcl::clSilver);
}

// Gives each test an empty place for picture files and removes it afterwards. The process id in
// the folder name keeps test programs running at the same time out of each other's files.
class ImageTest : public testing::Test {
 protected:
  ImageTest() : folder_(std::filesystem::temp_directory_path() / ("report_images_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
  }
  ~ImageTest() override { std::filesystem::remove_all(folder_); }

  // A 2 x 1 pixel 24-bit BMP.
  std::string WriteBmp(const std::string& name) {
    // 14 bytes of file header and 40 of info header; fields not set below stay zero.
    std::vector<std::uint8_t> bytes(54, 0);
    // Writes 32 bits with the lowest byte first, as BMP wants, whatever the byte order of the
    // machine.
    auto put = [&bytes](std::size_t at, std::uint32_t value) {
      for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(10, 54);
    put(14, 40);
    put(18, 2);
    put(22, 1);
    // Planes and bits per pixel are 16-bit fields side by side, so they are set by byte; a 32-bit
    // put would write across both.
    bytes[26] = 1;
    bytes[28] = 24;
    // A red and a blue pixel in blue, green, red order, padded from 6 to 8 bytes because BMP rows
    // end on a multiple of four.
    const std::vector<std::uint8_t> row = {0, 0, 255, 255, 0, 0, 0, 0};
    bytes.insert(bytes.end(), row.begin(), row.end());
    // The file size is known only once the row is appended: 54 + 8 = 62.
    put(2, static_cast<std::uint32_t>(bytes.size()));
    const auto path = folder_ / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path.string();
  }

  std::filesystem::path folder_;
};

TEST_F(ImageTest, MissingFileDoesNotStopTheReport) {
  SmallReport small(NumberedLines(1));
  auto* logo = small.report->Create<TQRImage>(small.pageHeader, "QRImage1");
  logo->SetBounds(13, 17, 60, 60);

  // A failed load returns false instead of throwing; the report then lists the element by name
  // even before Prepare.
  EXPECT_FALSE(logo->LoadFromFile((folder_ / "logo.bmp").string()));
  EXPECT_TRUE(logo->PictureMissing());
  EXPECT_FALSE(logo->LoadError().empty());
  EXPECT_EQ(small.report->MissingPictures(), std::vector<std::string>{"QRImage1"});
  const auto& pages = small.report->Prepare();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].images.empty());
  EXPECT_TRUE(pages[0].Printed("CodeText"));
}

TEST_F(ImageTest, LoadedPictureStretchesToTheBox) {
  SmallReport small(NumberedLines(1));
  auto* logo = small.report->Create<TQRImage>(small.pageHeader, "QRImage1");
  logo->SetBounds(13, 17, 60, 60);
  logo->SetStretch(true);
  ASSERT_TRUE(logo->LoadFromFile(WriteBmp("logo.bmp")));
  EXPECT_TRUE(small.report->MissingPictures().empty());

  const PageImage& image = small.report->Prepare()[0].images.at(0);
  // Bounds are in pixels from the page header's corner, which lies at the 10 mm margin on both
  // sides.
  const TRectMm box{kLeft + PixelsToMm(13), 10 + PixelsToMm(17), PixelsToMm(60), PixelsToMm(60)};
  EXPECT_EQ(image.rect, box);
  EXPECT_EQ(image.clip, box);
  EXPECT_EQ(image.bitmap->width, 2);

  // Without stretching, the 2 x 1 pixel picture prints at its own size, about 0.53 x 0.26 mm, and
  // no longer fills the box.
  logo->SetStretch(false);
  const PageImage& natural = small.report->Prepare()[0].images.at(0);
  EXPECT_DOUBLE_EQ(natural.rect.width, PixelsToMm(2));
  EXPECT_DOUBLE_EQ(natural.rect.height, PixelsToMm(1));
}

TEST_F(ImageTest, FailedLoadClearsTheEarlierPicture) {
  TQRImage logo(nullptr);
  ASSERT_TRUE(logo.LoadFromFile(WriteBmp("logo.bmp")));
  // A failed load must not leave the first picture behind, or the report would print one that was
  // not asked for.
  EXPECT_FALSE(logo.LoadFromFile((folder_ / "missing.bmp").string()));
  EXPECT_EQ(logo.Bitmap(), nullptr);
}

}  // namespace
