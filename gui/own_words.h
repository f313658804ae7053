#pragma once
// The words the front end puts on screen of its own accord, where Qt's own
// would be English: the buttons of the message and input boxes, the report
// preview's tools and the file dialog it opens. They follow the
// application's language (vcl::TApplication::Language), Thai by default.

#include <QString>
#include <QTranslator>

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

// Qt's own words in the file dialog (its column heads, the places, the kind
// of a file) in Thai under the Thai setting; installed on the application.
class OwnWordsTranslator : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
};

}  // namespace gui
