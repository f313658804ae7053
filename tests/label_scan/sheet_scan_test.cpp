// Every symbol of every label and sticker sheet, drawn as the printer draws
// the page (at 300 dots per inch), is read back by zbar to the product code:
// the EAN-13 with its check digit corrected, Code 128 and Code 39 as given.
// With VELTORENT_SHEET_PDF_DIR set, each sheet is also written there as a
// PDF file to be looked at.

#include <gtest/gtest.h>
#include <zbar.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "common/globals.h"
#include "gui/page_painter.h"
#include "gui/report_printing.h"
#include "platform/vcl/driver.h"
#include "registers/member_card.h"
#include "registers/register_forms.h"
#include "tests/registers/sheet_recorder.h"

namespace registers_test {
namespace {

// Checks printed symbols by reading them as a scanner would. A test fills in the product register,
// the sticker globals or a member card and creates the sheet's form, and the preview recorder
// catches the resulting pages. The page model is then painted to a bitmap, cut into one crop per
// symbol and handed to zbar, and the text read is compared with the expected code. The settings
// have to be in place before the form is created, because creating it already produces the
// preview.
constexpr double kPixelsPerMm = 300 / 25.4;
// Leaves some white paper around the bars in the crop, since a scanner needs a quiet zone to find
// where a symbol starts and ends.
constexpr double kCropMarginMm = 2;

// Painting text needs a QApplication, and a process may have only one, so later calls return
// early. The platform is picked while the application is constructed, so the offscreen default
// must be set first; a platform already chosen in the environment is kept.
void EnsureQtApplication() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // QApplication keeps references to argc and argv for its whole life, so they are static rather
  // than locals of this call.
  static int argc = 1;
  static char name[] = "label_scan_tests";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

QImage DrawPage(const report::Page& page) {
  // Sizes are cut to whole pixels: at about 11.81 pixels per millimetre, a width of 100 mm gives
  // 1181.
  QImage image(static_cast<int>(page.width * kPixelsPerMm), static_cast<int>(page.height * kPixelsPerMm),
               QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(kPixelsPerMm * 1000));
  image.setDotsPerMeterY(static_cast<int>(kPixelsPerMm * 1000));
  // A new QImage holds undefined pixels, so the paper has to be painted white before the page is
  // drawn.
  image.fill(Qt::white);
  QPainter painter(&image);
  gui::PaintPage(painter, page);
  painter.end();
  // One byte of brightness per pixel is the layout that Read passes on to zbar.
  return image.convertToFormat(QImage::Format_Grayscale8);
}

// What zbar reads in the part of the page around `rect` (millimetres).
std::vector<std::string> Read(const QImage& page, const report::TRectMm& rect) {
  // The origin moves out by one margin and the size grows by two, so the rectangle stays centred.
  // A symbol at left 10 mm and 30 mm wide is cut from pixel 94 with a width of 401.
  const QRect area(static_cast<int>((rect.left - kCropMarginMm) * kPixelsPerMm),
                   static_cast<int>((rect.top - kCropMarginMm) * kPixelsPerMm),
                   static_cast<int>((rect.width + 2 * kCropMarginMm) * kPixelsPerMm),
                   static_cast<int>((rect.height + 2 * kCropMarginMm) * kPixelsPerMm));
  const QImage crop = page.copy(area);
  std::vector<unsigned char> pixels;
  // QImage pads each scan line to a multiple of four bytes while zbar expects rows without gaps,
  // so only the real width is copied: 401 of the 404 bytes in a row 401 pixels wide.
  for (int y = 0; y < crop.height(); ++y) {
    const uchar* line = crop.constScanLine(y);
    pixels.insert(pixels.end(), line, line + crop.width());
  }
  zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
  // ZBAR_NONE as the symbology applies the setting to all of them, so one reader serves EAN-13,
  // Code 128 and Code 39.
  zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::zbar_image_t* image = zbar::zbar_image_create();
  zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
  zbar::zbar_image_set_size(image, static_cast<unsigned>(crop.width()), static_cast<unsigned>(crop.height()));
  // With no cleanup handler zbar does not take over the buffer; `pixels` has to stay alive and
  // unchanged until the image is destroyed.
  zbar::zbar_image_set_data(image, pixels.data(), pixels.size(), nullptr);
  zbar::zbar_scan_image(scanner, image);
  std::vector<std::string> read;
  // The symbols and their text belong to zbar, so the text is copied into strings before the image
  // and the scanner are destroyed.
  for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image); symbol != nullptr;
       symbol = zbar::zbar_symbol_next(symbol)) {
    read.emplace_back(zbar::zbar_symbol_get_data(symbol));
  }
  zbar::zbar_image_destroy(image);
  zbar::zbar_image_scanner_destroy(scanner);
  return read;
}

// Reads every symbol of the page; each must give `expected`.
void ExpectEverySymbolReads(const report::Page& page, const std::string& expected, int symbols) {
  // Without this count, a page with no symbols would pass, as the loop below would have nothing to
  // check.
  ASSERT_EQ(static_cast<int>(page.bars.size()), symbols);
  const QImage image = DrawPage(page);
  for (const report::PageBars& bars : page.bars) {
    // Comparing the whole list also fails when nothing was read, or when the crop yields a second
    // symbol.
    EXPECT_EQ(Read(image, bars.rect), std::vector<std::string>{expected}) << bars.component;
  }
}

// Does nothing unless the folder variable is set, so an ordinary run leaves no files behind.
void KeepPdf(const std::string& name, const std::vector<report::Page>& pages) {
  const QByteArray folder = qgetenv("VELTORENT_SHEET_PDF_DIR");
  if (folder.isEmpty()) return;
  gui::WritePdf(pages, QDir(QString::fromUtf8(folder)).filePath(QString::fromStdString(name + ".pdf")));
}

class SheetScanTest : public testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApplication();
    registers::RegisterRegisterForms(driver.App());
  }

  // The returned reference points into the recorder's own list, so use it before another preview
  // is recorded.
  const PreviewedReport& Print(const std::string& sheet) {
    driver.App().CreateForm(sheet);
    KeepPdf(sheet, previews.recorder->previews.back().pages);
    return previews.recorder->previews.back();
  }

  vcl::TestDriver driver;
  RecordedPreviews previews;
};

struct PriceSheet {
  const char* sheet;
  // `code` is what the register is given and `reads` what the scanner must return; they differ
  // where the sheet corrects a check digit.
  const char* code;
  const char* reads;
};

class PriceSheetScanTest : public SheetScanTest, public testing::WithParamInterface<PriceSheet> {};

TEST_P(PriceSheetScanTest, EveryLabelReadsAsTheProduct) {
  ShowProductInRegister(driver.App(), GetParam().code, "น้ำดื่ม ตราช้าง", "1250");
  ExpectEverySymbolReads(Print(GetParam().sheet).pages.front(), GetParam().reads, 30);
}

// The EAN-13 case has a wrong last digit on purpose. For 885099900001 the digits in odd places add
// up to 31 and those in even places to 18, so 31 + 3 * 18 = 85 and the check digit is 5, not 9.
INSTANTIATE_TEST_SUITE_P(Sheets, PriceSheetScanTest,
                         testing::Values(PriceSheet{"Tpbarcode13", "8850999000019", "8850999000015"},
                                         PriceSheet{"Tpbarcode128", "P-0042", "P-0042"}),
                         [](const testing::TestParamInfo<PriceSheet>& info) { return info.param.sheet; });

// The three EAN-13 cases cover a wrong check digit, a code of only 12 digits and a correct code;
// all must read as the same 13 digits.
struct StickerSheet {
  const char* sheet;
  const char* code;
  const char* reads;
  int positions;
};

class StickerSheetScanTest : public SheetScanTest, public testing::WithParamInterface<StickerSheet> {};

TEST_P(StickerSheetScanTest, EveryStickerReadsAsTheCodeUnderItsName) {
  StickerCode = GetParam().code;
  StickerName = "ยาสีฟัน ดอกบัวคู่";
  StickerTopMargin = 2;
  StickerLeftMargin = 6;
  StickerPrintLines = 1;
  StickerPrintName = 1;
  StickerAlignment = 1;
  // Turns on every position, so that the number of symbols can equal `positions`.
  LabelPositionFlags.fill(true);
  ExpectEverySymbolReads(Print(GetParam().sheet).pages.front(), GetParam().reads, GetParam().positions);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sheets, StickerSheetScanTest, testing::Values(
    StickerSheet{"Tbarcode_a4_ean13",  "8850999000019", "8850999000015", 30},
    StickerSheet{"Tbarcode_a4_128",    "AB1234",        "AB1234",        30},
    StickerSheet{"Tbarcode_a9_ean13",  "885099900001",  "8850999000015", 30},
    StickerSheet{"Tbarcode_a9_128",    "88509990",      "88509990",      30},
    StickerSheet{"Tbarcode_a10_ean13", "8850999000015", "8850999000015", 24},
    StickerSheet{"Tbarcode_a10_128",   "X9",            "X9",            24}),
    [](const testing::TestParamInfo<StickerSheet>& info) { return info.param.sheet; });
// clang-format on

TEST_F(SheetScanTest, TheMemberCardsSymbolReadsAsTheMembersNumber) {
  QTemporaryDir dataFolder;
  ASSERT_TRUE(dataFolder.isValid());
  // The trailing slash matters, because file names are appended to this string directly.
  const std::string folder = dataFolder.path().toStdString() + "/";
  QDir().mkpath(QString::fromStdString(folder + "pict_cust"));
  QImage photo(20, 30, QImage::Format_RGB32);
  photo.fill(Qt::gray);
  ASSERT_TRUE(photo.save(QString::fromStdString(folder + "pict_cust/temp.jpg"), "JPEG"));
  AppPath = folder;
  OfficeName = "ร้านเช่าชุด";
  registers::TMemberCard card(nullptr);
  card.PreviewCard({"M0042", "มานะ ใจดี", "3100100100001", "01/01/2569", "31/12/2570", "M0042.jpg"});
  KeepPdf("member_card", previews.recorder->previews.back().pages);
  ExpectEverySymbolReads(previews.recorder->LastPage(), "M0042", 1);
  // The temporary folder vanishes with this test, so the global path must not outlive it. A failed
  // ASSERT inside ExpectEverySymbolReads returns from that helper only, so this line still runs.
  AppPath.clear();
}

}  // namespace
}  // namespace registers_test
