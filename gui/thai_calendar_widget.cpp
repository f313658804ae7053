#include "gui/thai_calendar_widget.h"

#include <QLocale>
#include <QToolButton>

namespace gui {

ThaiCalendarWidget::ThaiCalendarWidget(QWidget* parent) : QCalendarWidget(parent) {
  setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
  setFirstDayOfWeek(Qt::Sunday);
  setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  yearButton_ = findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
  if (yearButton_ != nullptr) yearButton_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The desktop writes the Gregorian year into the heading whenever the page
  // changes; the Buddhist one replaces it.
  connect(this, &QCalendarWidget::currentPageChanged, this, [this] { ShowBuddhistYear(); });
  ShowBuddhistYear();
}

void ThaiCalendarWidget::ShowBuddhistYear() {
  if (yearButton_ != nullptr) yearButton_->setText(QString::number(ShownBuddhistYear()));
}

}  // namespace gui
