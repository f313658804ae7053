#pragma once
// The trade report windows in the application's forms registry, under the
// class names the main menu opens them by.

namespace vcl {
class TApplication;
}

namespace reports {

void RegisterReportForms(vcl::TApplication& application);

}  // namespace reports
