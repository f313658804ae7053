/*
 * Lays out the small fixture report with Prepare() and checks the pages that come back: which
 * texts print, on which page, in which order and at which height. A test builds its own
 * SmallReport, sets options, handlers or the data set, and then calls Prepare(), since these
 * settings take part in the layout. The expected positions are sums of band heights counted from
 * the top margin, so a changed height in the fixture shifts many of them together.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "report_fixture.h"

namespace {

using namespace report;
using report_test::NumberedLines;
using report_test::SmallReport;
using report_test::TextComponents;

// Letter, 10 mm margins: the print area runs from 10 to 269.4 mm; with the
// 20 mm footer the body ends at 249.4 mm. Texts sit 1 mm below their band.
constexpr double kTop = 10;
constexpr double kFooterTop = 279.4 - 10 - 20;

// Copies the strings out of the pointers the page hands back, so that a whole column of texts
// compares with a plain list. A component that did not print gives an empty list.
std::vector<std::string> TextsOf(const Page& page, const std::string& component) {
  std::vector<std::string> texts;
  for (const PageText* text : page.TextsOf(component)) texts.push_back(text->text);
  return texts;
}

TEST(ReportLayout, PrintsTheBandsInTheirOrder) {
  SmallReport small({{"A1", "Chair", 10}, {"A2", "Table", 20.5}});
  const auto& pages = small.report->Prepare();

  // An ASSERT rather than an EXPECT, because going on with a missing page would index past the
  // end.
  ASSERT_EQ(pages.size(), 1u);
  const Page& page = pages[0];
  EXPECT_EQ(TextComponents(page),
            (std::vector<std::string>{"HeaderLabel", "TitleLabel", "ColumnLabel", "CodeText", "DetailNo",
                                      "CodeText", "DetailNo", "SummarySum", "PageNo", "FooterSum"}));
  // Page header, title and column header are 20 mm each and texts sit 1 mm into their band, hence
  // 1, 21, 41 and 61. The 10 mm details then put the second code at 71 and the summary at 81.
  EXPECT_DOUBLE_EQ(page.FindText("HeaderLabel")->y, kTop + 1);
  EXPECT_DOUBLE_EQ(page.FindText("TitleLabel")->y, kTop + 21);
  EXPECT_DOUBLE_EQ(page.FindText("ColumnLabel")->y, kTop + 41);
  const auto codes = page.TextsOf("CodeText");
  EXPECT_EQ(codes[0]->text, "A1");
  EXPECT_DOUBLE_EQ(codes[0]->y, kTop + 61);
  EXPECT_EQ(codes[1]->text, "A2");
  EXPECT_DOUBLE_EQ(codes[1]->y, kTop + 71);
  EXPECT_DOUBLE_EQ(page.FindText("SummarySum")->y, kTop + 81);
  EXPECT_EQ(page.FindText("SummarySum")->text, "30.50");
  EXPECT_DOUBLE_EQ(page.FindText("PageNo")->y, kFooterTop + 1);
  EXPECT_DOUBLE_EQ(page.FindText("HeaderLabel")->x, 10);
  EXPECT_EQ(page.width, 215.9);
  EXPECT_EQ(page.height, 279.4);
}

TEST(ReportLayout, OverflowingDetailsContinueOnTheNextPage) {
  // Line n carries the code "Ln" and the amount n. Details start at 70 mm, so 17 end at 240 mm; an
  // eighteenth would end at 250 mm, past the 249.4 mm limit, and 8 lines are left for page 2.
  SmallReport small(NumberedLines(25));
  const auto& pages = small.report->Prepare();

  ASSERT_EQ(pages.size(), 2u);
  // 17 details of 10 mm fit between the column header (ending at 70 mm) and
  // the footer (249.4 mm); page 2 has no title.
  EXPECT_EQ(pages[0].TextsOf("CodeText").size(), 17u);
  EXPECT_EQ(TextsOf(pages[0], "PageNo"), std::vector<std::string>{"Page 1"});
  EXPECT_EQ(TextsOf(pages[1], "PageNo"), std::vector<std::string>{"Page 2"});
  EXPECT_FALSE(pages[1].Printed("TitleLabel"));
  EXPECT_TRUE(pages[1].Printed("HeaderLabel"));
  EXPECT_TRUE(pages[1].Printed("ColumnLabel"));
  const PageText* firstOnSecond = pages[1].FindText("CodeText");
  EXPECT_EQ(firstOnSecond->text, "L18");
  // Without the 20 mm title the details start 20 mm higher than on page 1, at 41 instead of 61.
  EXPECT_DOUBLE_EQ(firstOnSecond->y, kTop + 41);
  EXPECT_EQ(pages[1].FindText("DetailNo")->text, "18");
  // The footer's running sum covers the lines printed so far.
  EXPECT_EQ(TextsOf(pages[0], "FooterSum"), std::vector<std::string>{"153"});
  // The sum is not reset between pages: 1 to 17 gives 153, and 1 to 25 gives 325 rather than the
  // 172 of page 2 alone.
  EXPECT_EQ(TextsOf(pages[1], "FooterSum"), std::vector<std::string>{"325"});
  EXPECT_EQ(TextsOf(pages[1], "SummarySum"), std::vector<std::string>{"325.00"});
  EXPECT_EQ(pages[0].number, 1);
  EXPECT_EQ(pages[1].number, 2);
}

TEST(ReportLayout, SummaryThatDoesNotFitGoesToANewPage) {
  // 17 details end at 240 mm, which leaves 9.4 mm above the footer, too little for the summary
  // band.
  SmallReport small(NumberedLines(17));
  const auto& pages = small.report->Prepare();

  ASSERT_EQ(pages.size(), 2u);
  EXPECT_FALSE(pages[0].Printed("SummarySum"));
  EXPECT_FALSE(pages[1].Printed("CodeText"));
  EXPECT_EQ(pages[1].FindText("SummarySum")->text, "153.00");
}

struct HeaderFooterCase {
  const char* name;
  bool firstPageHeader;
  bool lastPageFooter;
};

class HeaderFooterOptionsTest : public testing::TestWithParam<HeaderFooterCase> {};

TEST_P(HeaderFooterOptionsTest, FirstHeaderAndLastFooterFollowTheOptions) {
  const auto& c = GetParam();
  // 25 lines give two pages under every option. Dropping the first header frees 20 mm, so 19
  // details fit on page 1 instead of 17, and 6 still go to page 2.
  SmallReport small(NumberedLines(25));
  small.report->SetFirstPageHeader(c.firstPageHeader);
  small.report->SetLastPageFooter(c.lastPageFooter);
  const auto& pages = small.report->Prepare();

  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].Printed("HeaderLabel"), c.firstPageHeader);
  // Each option touches one page: the second page keeps its header and the first its footer,
  // whatever is set.
  EXPECT_TRUE(pages[1].Printed("HeaderLabel"));
  EXPECT_TRUE(pages[0].Printed("PageNo"));
  EXPECT_EQ(pages[1].Printed("PageNo"), c.lastPageFooter);
  // Without the page header the title starts the first page.
  EXPECT_DOUBLE_EQ(pages[0].FindText("TitleLabel")->y, kTop + (c.firstPageHeader ? 21 : 1));
}

INSTANTIATE_TEST_SUITE_P(Options, HeaderFooterOptionsTest,
                         testing::Values(HeaderFooterCase{"Both", true, true},
                                         HeaderFooterCase{"NoFirstHeader", false, true},
                                         HeaderFooterCase{"NoLastFooter", true, false},
                                         HeaderFooterCase{"Neither", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportLayout, EmptyDataSetPrintsHeadersSummaryAndFooter) {
  SmallReport small({});
  const auto& pages = small.report->Prepare();

  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(pages[0].Printed("CodeText"));
  EXPECT_TRUE(pages[0].Printed("HeaderLabel"));
  EXPECT_TRUE(pages[0].Printed("PageNo"));
  EXPECT_EQ(pages[0].FindText("SummarySum")->text, "0.00");
}

TEST(ReportLayout, ClosedDataSetPrintsAsEmpty) {
  SmallReport small(NumberedLines(3));
  // A closed data set counts as having no records; the layout neither fails nor opens it by
  // itself.
  small.dataSet->Close();
  const auto& pages = small.report->Prepare();

  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FALSE(pages[0].Printed("CodeText"));
}

TEST(ReportLayout, EmptyDataSetWithoutPrintIfEmptyHasNoPages) {
  SmallReport small({});
  small.report->SetPrintIfEmpty(false);
  EXPECT_TRUE(small.report->Prepare().empty());
}

TEST(ReportLayout, BandHeightSetPerRecordByTheHandler) {
  SmallReport small({{"A", "", 1}, {"B", "", 2}, {"C", "", 1}, {"D", "", 1}});
  // The handler runs with the data set on the record about to print, and before the band's height
  // is used. It sets the height in both cases because a height once set stays: without the 10, C
  // and D would be 25 mm high too. Here B moves C from 71 to 96.
  small.detail->BeforePrint = [&small](bool&) {
    const bool tall = small.dataSet->FieldByName("AMOUNT")->AsFloat() > 1;
    small.detail->Size().SetHeight(tall ? 25 : 10);
  };
  const auto codes = small.report->Prepare()[0].TextsOf("CodeText");

  ASSERT_EQ(codes.size(), 4u);
  EXPECT_DOUBLE_EQ(codes[0]->y, kTop + 61);
  EXPECT_DOUBLE_EQ(codes[1]->y, kTop + 71);
  EXPECT_DOUBLE_EQ(codes[2]->y, kTop + 96);
  EXPECT_DOUBLE_EQ(codes[3]->y, kTop + 106);
}

TEST(ReportLayout, BandNotPrintedTakesNoSpaceAndAddsNothing) {
  SmallReport small(NumberedLines(4));
  small.detail->BeforePrint = [&small](bool& printBand) {
    // The amount is a double, so it is cast before the remainder is taken; the odd amounts 1 and 3
    // are left out, and the sum is 2 + 4.
    printBand = static_cast<int>(small.dataSet->FieldByName("AMOUNT")->AsFloat()) % 2 == 0;
  };
  const Page& page = small.report->Prepare()[0];

  EXPECT_EQ(TextsOf(page, "CodeText"), (std::vector<std::string>{"L2", "L4"}));
  EXPECT_DOUBLE_EQ(page.FindText("CodeText")->y, kTop + 61);
  // The running number counts records; the sums only printed ones.
  EXPECT_EQ(TextsOf(page, "DetailNo"), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(page.FindText("SummarySum")->text, "6.00");
}

TEST(ReportLayout, BandTallerThanAPagePrintsAloneOnEachPage) {
  SmallReport small(NumberedLines(2));
  // Page 1 has 179.4 mm between column header and footer, so the band fits nowhere. It must still
  // print once per page, as waiting for a page with enough room would never end.
  small.detail->Size().SetHeight(300);
  const auto& pages = small.report->Prepare();

  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(TextsOf(pages[0], "CodeText"), std::vector<std::string>{"L1"});
  EXPECT_EQ(TextsOf(pages[1], "CodeText"), std::vector<std::string>{"L2"});
  EXPECT_TRUE(pages[2].Printed("SummarySum"));
}

TEST(ReportLayout, WithoutDataSetTheDetailPrintsOnce) {
  SmallReport small({});
  small.report->SetDataSet(nullptr);
  // The code text has a data set of its own, apart from the report's, so it is detached
  // separately.
  small.codeText->SetDataSet(nullptr);
  EXPECT_EQ(small.report->Prepare()[0].TextsOf("DetailNo").size(), 1u);
}

TEST(ReportLayout, NeedDataDecidesTheRecordsWithoutDataSet) {
  SmallReport small({});
  small.report->SetDataSet(nullptr);
  small.codeText->SetDataSet(nullptr);
  int calls = 0;
  // The handler is asked before each detail: calls 1 to 3 answer true, and the fourth answers
  // false and ends the run after three.
  small.report->OnNeedData = [&calls](bool& moreData) { moreData = ++calls <= 3; };
  EXPECT_EQ(TextsOf(small.report->Prepare()[0], "DetailNo"), (std::vector<std::string>{"1", "2", "3"}));

  calls = 0;
  // A first answer of false means no detail at all, yet a page is still laid out.
  small.report->OnNeedData = [](bool& moreData) { moreData = false; };
  EXPECT_FALSE(small.report->Prepare()[0].Printed("DetailNo"));
}

TEST(ReportLayout, BeforePrintRunsOnEveryLayoutAndSumsStartAgain) {
  SmallReport small(NumberedLines(3));
  int runs = 0;
  small.report->BeforePrint = [&runs](bool&) { ++runs; };
  small.report->Prepare();
  const auto& pages = small.report->Prepare();

  EXPECT_EQ(runs, 2);
  // The amounts 1, 2 and 3 give 6 again; sums carried over from the first layout would show 12.
  EXPECT_EQ(pages[0].FindText("SummarySum")->text, "6.00");
  EXPECT_EQ(pages[0].FindText("FooterSum")->text, "6");
  EXPECT_EQ(small.report->PageNumber(), 1);
}

TEST(ReportLayout, BeforePrintCanCancelTheReport) {
  SmallReport small(NumberedLines(3));
  small.report->BeforePrint = [](bool& printReport) { printReport = false; };
  EXPECT_TRUE(small.report->Prepare().empty());
}

TEST(ReportLayout, HandlerErrorLeavesNoPages) {
  SmallReport small(NumberedLines(3));
  // The first layout succeeds so that there are pages to lose: after the failing one, Pages() must
  // not return the earlier result.
  small.report->Prepare();
  small.detail->BeforePrint = [](bool&) { throw std::runtime_error("query failed"); };

  EXPECT_THROW(small.report->Prepare(), std::runtime_error);
  EXPECT_TRUE(small.report->Pages().empty());
}

TEST(ReportLayout, ReportBeforePrintOpensTheDataSet) {
  SmallReport small({});
  data::TRowsetDataSet lines;
  lines.FieldDefs().Add("CODE", data::ftString, 13);
  lines.AppendRow({"X1"});
  lines.AppendRow({"X2"});
  small.report->SetDataSet(&lines);
  small.codeText->SetDataSet(&lines);
  // These rows have a CODE field but no AMOUNT, so both sums are detached from the data.
  small.summarySum->SetSumOf(nullptr, "");
  small.footerSum->SetSumOf(nullptr, "");
  // The data set is still closed when Prepare() is called, so its state must be looked at after
  // this handler has run; otherwise the report would print as empty.
  small.report->BeforePrint = [&lines](bool&) { lines.Open(); };

  EXPECT_EQ(TextsOf(small.report->Prepare()[0], "CodeText"), (std::vector<std::string>{"X1", "X2"}));
}

}  // namespace
