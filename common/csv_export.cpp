#include "common/csv_export.h"

#include <exception>
#include <fstream>

#include "common/globals.h"
#include "platform/text/cp874.h"
#include "platform/vcl/dialogs.h"

namespace {

bool InThai() { return Language == "0"; }

void ReportNoData() { vcl::ShowMessage(InThai() ? "ไม่มีรายการ..." : "No Data..."); }

void ReportSaved(const std::string& fileName) {
  vcl::ShowMessage(InThai() ? "บันทึกลงแฟ้ม  " + fileName + " สำเร็จ..."
                            : "Save  " + fileName + " OK...");
}

void ReportFailure() {
  vcl::ShowMessage(InThai() ? "ไม่สามารถดำเนิการได้..." : " File not save...");
}

// A value in its single quotes, with a quote inside it doubled so that it
// cannot end the value early ("O'Neil" is written 'O''Neil').
std::string Quoted(const std::string& value) {
  std::string quoted = "'";
  for (const char c : value) {
    quoted += c;
    if (c == '\'') quoted += '\'';
  }
  return quoted + '\'';
}

template <typename TextOf>
std::string CsvLine(const data::TFields& fields, TextOf textOf) {
  std::string line;
  for (const data::TField* field : fields) {
    if (!line.empty()) line += ',';
    line += Quoted(textOf(*field));
  }
  return line + "\r\n";
}

// The whole file, in UTF-8; walks the dataset from its current record to its end.
std::string CsvText(data::TDataSet& dataSet) {
  std::string csv = CsvLine(dataSet.Fields(), [](const data::TField& f) { return f.FieldName(); });
  for (; !dataSet.Eof(); dataSet.Next()) {
    csv += CsvLine(dataSet.Fields(), [](const data::TField& f) { return f.DisplayText(); });
  }
  return csv;
}

bool WriteFile(const std::string& fileName, const std::string& bytes) {
  std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.close();
  return !file.fail();
}

}  // namespace

bool ExportDataSetToCsv(const std::string& fileName, data::TDataSet& dataSet) {
  try {
    if (dataSet.Active()) dataSet.First();
    if (dataSet.IsEmpty()) {
      ReportNoData();
      return false;
    }
    if (WriteFile(fileName, text::Utf8ToCp874(CsvText(dataSet)))) {
      ReportSaved(fileName);
      return true;
    }
  } catch (const std::exception&) {
    // A dataset that fails while it is read is reported like a file that cannot be written.
  }
  ReportFailure();
  return false;
}
