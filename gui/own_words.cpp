/*
 * Supplies screen words in Thai or English. Word serves the front end's own widgets from a switch
 * over the word's enumerator, while the translator answers Qt's lookups from a table of Qt's
 * source texts. Both ask for the application's language on each call, so a change affects later
 * lookups but not text already handed out.
 */
#include "gui/own_words.h"

#include <cstring>

#include "platform/vcl/application.h"

namespace gui {
namespace {

struct Wording {
  const char* thai;
  const char* english;
};

// There is no default case, so a compiler can warn when a new enumerator has no wording here; a
// value outside the enumeration gives two empty texts.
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

// Without an application object the answer is false, which means Thai.
bool English() { return vcl::Application != nullptr && vcl::Application->Language() == vcl::TLanguage::English; }

struct QtWord {
  const char* context;
  const char* source;
  const char* thai;
};

// Context and source must match what Qt passes character for character, or the word stays
// untranslated.
constexpr QtWord kQtWords[] = {
    {"QFileSystemModel", "Name", "ชื่อ"},
    {"QFileSystemModel", "Size", "ขนาด"},
    {"QFileSystemModel", "Type", "ชนิด"},
    {"QFileSystemModel", "Date Modified", "วันที่แก้ไข"},
    {"QFileSystemModel", "Computer", "คอมพิวเตอร์"},
    {"QAbstractFileIconProvider", "Folder", "โฟลเดอร์"},
    {"QAbstractFileIconProvider", "File", "ไฟล์"},
    {"QFileDialog", "Back", "ย้อนกลับ"},
    {"QFileDialog", "Forward", "ไปข้างหน้า"},
    {"QFileDialog", "Parent Directory", "โฟลเดอร์ที่อยู่เหนือขึ้นไป"},
    {"QFileDialog", "Create New Folder", "สร้างโฟลเดอร์ใหม่"},
    {"QFileDialog", "List View", "แสดงเป็นรายการ"},
    {"QFileDialog", "Detail View", "แสดงรายละเอียด"},
};

}  // namespace

QString Word(OwnWord word) {
  const Wording wording = WordingOf(word);
  return QString::fromUtf8(English() ? wording.english : wording.thai);
}

QString OwnWordsTranslator::translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                                      int /*n*/) const {
  // A null string tells Qt that this translator has no answer, so Qt goes on to its other
  // translators and at last to the source text. "Back" is therefore replaced in the context
  // "QFileDialog" but left alone in a context the table does not list.
  if (English() || context == nullptr || sourceText == nullptr) return {};
  for (const QtWord& word : kQtWords) {
    if (std::strcmp(word.context, context) == 0 && std::strcmp(word.source, sourceText) == 0) {
      return QString::fromUtf8(word.thai);
    }
  }
  return {};
}

}  // namespace gui
