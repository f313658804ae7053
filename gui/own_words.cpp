#include "gui/own_words.h"

#include "platform/vcl/application.h"

namespace gui {
namespace {

struct Wording {
  const char* thai;
  const char* english;
};

Wording WordingOf(OwnWord word) {
  switch (word) {
    case OwnWord::Ok:
      return {"ตกลง", "OK"};
    case OwnWord::Cancel:
      return {"ยกเลิก", "Cancel"};
    case OwnWord::Yes:
      return {"ใช่", "Yes"};
    case OwnWord::No:
      return {"ไม่ใช่", "No"};
    case OwnWord::Preview:
      return {"ตัวอย่างก่อนพิมพ์", "Preview"};
    case OwnWord::Print:
      return {"พิมพ์", "Print"};
    case OwnWord::SaveAsPdf:
      return {"บันทึกเป็น PDF", "Save as PDF"};
    case OwnWord::ZoomIn:
      return {"ขยาย", "Zoom in"};
    case OwnWord::ZoomOut:
      return {"ย่อ", "Zoom out"};
    case OwnWord::FitWidth:
      return {"พอดีความกว้าง", "Fit width"};
    case OwnWord::Close:
      return {"ปิด", "Close"};
    case OwnWord::LookIn:
      return {"ค้นหาใน:", "Look in:"};
    case OwnWord::FileName:
      return {"ชื่อไฟล์:", "File name:"};
    case OwnWord::FileType:
      return {"ชนิดไฟล์:", "Files of type:"};
    case OwnWord::Save:
      return {"บันทึก", "Save"};
    case OwnWord::PdfFiles:
      return {"ไฟล์ PDF (*.pdf)", "PDF (*.pdf)"};
  }
  return {"", ""};
}

}  // namespace

QString Word(OwnWord word) {
  const Wording wording = WordingOf(word);
  const bool english = vcl::Application != nullptr && vcl::Application->Language() == vcl::TLanguage::English;
  return QString::fromUtf8(english ? wording.english : wording.thai);
}

}  // namespace gui
