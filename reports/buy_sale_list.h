#pragma once
// What the purchase and sale line lists print alike: the summary captions and
// money columns; each list brings its own column headings.

#include <utility>

#include "reports/trade_report_form.h"
#include "reports/trade_report_layout.h"

namespace reports {

// The summary labels, in order, with their Thai and English captions.
inline const char* const kSummaryNames[5] = {"QRSum", "QRDiscount", "QRAfterDiscount", "QRTax", "QRGrandTotal"};
inline const char* const kSummaryThai[5] = {"รวม", "ส่วนลดรวม", "หลังส่วนลดรวม", "ภาษี", "รวมสุทธิ"};
inline const char* const kSummaryEnglish[5] = {"Sum", "Discount", "After Disc", "Tax", "Grand Total"};

// The English captions of the totals panel's labels, by label name.
inline const std::pair<const char*, const char*> kTotalCaptionsEnglish[5] = {{"LabelSumCaption", "Sum"},
                                                                            {"LabelDiscountCaption", "Disc Bath"},
                                                                            {"LabelAfterDiscountCaption", "After Disc"},
                                                                            {"LabelTaxCaption", "Tax"},
                                                                            {"LabelGrandTotalCaption", "Grand Total"}};

// A column heading of the printouts, in both languages.
struct Heading {
  const char* field;
  const char* thai;
  const char* english;
};

// A right-aligned money column of `field`.
inline ReportColumn Money(const char* field, double width) {
  return {"", field, width, kPrintMask, vcl::taRightJustify};
}

}  // namespace reports
