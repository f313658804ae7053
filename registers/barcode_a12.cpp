/*
 * Prints one product's medicine labels at fixed places on a sheet. The constructor lays out the
 * text lines, prepares two queries and hooks the report events. When the report starts,
 * quickrep1BeforePrint sets the page and the connection string; when the band prints,
 * QRBand1BeforePrint runs the queries and fills or disables each label. After the preview, the
 * queries and connection are closed and the window released. The values that choose product,
 * positions and margins are read at print time, so they must be set before printing.
 */
#include "registers/barcode_a12.h"

#include "common/globals.h"
#include "platform/data/field.h"

namespace {

constexpr double kPageWidthMm = 160;
constexpr double kPageLengthMm = 220;
constexpr double kRightAndBottomMarginMm = 1.0;
constexpr std::array<double, 2> kColumnLefts{4.0, 86.0};
constexpr std::array<double, 6> kRowTops{2.1, 38.6, 76.7, 113.2, 150.5, 186.5};
constexpr double kLabelWidthMm = 60.9;
constexpr double kLineHeightMm = 5.3;
constexpr double kFontPixels = 16;

constexpr char kUsageStatement[] =
    " select product.pro_no, how.how_type, how.how_to1, how.how_to2, how.how_to3, how.how_to4 "
    " from product, how where product.how_no = how.how_no and product.pro_no = :pro_no ";
constexpr char kNameStatement[] = " select pro_name from product where pro_no = :pro_no ";

std::string Column(const ado::TADOQuery& query, const char* column) {
  // A closed or empty query gives "", so a missing row leaves a line blank instead of reading a
  // field.
  if (!query.Active() || query.IsEmpty()) return {};
  return query.FieldByName(column)->AsString();
}

}  // namespace

Tbarcode_a12::Tbarcode_a12(vcl::TComponent* owner) : registers::TSheetWindow(owner, "quickrep1") {
  quickrep1 = Report();
  QRBand1 = SheetBand();
  QRBand1->SetHeight(report::MmToPixels(kRowTops.back() + 5 * kLineHeightMm));
  for (int label = 0; label < kLabels; ++label) {
    // Labels run left to right, then down: label 7 takes column 1 and row 3, so 86.0 and 113.2,
    // and its lines are named with the number 8.
    const double left = kColumnLefts[static_cast<std::size_t>(label % 2)];
    const double top = kRowTops[static_cast<std::size_t>(label / 2)];
    const std::string number = std::to_string(label + 1);
    const auto line = [&](const std::string& name, double offset, bool bold, vcl::TAlignment alignment) {
      return AddText(name + number, {left, top + offset, kLabelWidthMm, kLineHeightMm},
                     registers::PixelFont("EucrosiaUPC", kFontPixels, bold), alignment);
    };
    ShopNames[label] = line("Shop", 0, true, vcl::taCenter);
    UsageTypes[label] = line("UsageType", 6.6, false, vcl::taCenter);
    ProductNames[label] = line("ProductName", 11.9, false, vcl::taLeftJustify);
    Directions[label] = line("Directions", 17.2, false, vcl::taLeftJustify);
    Frequencies[label] = line("Frequency", 22.5, false, vcl::taLeftJustify);
  }

  Database1 = Own<ado::TADOConnection>();
  Database1->SetLoginPrompt(false);
  Query1 = Own<ado::TADOQuery>();
  Query1->SetConnection(Database1);
  Query1->SQL().Add(kUsageStatement);
  Query2 = Own<ado::TADOQuery>();
  Query2->SetConnection(Database1);
  Query2->SQL().Add(kNameStatement);

  quickrep1->BeforePrint = [this](bool&) { quickrep1BeforePrint(); };
  QRBand1->BeforePrint = [this](bool&) { QRBand1BeforePrint(); };
  // Release comes last, once the queries and the connection that this window owns are closed.
  quickrep1->AfterPreview = [this] {
    Query1->Close();
    Query2->Close();
    Database1->Close();
    Release();
  };
}

void Tbarcode_a12::quickrep1BeforePrint() {
  quickrep1->SetUnits(report::MM);
  report::TQRPage& page = quickrep1->Page();
  page.SetPaperSize(report::Custom);
  page.SetWidth(kPageWidthMm);
  page.SetLength(kPageLengthMm);
  page.SetTopMargin(LabelTopMargin);
  page.SetLeftMargin(LabelLeftMargin);
  page.SetBottomMargin(kRightAndBottomMarginMm);
  page.SetRightMargin(kRightAndBottomMarginMm);
  // ADO takes a new connection string only while the connection is closed.
  Database1->Close();
  Database1->SetConnectionString(BusinessConnectionString);
}

void Tbarcode_a12::QRBand1BeforePrint() {
  // Closed before the parameter changes, so that Open fetches the row of the current product.
  Query1->Close();
  Query1->ParamByName("pro_no").SetAsString(LabelProductCode);
  Query1->Open();
  // The lookup uses the code from the usage row, not LabelProductCode, so when the join finds
  // nothing it runs with an empty code.
  const std::string productName = FindProductName(Column(*Query1, "pro_no"));
  // Levels 2 and 1 choose how_to3 and how_to2; every other value falls back to how_to1.
  const char* directionsColumn = LabelUsageLevel == 2 ? "how_to3" : LabelUsageLevel == 1 ? "how_to2" : "how_to1";
  for (int label = 0; label < kLabels; ++label) {
    // Positions count a grid of three columns of which two are used here: label 5 is position 2 *
    // 3 + 1 + 1 = 8, flag 7. Label 11 is position 17, so at least 17 flags are needed.
    const bool prints = LabelPositionFlags[static_cast<std::size_t>(GridPosition(label) - 1)];
    for (report::TQRLabel* text :
         {ShopNames[label], UsageTypes[label], ProductNames[label], Directions[label], Frequencies[label]}) {
      text->SetEnabled(prints);
    }
    // Captions of a skipped label keep their old values, which do not print because its lines were
    // just disabled.
    if (!prints) continue;
    ShopNames[label]->SetCaption(OfficeName);
    ProductNames[label]->SetCaption(productName);
    Directions[label]->SetCaption(Column(*Query1, directionsColumn));
    UsageTypes[label]->SetCaption(Column(*Query1, "how_type"));
    Frequencies[label]->SetCaption(Column(*Query1, "how_to4"));
  }
}

std::string Tbarcode_a12::FindProductName(const std::string& code) {
  Query2->Close();
  Query2->ParamByName("pro_no").SetAsString(code);
  Query2->Open();
  const std::string name = Column(*Query2, "pro_name");
  Query2->Close();
  return name;
}
