#pragma once
// The reference register windows in the application's forms registry, under
// the class names the main menu opens them by.

namespace vcl {
class TApplication;
}

namespace registers {

void RegisterRegisterForms(vcl::TApplication& application);

}  // namespace registers
