#include "platform/barcode/drawing.h"

#include <algorithm>
#include <array>

namespace barcode {

namespace {

struct QuietZones {
  int left = 10, right = 10;
};

QuietZones QuietZonesOf(Symbology symbology) {
  if (symbology == Symbology::Ean13) return {11, 7};
  return {};
}

constexpr double kMostTextShare = 0.25;  // of the box's height
constexpr double kTextModules = 11;      // the text line's height at most, in modules
constexpr double kTextGapShare = 0.15;   // of the text line, between bars and text
constexpr double kGuardDescentModules = 5;
constexpr double kMostGuardDescentShare = 0.1;  // of the height, without text

// EAN-13: where the dark modules of the start, centre and end guards stand.
constexpr std::array<std::size_t, 6> kEan13GuardModules{0, 2, 46, 48, 92, 94};
// The digits under an EAN-13: the first in the left quiet zone, then two
// groups of six under the halves, each digit 7 modules wide.
constexpr int kEan13DigitModules = 7;
constexpr int kEan13LeftHalfStart = 3;
constexpr int kEan13RightHalfStart = 50;

bool IsEan13Guard(std::size_t module) {
  return std::find(kEan13GuardModules.begin(), kEan13GuardModules.end(), module) !=
         kEan13GuardModules.end();
}

std::vector<TextRun> Ean13Texts(const std::string& digits, double left, double module, double top,
                                double lineHeight) {
  const auto run = [&](std::size_t from, std::size_t count, double startModule) {
    const double width = static_cast<double>(count) * kEan13DigitModules * module;
    return TextRun{digits.substr(from, count), left + startModule * module, top, width, lineHeight};
  };
  return {run(0, 1, -kEan13DigitModules - 2), run(1, 6, kEan13LeftHalfStart),
          run(7, 6, kEan13RightHalfStart)};
}

}  // namespace

BarcodeDrawing Layout(const Symbol& symbol, double width, double height) {
  BarcodeDrawing drawing;
  drawing.width = width;
  drawing.height = height;
  if (width <= 0 || height <= 0 || symbol.modules.empty()) return drawing;

  const QuietZones quiet = QuietZonesOf(symbol.symbology);
  const double module =
      width /
      static_cast<double>(quiet.left + static_cast<int>(symbol.modules.size()) + quiet.right);
  const double left = quiet.left * module;
  const bool ean13 = symbol.symbology == Symbology::Ean13;

  double barHeight = height;
  double guardHeight = height;
  if (!symbol.text.empty()) {
    const double lineHeight = std::min(height * kMostTextShare, kTextModules * module);
    const double textTop = height - lineHeight;
    barHeight = textTop - lineHeight * kTextGapShare;
    guardHeight = height - lineHeight / 2;
    if (ean13) {
      drawing.texts = Ean13Texts(symbol.text, left, module, textTop, lineHeight);
    } else {
      const double symbolWidth = static_cast<double>(symbol.modules.size()) * module;
      drawing.texts.push_back(TextRun{symbol.text, left, textTop, symbolWidth, lineHeight});
    }
  } else if (ean13) {
    barHeight = height - std::min(kGuardDescentModules * module, height * kMostGuardDescentShare);
  }

  const std::vector<bool>& modules = symbol.modules;
  for (std::size_t start = 0; start < modules.size();) {
    if (!modules[start]) {
      ++start;
      continue;
    }
    std::size_t end = start;
    while (end < modules.size() && modules[end]) ++end;
    const bool guard = ean13 && IsEan13Guard(start);
    drawing.bars.push_back(Bar{left + static_cast<double>(start) * module, 0,
                               static_cast<double>(end - start) * module,
                               guard ? guardHeight : barHeight});
    start = end;
  }
  return drawing;
}

}  // namespace barcode
