#pragma once
// The words the front end puts on screen of its own accord, where Qt's own
// would be English: the buttons of the message and input boxes, the report
// preview's tools and the file dialog it opens. They follow the
// application's language (vcl::TApplication::Language), Thai by default.

#include <QString>

namespace gui {

enum class OwnWord {
  Ok,
  Cancel,
  Yes,
  No,
  Preview,
  Print,
  SaveAsPdf,
  ZoomIn,
  ZoomOut,
  FitWidth,
  Close,
  LookIn,
  FileName,
  FileType,
  Save,
  PdfFiles,
};

QString Word(OwnWord word);

}  // namespace gui
