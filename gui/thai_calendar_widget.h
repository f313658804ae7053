#pragma once
// ThaiCalendarWidget: a month calendar as the windows speak: Thai month and
// day names, weeks from Sunday, and the year of the Buddhist era (the
// Gregorian year and 543) in its heading, whatever moved the page. The year
// is changed with the month arrows only: the desktop's year field would take
// a Gregorian year. Typed digits do nothing.

#include <QCalendarWidget>

#include "platform/vcl/dates.h"

class QToolButton;

namespace gui {

class ThaiCalendarWidget : public QCalendarWidget {
 public:
  explicit ThaiCalendarWidget(QWidget* parent = nullptr);

  // Selects the date and shows its month without telling anyone (the window
  // set it).
  void SelectQuietly(QDate date);
  // The year shown in the heading, in the Buddhist era.
  int ShownBuddhistYear() const { return yearShown() + kBuddhistEraOffset; }

  static constexpr int kBuddhistEraOffset = vcl::kBuddhistEraOffset;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void ShowBuddhistYear();

  QToolButton* yearButton_ = nullptr;
};

}  // namespace gui
