// The about box: product, version, database kind and the machine's addresses.

#include <gtest/gtest.h>

#include <regex>

#include "common/globals.h"
#include "shell/about_me.h"
#include "shell/desktop_opener.h"
#include "shell/host_addresses.h"
#include "shell/program.h"
#include "tests/shell/program_fixture.h"

namespace shelltest {
namespace {

// Opens the about box in a simulated application and checks its labels and what a click on its
// picture or link does. The fixture registers the shell's forms and replaces the host address
// lookup with one that returns its own list, so a test sets that list, or the global database
// kind, before it opens the form. The test after the fixture's own ones calls the real lookup and
// checks the shape of whatever the machine returns.
class AboutTest : public ::testing::Test {
 protected:
  AboutTest() {
    ResetSharedState();
    shell::RegisterShellForms(driver.App());
    previous_ = shell::SetHostAddressLookup([this] { return addresses; });
  }
  // The installed lambda captures this, so the earlier lookup has to come back before the fixture
  // is gone.
  ~AboutTest() override { shell::SetHostAddressLookup(previous_); }

  vcl::TestDriver driver;
  std::vector<std::string> addresses;

 private:
  shell::HostAddressLookup previous_;
};

TEST_F(AboutTest, NamesTheDatabaseKindTheInstallationRunsOn) {
  // Kind 1 shows dashes instead of a name, while an unlisted kind such as 9, or an empty one,
  // keeps the bare prefix.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"1", "-----"},           {"2", "Database : MSSQL"}, {"3", "Database : SqLITE"},
      {"4", "Database : PostgreSQL"}, {"9", "Database :"},    {"", "Database :"},
  };
  for (const auto& [kind, caption] : cases) {
    DatabaseKind = kind;
    auto& about = driver.Open<TAboutMe>();
    EXPECT_EQ(about.Label4->Caption(), caption) << "kind " << kind;
    EXPECT_EQ(about.Label1->Caption(), "Kelda VeltoRENT");
    EXPECT_EQ(about.Label3->Caption(), "VER 5.02");
    about.Release();
  }
}

TEST_F(AboutTest, ListsOneLinePerAddressUnderIp) {
  // Every address ends in its own line break, the last one too; an empty list leaves only the
  // prefix with its blank.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
      {{"192.168.1.20", "10.0.0.7"}, "IP 192.168.1.20\r\n10.0.0.7\r\n"},
      {{"192.168.1.20"}, "IP 192.168.1.20\r\n"},
      {{}, "IP "},
  };
  for (const auto& [lines, caption] : cases) {
    addresses = lines;
    auto& about = driver.Open<TAboutMe>();
    EXPECT_EQ(about.Label5->Caption(), caption);
    about.Release();
  }
}

TEST_F(AboutTest, ItsPictureClosesAndFreesIt) {
  auto& about = driver.Open<TAboutMe>();
  EXPECT_EQ(about.FormStyle(), vcl::fsMDIChild);
  driver.Click(*about.Image2);
  EXPECT_EQ(driver.App().FindForm("TAboutMe"), nullptr);
}

TEST_F(AboutTest, PublicIpAddressOpensAPageThatShowsTheAddressInTheBrowser) {
  std::vector<std::string> opened;
  const shell::DesktopOpener previous =
      shell::SetDesktopOpener([&](const std::string& path) { opened.push_back(path); });
  auto& about = driver.Open<TAboutMe>();
  driver.Click(*about.Label6);
  // Restored before the checks, because ASSERT_EQ returns at once on failure and would leave an
  // opener that refers to the dead local list.
  shell::SetDesktopOpener(previous);
  ASSERT_EQ(opened.size(), 1u);
  // rfind from position 0 can match only at the very start, so a result of 0 means the text begins
  // with this prefix.
  EXPECT_EQ(opened[0].rfind("https://", 0), 0u) << opened[0];
}

TEST(HostAddressesTest, TheMachinesOwnAddressesAreDottedQuadsWithoutLoopback) {
  const std::regex dottedQuad(R"(\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3})");
  for (const std::string& address : shell::HostIPv4Addresses()) {
    EXPECT_TRUE(std::regex_match(address, dottedQuad)) << address;
    EXPECT_NE(address.rfind("127.", 0), 0u) << address;
  }
}

}  // namespace
}  // namespace shelltest
