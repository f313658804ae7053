#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/report/group.h"
#include "report_fixture.h"

namespace {

using namespace report;
using report_test::Line;
using report_test::SmallReport;

// A group band on the small report, breaking on `field`, with a footer that
// shows the group's value from the current record and the group's sum.
struct GroupBands {
  TQRGroup* header;
  TQRBand* footer;
};

GroupBands AddGroup(SmallReport& small, const std::string& name, const std::string& field) {
  TQuickRep& report = *small.report;
  auto* header = report.Create<TQRGroup>(&report, name + "Header");
  header->SetBreakField(field);
  header->Size().SetHeight(8);
  auto* footer = report.Create<TQRBand>(&report, name + "Footer");
  footer->Size().SetHeight(8);
  header->SetFooterBand(footer);

  auto* value = report.Create<TQRDBText>(header, name + "Value");
  value->SetDataSet(small.dataSet.get());
  value->SetDataField(field);
  auto* footerValue = report.Create<TQRDBText>(footer, name + "End");
  footerValue->SetDataSet(small.dataSet.get());
  footerValue->SetDataField(field);
  auto* sum = report.Create<TQRExpr>(footer, name + "Sum");
  sum->SetSumOf(small.dataSet.get(), "AMOUNT");
  sum->SetMask("0");
  sum->SetResetAfterPrint(true);
  sum->SetLeft(300);
  return {header, footer};
}

// "component=text" for every text of the pages except the fixed bands'.
std::vector<std::string> Trace(const std::vector<Page>& pages) {
  const std::vector<std::string> fixed{"HeaderLabel", "TitleLabel", "ColumnLabel", "DetailNo",
                                       "SummarySum", "PageNo", "FooterSum"};
  std::vector<std::string> trace;
  for (const Page& page : pages) {
    for (const PageText& text : page.texts) {
      if (std::find(fixed.begin(), fixed.end(), text.component) == fixed.end()) {
        trace.push_back(text.component + "=" + text.text);
      }
    }
  }
  return trace;
}

struct GroupCase {
  const char* name;
  std::vector<Line> lines;
  bool nested;  // an inner group on CODE inside the group on NAME
  std::vector<std::string> expected;
};

class GroupLayoutTest : public testing::TestWithParam<GroupCase> {};

TEST_P(GroupLayoutTest, HeadersAndFootersFrameEachRunOfEqualValues) {
  const GroupCase& c = GetParam();
  SmallReport small(c.lines);
  AddGroup(small, "Name", "NAME");
  if (c.nested) AddGroup(small, "Code", "CODE");

  EXPECT_EQ(Trace(small.report->Prepare()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, GroupLayoutTest,
    testing::Values(
        GroupCase{"OneGroup", {{"A1", "Chair", 1}}, false,
                  {"NameValue=Chair", "CodeText=A1", "NameEnd=Chair", "NameSum=1"}},
        // The footer shows the group's own last record, and its sum restarts.
        GroupCase{"TwoGroups",
                  {{"A1", "Chair", 1}, {"A2", "Chair", 2}, {"B1", "Table", 4}},
                  false,
                  {"NameValue=Chair", "CodeText=A1", "CodeText=A2", "NameEnd=Chair", "NameSum=3",
                   "NameValue=Table", "CodeText=B1", "NameEnd=Table", "NameSum=4"}},
        // A value met again after another one starts a group of its own.
        GroupCase{"ValueComesBack",
                  {{"A1", "Chair", 1}, {"B1", "Table", 2}, {"A2", "Chair", 4}},
                  false,
                  {"NameValue=Chair", "CodeText=A1", "NameEnd=Chair", "NameSum=1", "NameValue=Table",
                   "CodeText=B1", "NameEnd=Table", "NameSum=2", "NameValue=Chair", "CodeText=A2",
                   "NameEnd=Chair", "NameSum=4"}},
        GroupCase{"NoRecords", {}, false, {}},
        // A new outer value restarts the inner group even when the inner
        // value stays the same.
        GroupCase{"Nested",
                  {{"A", "Chair", 1}, {"A", "Chair", 2}, {"B", "Chair", 4}, {"B", "Table", 8}},
                  true,
                  {"NameValue=Chair", "CodeValue=A", "CodeText=A", "CodeText=A", "CodeEnd=A", "CodeSum=3",
                   "CodeValue=B", "CodeText=B", "CodeEnd=B", "CodeSum=4", "NameEnd=Chair", "NameSum=7",
                   "NameValue=Table", "CodeValue=B", "CodeText=B", "CodeEnd=B", "CodeSum=8", "NameEnd=Table",
                   "NameSum=8"}}),
    [](const testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

TEST(GroupLayout, GroupBandsSitBetweenTheDetailsInPrintOrder) {
  SmallReport small({{"A1", "Chair", 1}, {"B1", "Table", 2}});
  AddGroup(small, "Name", "NAME");
  const Page& page = small.report->Prepare()[0];

  // The column header ends at 70 mm: header 8, detail 10, footer 8, and
  // again; the group texts sit at the top of their bands.
  EXPECT_DOUBLE_EQ(page.TextsOf("NameValue")[0]->y, 70);
  EXPECT_DOUBLE_EQ(page.TextsOf("CodeText")[0]->y, 79);
  EXPECT_DOUBLE_EQ(page.TextsOf("NameEnd")[0]->y, 88);
  EXPECT_DOUBLE_EQ(page.TextsOf("NameValue")[1]->y, 96);
  EXPECT_DOUBLE_EQ(page.FindText("SummarySum")->y, 123);
}

TEST(GroupLayout, GroupsPrintWithTheDetailSwitchedOff) {
  SmallReport small({{"A1", "Chair", 1}, {"A2", "Chair", 2}, {"B1", "Table", 4}});
  AddGroup(small, "Name", "NAME");
  small.detail->SetEnabled(false);

  EXPECT_EQ(Trace(small.report->Prepare()),
            (std::vector<std::string>{"NameValue=Chair", "NameEnd=Chair", "NameSum=0", "NameValue=Table",
                                      "NameEnd=Table", "NameSum=0"}));
}

TEST(GroupLayout, DisabledGroupPrintsNeitherBand) {
  SmallReport small({{"A1", "Chair", 1}, {"B1", "Table", 2}});
  GroupBands group = AddGroup(small, "Name", "NAME");
  group.header->SetEnabled(false);

  EXPECT_EQ(Trace(small.report->Prepare()), (std::vector<std::string>{"CodeText=A1", "CodeText=B1"}));
}

TEST(GroupLayout, GroupsStartAgainOnEveryLayout) {
  SmallReport small({{"A1", "Chair", 1}});
  AddGroup(small, "Name", "NAME");
  small.report->Prepare();

  EXPECT_EQ(Trace(small.report->Prepare()),
            (std::vector<std::string>{"NameValue=Chair", "CodeText=A1", "NameEnd=Chair", "NameSum=1"}));
}

}  // namespace
