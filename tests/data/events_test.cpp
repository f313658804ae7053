/*
 * Drives a small product dataset through its life and compares the notifications it causes with
 * exact lists. Handlers of the dataset and of its data source push into one shared log, so the
 * order between the two is checked as well. A test usually opens the set, calls Take() to discard
 * the opening events, makes one call and takes the log again. StateChange entries end in the
 * numeric state: 0 inactive, 1 browsing, 2 editing, 3 inserting. CountingLink checks the same
 * notifications as a control's link receives them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/data/data_source.h"
#include "platform/data/errors.h"
#include "sample_rowset.h"

namespace data {
namespace {

using testing::FillProducts;
using testing::SampleProducts;

// Records the dataset's events and what its data source reports, in order.
class EventsTest : public ::testing::Test {
 protected:
  // The set is filled but left closed, so a test can observe the opening itself. The recorder
  // keeps only the name pointer, which works because string literals live as long as the program.
  void SetUp() override {
    FillProducts(products, SampleProducts());
    auto record = [this](const char* name) {
      return [this, name](TDataSet&) { log.push_back(name); };
    };
    products.BeforeOpen = record("BeforeOpen");
    products.AfterOpen = record("AfterOpen");
    products.BeforeClose = record("BeforeClose");
    products.AfterClose = record("AfterClose");
    products.BeforeScroll = record("BeforeScroll");
    products.AfterScroll = record("AfterScroll");
    products.BeforeEdit = record("BeforeEdit");
    products.AfterEdit = record("AfterEdit");
    products.BeforeInsert = record("BeforeInsert");
    products.AfterInsert = record("AfterInsert");
    products.BeforePost = record("BeforePost");
    products.AfterPost = record("AfterPost");
    products.BeforeCancel = record("BeforeCancel");
    products.AfterCancel = record("AfterCancel");
    products.BeforeDelete = record("BeforeDelete");
    products.AfterDelete = record("AfterDelete");
    products.OnNewRecord = record("OnNewRecord");
    source.SetDataSet(&products);
    // A null field means the record as a whole may have changed; otherwise only the named field
    // did, as in "DataChange:QTY".
    source.OnDataChange = [this](TField* field) {
      log.push_back(field != nullptr ? "DataChange:" + field->FieldName() : "DataChange");
    };
    source.OnStateChange = [this] { log.push_back("StateChange:" + std::to_string(source.State())); };
  }

  // Returns the log and leaves it empty, so the next expectation sees only what happened since
  // this call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  // Declared before source, hence destroyed after it, because source points to this set.
  TRowsetDataSet products;
  TDataSource source;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// The state change reaches the source before its first DataChange, and both come before AfterOpen.
// Opening ends with AfterScroll without a BeforeScroll, since no record is being left. Closing
// sends no DataChange, only the new state.
TEST_F(EventsTest, OpenAndClose) {
  products.Open();
  EXPECT_EQ(Take(), (Log{"BeforeOpen", "StateChange:1", "DataChange", "AfterOpen", "AfterScroll"}));
  products.Close();
  EXPECT_EQ(Take(), (Log{"BeforeClose", "StateChange:0", "AfterClose"}));
}

TEST_F(EventsTest, OpeningAnEmptySetDoesNotScroll) {
  // A separate set is needed because SetUp has already filled the fixture's one.
  TRowsetDataSet empty;
  FillProducts(empty, {});
  int scrolls = 0;
  empty.AfterScroll = [&](TDataSet&) { ++scrolls; };
  empty.Open();
  EXPECT_EQ(scrolls, 0);
}

TEST_F(EventsTest, EveryMoveNotifiesTheDataSource) {
  products.Open();
  Take();
  products.Next();
  EXPECT_EQ(Take(), (Log{"BeforeScroll", "DataChange", "AfterScroll"}));
  products.Last();
  EXPECT_EQ(Take(), (Log{"BeforeScroll", "DataChange", "AfterScroll"}));
  products.Next();  // already at the end: scroll events, no data change
  EXPECT_EQ(Take(), (Log{"BeforeScroll", "AfterScroll"}));
  // Rereading sends the source one DataChange but no scroll events.
  products.Refresh();
  EXPECT_EQ(Take(), Log{"DataChange"});
}

TEST_F(EventsTest, EditAndPost) {
  products.Open();
  Take();
  products.Edit();
  EXPECT_EQ(Take(), (Log{"BeforeEdit", "StateChange:2", "DataChange", "AfterEdit"}));
  products.FieldByName("QTY")->SetAsInteger(3);
  EXPECT_EQ(Take(), Log{"DataChange:QTY"});
  products.Post();
  EXPECT_EQ(Take(), (Log{"BeforePost", "StateChange:1", "DataChange", "AfterPost"}));
}

// Inserting leaves the current record, hence the scroll pair inside the insert pair. OnNewRecord
// runs once the state is 3 but before DataChange, so controls first see the record with its
// defaults filled in. Cancelling sends no scroll events.
TEST_F(EventsTest, InsertAndCancel) {
  products.Open();
  Take();
  products.Insert();
  EXPECT_EQ(Take(), (Log{"BeforeInsert", "BeforeScroll", "StateChange:3", "OnNewRecord",
                         "DataChange", "AfterInsert", "AfterScroll"}));
  products.Cancel();
  EXPECT_EQ(Take(), (Log{"BeforeCancel", "StateChange:1", "DataChange", "AfterCancel"}));
}

// Deleting stays in browse state, so no StateChange appears; the scroll pair reports the move to
// another record.
TEST_F(EventsTest, Delete) {
  products.Open();
  Take();
  products.Delete();
  EXPECT_EQ(Take(), (Log{"BeforeDelete", "BeforeScroll", "DataChange", "AfterDelete",
                         "AfterScroll"}));
}

// BeforePost runs before anything is stored, so throwing there vetoes the post. The set stays in
// dsEdit with "x" pending, and Cancel brings "Apple" back.
TEST_F(EventsTest, ABeforePostFailureKeepsTheEdit) {
  products.Open();
  products.BeforePost = [](TDataSet&) { throw EDatabaseError("refused"); };
  products.Edit();
  products.FieldByName("NAME")->SetAsString("x");
  EXPECT_THROW(products.Post(), EDatabaseError);
  EXPECT_EQ(products.State(), dsEdit);
  products.Cancel();
  EXPECT_EQ(products.FieldByName("NAME")->AsString(), "Apple");
}

// Defaults written by the handler are readable at once, yet a record holding nothing else counts
// as untouched by the user.
TEST_F(EventsTest, OnNewRecordValuesDoNotCountAsModified) {
  products.OnNewRecord = [](TDataSet& dataSet) { dataSet.FieldByName("QTY")->SetAsInteger(1); };
  products.Open();
  products.Append();
  EXPECT_EQ(products.FieldByName("QTY")->AsInteger(), 1);
  EXPECT_FALSE(products.Modified());
}

// DisableControls calls nest: after two of them the first EnableControls still delivers nothing,
// and the second sends a single DataChange for all the moves in between. Edit followed by Cancel
// ends in the state it began with, so no StateChange is owed.
TEST_F(EventsTest, DisabledControlsHearNothingUntilOneRefreshOnEnable) {
  products.Open();
  Take();
  products.DisableControls();
  products.DisableControls();
  for (products.First(); !products.Eof(); products.Next()) {
  }
  products.Edit();
  products.Cancel();
  products.EnableControls();
  Log whileDisabled = Take();
  for (const std::string& entry : whileDisabled) {
    EXPECT_EQ(entry.find("Change"), std::string::npos) << entry;  // dataset events only
  }
  products.EnableControls();
  EXPECT_EQ(Take(), Log{"DataChange"});
  EXPECT_FALSE(products.ControlsDisabled());
}

// Here the state on enabling differs from the one at disabling, so the source gets StateChange:0
// and, with the set closed, no DataChange.
TEST_F(EventsTest, AStateChangeWhileDisabledIsReportedOnEnable) {
  products.Open();
  products.DisableControls();
  products.Close();
  Take();
  products.EnableControls();
  EXPECT_EQ(Take(), Log{"StateChange:0"});
}

// Disabling affects the source alone: it reports state 0 while the dataset stays open and still
// fires its own scroll events. Enabling again reports the state but sends no DataChange for the
// missed move.
TEST_F(EventsTest, ADisabledSourceReportsInactiveAndStaysQuiet) {
  products.Open();
  Take();
  source.SetEnabled(false);
  EXPECT_EQ(source.State(), dsInactive);
  products.Next();
  EXPECT_EQ(Take(), (Log{"StateChange:0", "BeforeScroll", "AfterScroll"}));
  source.SetEnabled(true);
  EXPECT_EQ(Take(), Log{"StateChange:1"});
}

// The dataset dies first here and must clear the pointer the source holds, or the two checks after
// the block would read a destroyed object.
TEST_F(EventsTest, ASourceOutlivingItsDatasetLetsGo) {
  TDataSource orphan;
  {
    TRowsetDataSet temporary;
    FillProducts(temporary, SampleProducts());
    orphan.SetDataSet(&temporary);
    temporary.Open();
    EXPECT_EQ(orphan.State(), dsBrowse);
  }
  EXPECT_EQ(orphan.DataSet(), nullptr);
  EXPECT_EQ(orphan.State(), dsInactive);
}

// The source attaches to an open set in its constructor and detaches in its destructor. Neither
// the detaching nor the later Next() may reach the handlers, which is why the flag outlives the
// block.
TEST_F(EventsTest, ASourceBeingDestroyedCallsNoHandler) {
  products.Open();
  bool called = false;
  {
    TDataSource dying(&products);
    dying.OnStateChange = [&] { called = true; };
    dying.OnDataChange = [&](TField*) { called = true; };
  }
  products.Next();
  EXPECT_FALSE(called);
}

// A control's link: counts what it is told.
class CountingLink : public TDataLink {
 public:
  int active = 0, editing = 0, changed = 0, scrolled = 0, updates = 0;
  // One entry per RecordChanged call, with "*" standing for a null field.
  std::vector<std::string> fields;

 protected:
  void ActiveChanged() override { ++active; }
  void EditingChanged() override { ++editing; }
  void DataSetChanged() override { ++changed; }
  void DataSetScrolled() override { ++scrolled; }
  void RecordChanged(TField* field) override {
    fields.push_back(field != nullptr ? field->FieldName() : "*");
  }
  void UpdateData() override { ++updates; }
};

// Attaching to a closed set does not count as a change of activity. Editing counts twice, on
// entering and on leaving the state, and Post has the link hand over its data once. "NAME" stays
// the last entry, so Post adds no record notice. Detaching from the open set raises active to 2.
TEST_F(EventsTest, LinksFollowTheDataset) {
  CountingLink link;
  link.SetDataSource(&source);
  EXPECT_FALSE(link.Active());
  products.Open();
  EXPECT_TRUE(link.Active());
  EXPECT_EQ(link.active, 1);
  EXPECT_EQ(link.changed, 1);
  products.Next();
  EXPECT_EQ(link.scrolled, 1);
  products.Edit();
  EXPECT_EQ(link.editing, 1);
  EXPECT_TRUE(link.Editing());
  products.FieldByName("NAME")->SetAsString("x");
  products.Post();
  EXPECT_EQ(link.updates, 1);
  EXPECT_EQ(link.editing, 2);
  EXPECT_EQ(link.fields, (std::vector<std::string>{"*", "NAME"}));
  link.SetDataSource(nullptr);
  EXPECT_EQ(link.active, 2);
}

// Moving from an open set to a closed one shows up as the state dropping to 0. The second set has
// no handlers of its own, so only source entries follow when it opens.
TEST_F(EventsTest, SwitchingTheSourceToAnotherDatasetReportsBoth) {
  products.Open();
  TRowsetDataSet other;
  FillProducts(other, {});
  Take();
  source.SetDataSet(&other);
  EXPECT_EQ(Take(), Log{"StateChange:0"});
  other.Open();
  EXPECT_EQ(Take(), (Log{"StateChange:1", "DataChange"}));
}

}  // namespace
}  // namespace data
