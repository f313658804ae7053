/*
 * Checks the export of a dataset to a quoted, comma-separated file by reading the bytes back and
 * comparing the one message the user is shown. Each test fills an in-memory dataset, opens it
 * unless the closed state is the point, and exports into a temporary folder of its own. Success,
 * no data and failure all end in a message in the language chosen by the global Language, and
 * failures must not leave the routine as exceptions.
 */
#include "common/csv_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/globals.h"
#include "platform/data/rowset_dataset.h"
#include "platform/text/cp874.h"
#include "platform/vcl/dialogs.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// Binary mode keeps the CR LF line ends as they were written. A file that cannot be opened reads
// as an empty string, so a missing export fails the comparison instead of stopping the test.
std::string ReadBytes(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A small register: two data fields, a number and a calculated field, with a
// Thai name and a value holding a quote and a comma.
class CsvExportTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "csv_export_XXXXXX").string();
    // mkdtemp writes the unique name over the six X characters in place, so the pattern has to be
    // a modifiable string and holds the folder's real name afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // Language is shared by the whole program, so its value is put back in TearDown; otherwise a
    // test that switches to English would affect the ones after it.
    savedLanguage_ = Language;
    Language = "0";

    dataSet_.FieldDefs().Add("CUST_NO", data::ftString, 10);
    dataSet_.FieldDefs().Add("CUST_NAME", data::ftString, 40);
    dataSet_.FieldDefs().Add("CREDIT", data::ftFloat);
    dataSet_.CreateField("CUST_NO", data::ftString, 10);
    dataSet_.CreateField("CUST_NAME", data::ftString, 40);
    dataSet_.CreateField("CREDIT", data::ftFloat);
    // This field has no entry in FieldDefs and no value in the appended rows; OnCalcFields fills
    // it from CREDIT for each record, 1500.5 giving 3001.
    dataSet_.CreateField("DOUBLE_CREDIT", data::ftFloat, 0, data::TFieldKind::fkCalculated);
    dataSet_.OnCalcFields = [](data::TDataSet& ds) {
      ds.FieldByName("DOUBLE_CREDIT")->SetAsFloat(ds.FieldByName("CREDIT")->AsFloat() * 2);
    };
  }

  void TearDown() override {
    Language = savedLanguage_;
    fs::remove_all(folder_);
  }

  void AddCustomers() {
    dataSet_.AppendRow({"C001", "สมชาย ใจดี", 1500.5});
    dataSet_.AppendRow({"C002", "O'Neil, Ltd", 0.0});
  }

  // The Thai file name makes the tests cover a path outside ASCII as well.
  fs::path File() const { return folder_ / "ลูกค้า.csv"; }

  fs::path folder_;
  std::string savedLanguage_;
  data::TRowsetDataSet dataSet_;
  vcl::ScopedScriptedDialogs dialogs_;
};

TEST_F(CsvExportTest, WritesHeaderAndRowsInTheThaiCodePage) {
  AddCustomers();
  dataSet_.Open();
  dataSet_.Last();  // the export starts from the first record wherever the dataset stands

  ExportDataSetToCsv(File().string(), dataSet_);

  // Every value is in single quotes, numbers too, and a quote inside a value is doubled, so O'Neil
  // becomes O''Neil. The comma needs no escape within the quotes, and 0.0 is written as 0.
  const std::string expected =
      "'CUST_NO','CUST_NAME','CREDIT','DOUBLE_CREDIT'\r\n"
      "'C001','สมชาย ใจดี','1500.5','3001'\r\n"
      "'C002','O''Neil, Ltd','0','0'\r\n";
  EXPECT_EQ(ReadBytes(File()), text::Utf8ToCp874(expected));
  EXPECT_THAT(dialogs_->Texts(),
              ElementsAre("บันทึกลงแฟ้ม  " + File().string() + " สำเร็จ..."));
  // The export walks the caller's own dataset and leaves it at the end, not at the record where it
  // stood.
  EXPECT_TRUE(dataSet_.Eof());
}

TEST_F(CsvExportTest, ThaiTextIsOneBytePerCharacter) {
  dataSet_.AppendRow({"ก", "น้ำ", 1.0});
  dataSet_.Open();

  ExportDataSetToCsv(File().string(), dataSet_);

  const std::string bytes = ReadBytes(File());
  // The bytes are spelled out so that this check does not depend on Utf8ToCp874. The second value
  // is three code points, consonant, tone mark and vowel, and takes three bytes where UTF-8 needs
  // nine.
  EXPECT_NE(bytes.find("'\xA1','\xB9\xE9\xD3','1','2'\r\n"), std::string::npos);
}

TEST_F(CsvExportTest, ReplacesAnExistingFile) {
  // The old content is longer than the new export, so writing over it without truncating would
  // leave some x behind; the exported text itself has none.
  std::ofstream(File(), std::ios::binary) << std::string(5000, 'x');
  AddCustomers();
  dataSet_.Open();

  ExportDataSetToCsv(File().string(), dataSet_);

  const std::string bytes = ReadBytes(File());
  EXPECT_EQ(bytes.rfind("'CUST_NO'", 0), 0u);
  EXPECT_EQ(bytes.find('x'), std::string::npos);
}

TEST_F(CsvExportTest, ReportsInEnglishWhenLanguageIsNotThai) {
  Language = "1";
  AddCustomers();
  dataSet_.Open();

  ExportDataSetToCsv(File().string(), dataSet_);

  EXPECT_THAT(dialogs_->Texts(), ElementsAre("Save  " + File().string() + " OK..."));
}

struct NoDataCase {
  const char* language;
  const char* message;
};

// Deriving from the fixture and from WithParamInterface lets the parameterized tests reuse its
// dataset, folder and dialogs.
class CsvExportNoData : public CsvExportTest,
                        public testing::WithParamInterface<NoDataCase> {};

TEST_P(CsvExportNoData, EmptyDatasetWritesNoFileAndSaysSo) {
  Language = GetParam().language;
  dataSet_.Open();

  ExportDataSetToCsv(File().string(), dataSet_);

  EXPECT_FALSE(fs::exists(File()));
  EXPECT_THAT(dialogs_->Texts(), ElementsAre(GetParam().message));
}

// Export has to check for a closed dataset itself and treat it like an empty one, without opening
// it or raising.
TEST_P(CsvExportNoData, ClosedDatasetWritesNoFileAndSaysSo) {
  Language = GetParam().language;

  ExportDataSetToCsv(File().string(), dataSet_);

  EXPECT_FALSE(fs::exists(File()));
  EXPECT_THAT(dialogs_->Texts(), ElementsAre(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Languages, CsvExportNoData,
                         testing::Values(NoDataCase{"0", "ไม่มีรายการ..."},
                                         NoDataCase{"1", "No Data..."}));

struct FailureCase {
  const char* language;
  const char* message;
};

class CsvExportFailure : public CsvExportTest,
                         public testing::WithParamInterface<FailureCase> {};

TEST_P(CsvExportFailure, FileThatCannotBeWrittenIsReportedNotRaised) {
  Language = GetParam().language;
  AddCustomers();
  dataSet_.Open();
  // The CSV folder is never created, so the file cannot be opened, and the export must not create
  // the folder either.
  const fs::path missingFolder = folder_ / "CSV" / "customers.csv";

  EXPECT_NO_THROW(ExportDataSetToCsv(missingFolder.string(), dataSet_));

  EXPECT_FALSE(fs::exists(missingFolder));
  EXPECT_THAT(dialogs_->Texts(), ElementsAre(GetParam().message));
}

TEST_P(CsvExportFailure, DatasetThatFailsWhileReadIsReportedNotRaised) {
  Language = GetParam().language;
  AddCustomers();
  // The first record calculates normally and the second throws, so the failure comes from reading
  // the data, not from opening the file. It is a plain std::runtime_error, so catching only the
  // data errors would not be enough.
  dataSet_.OnCalcFields = [](data::TDataSet& ds) {
    if (ds.FieldByName("CUST_NO")->AsString() == "C002") throw std::runtime_error("lost");
  };
  dataSet_.Open();

  EXPECT_NO_THROW(ExportDataSetToCsv(File().string(), dataSet_));

  EXPECT_THAT(dialogs_->Texts(), ElementsAre(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(Languages, CsvExportFailure,
                         testing::Values(FailureCase{"0", "ไม่สามารถดำเนิการได้..."},
                                         FailureCase{"1", " File not save..."}));

}  // namespace
