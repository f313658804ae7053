#pragma once
// The longest texts a shop really prints, for laying printouts out at their
// limits: a company name with marks above and below its letters, an address
// line as long as a Thai address gets, and the largest amount a document
// holds.

#include <string>
#include <vector>

namespace testsupport {

inline constexpr char kLongPartyName[] =
    "บริษัท ศรีสุวรรณพัฒนาอุตสาหกรรมเครื่องนุ่งห่มและสิ่งทอ จำกัด (สำนักงานใหญ่)";
inline constexpr char kLongOfficeName[] = "ห้างหุ้นส่วนจำกัด ฤทธิ์ณรงค์ภูมิพัฒน์เครื่องมือก่อสร้างให้เช่า (สำนักงานใหญ่)";
inline constexpr char kLongAddress1[] = "เลขที่ 1199/999 หมู่ที่ 12 อาคารศรีสุวรรณทาวเวอร์ ชั้น 27 ห้อง 2701-2705";
inline constexpr char kLongAddress2[] = "ซอยพหลโยธิน 48 แยก 7-9 ถนนพหลโยธิน แขวงอนุสาวรีย์";
inline constexpr char kLongAddress4[] = "เขตบางเขน กรุงเทพมหานคร";
inline constexpr char kLongProductName[] = "เครื่องปั่นไฟดีเซล 150 กิโลวัตต์ พร้อมตู้เก็บเสียง";
inline constexpr char kLongTelephone[] = "02-999-9999 ต่อ 1234-5678";
inline constexpr char kLongFax[] = "02-999-9998 ต่อ 1234-5678";
inline constexpr double kLargestAmount = 99999999.99;

// Gives the office settings the program reads at start-up (the office name,
// address, zip, telephone, fax, e-mail and tax id) their longest texts while
// it lives, and puts back what they were.
class ScopedLongOfficeSettings {
 public:
  ScopedLongOfficeSettings();
  ~ScopedLongOfficeSettings();
  ScopedLongOfficeSettings(const ScopedLongOfficeSettings&) = delete;
  ScopedLongOfficeSettings& operator=(const ScopedLongOfficeSettings&) = delete;

 private:
  std::vector<std::string> saved_;
};

}  // namespace testsupport
