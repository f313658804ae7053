// The registers are found by the class names the main menu opens them by.

#include "registers/register_forms.h"

#include <gtest/gtest.h>

#include "platform/vcl/driver.h"
#include "platform/vcl/form.h"
#include "registers/list_register_form.h"

namespace registers_test {
namespace {

// Six registers are created and compared with their captions; the other four are only looked up by
// name, since this test prepares no database for rows to come from.
TEST(RegisterFormsTest, EveryRegisterIsRegisteredUnderItsMenuClassName) {
  vcl::TestDriver driver;
  registers::RegisterRegisterForms(driver.App());
  struct Case {
    const char* className;
    const char* caption;
  };
  // Each caption starts with a space that belongs to the expected text, so trimming it here would
  // fail the comparison.
  for (const Case& c : {Case{"TRef_Brand", " ยี่ห้อ"}, Case{"TRef_Book_Type", " ประเภทสินค้าที่ให้เช่า"},
                        Case{"TRef_Grade", " เกรดสมาชิก"}, Case{"Tfscale", " ระดับราคาสินค้า"},
                        Case{"Tfscale_mix", " จำนวนสินค้าที่ขายแบบคละ"},
                        Case{"TRef_declare", " กำหนด ปุ่มขายด่วน สำหรับสินค้า"}}) {
    SCOPED_TRACE(c.className);
    // An assertion rather than an expectation, because the next line creates the form by this same
    // name.
    ASSERT_TRUE(driver.App().IsRegistered(c.className));
    vcl::TForm* form = driver.App().CreateForm(c.className);
    EXPECT_EQ(form->ClassName(), c.className);
    EXPECT_EQ(form->Caption(), c.caption);
    EXPECT_EQ(form->FormStyle(), vcl::fsMDIChild);
  }
  // These open their rows as they are created; their window tests open them.
  for (const char* className : {"TRef_Part_Sql", "TRef_Cust_Sql", "TRef_Supply_Sql", "TRef_Sale_Sql"})
    EXPECT_TRUE(driver.App().IsRegistered(className)) << className;
}

// The brand and rental-type registers build one tool bar; each reads as its own.
TEST(RegisterFormsTest, TheBrandAndRentalTypeToolBarsKeepTheirOwnTexts) {
  vcl::TestDriver driver;
  registers::RegisterRegisterForms(driver.App());
  struct Case {
    const char* className;
    const char* deleteCaption;
    const char* saveCaption;
    const char* closeCaption;
    const char* addHint;
  };
  // The ampersand marks the access key and is part of the caption, so ล&บ and &ลบ spell the same
  // word but are not interchangeable.
  for (const Case& c : {Case{"TRef_Brand", "ล&บ", "บัน&ทึก", "เ&ลิก", "เพิ่มข้อมูล"},
                        Case{"TRef_Book_Type", "&ลบ", "&บันทึก", "เลิก", ""}}) {
    SCOPED_TRACE(c.className);
    // CreateForm hands back the base form type. The cast proves that the window is built on
    // ListRegisterForm and gives access to its buttons; a form of another class yields null and
    // stops the test.
    auto* form = dynamic_cast<registers::ListRegisterForm*>(driver.App().CreateForm(c.className));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->SpeedButton1->Caption(), "เ&พิ่ม");
    EXPECT_EQ(form->SpeedButton1->Hint(), c.addHint);
    EXPECT_EQ(form->SpeedButton4->Caption(), c.deleteCaption);
    EXPECT_EQ(form->Button8->Caption(), c.saveCaption);
    EXPECT_EQ(form->SpeedButton2->Caption(), c.closeCaption);
    // The navigator position stands outside the case table because both windows must share it.
    EXPECT_EQ(form->DBNavigator1->Left(), 366);
  }
}

}  // namespace
}  // namespace registers_test
