#include "gui/thai_calendar_widget.h"

#include <QLocale>
#include <QSignalBlocker>
#include <QToolButton>

namespace gui {

ThaiCalendarWidget::ThaiCalendarWidget(QWidget* parent) : QCalendarWidget(parent) {
  setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
  setFirstDayOfWeek(Qt::Sunday);
  setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  // Digits typed into the calendar would open the desktop's own small date
  // field, which reads a Gregorian year of two digits ("20122569" gives
  // 20/12/3112): the calendar takes no typing. The date boxes take typed dates.
  setDateEditEnabled(false);
  yearButton_ = findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
  if (yearButton_ != nullptr) yearButton_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The desktop writes the Gregorian year into the heading whenever the page
  // changes; the Buddhist one replaces it.
  connect(this, &QCalendarWidget::currentPageChanged, this, [this] { ShowBuddhistYear(); });
  // A date set from the program moves the page without that signal.
  connect(this, &QCalendarWidget::selectionChanged, this, [this] { ShowBuddhistYear(); });
  ShowBuddhistYear();
}

void ThaiCalendarWidget::SelectQuietly(QDate date) {
  {
    const QSignalBlocker blocker(this);
    setSelectedDate(date);
    // The month turned to by its arrows gives way to the date's own.
    setCurrentPage(date.year(), date.month());
  }
  ShowBuddhistYear();
}

void ThaiCalendarWidget::changeEvent(QEvent* event) {
  QCalendarWidget::changeEvent(event);
  // A new font or locale writes the heading again.
  ShowBuddhistYear();
}

void ThaiCalendarWidget::ShowBuddhistYear() {
  if (yearButton_ != nullptr) yearButton_->setText(QString::number(ShownBuddhistYear()));
}

}  // namespace gui
