#pragma once
// The trade windows and hosted layouts in the application's forms registry,
// under the class names the main menu and the windows open them by.

namespace vcl {
class TApplication;
}

namespace trade {

void RegisterTradeForms(vcl::TApplication& application);

}  // namespace trade
