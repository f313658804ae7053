/*
 * Keeps one process-wide table of month and day names, filled in English on the first call and
 * returned by reference, so replaced names reach all later readers.
 */
#include "dbengine/sql/formats/date_names.h"

namespace ldb {

TLDBDateNames& EngineDateNames() {
  static TLDBDateNames names{
      {"January", "February", "March", "April", "May", "June", "July", "August", "September",
       "October", "November", "December"},
      {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
      {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
      {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}};
  return names;
}

}  // namespace ldb
