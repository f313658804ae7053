#pragma once
// The program block: what the program's entry does once its front end has
// set up the application object (message loop, dialogs, observers):
//
//   vcl::TApplication& app = ...;                 // the front end's
//   TMAIN& main = shell::StartProgram(app);       // title, TMAIN, start-up
//   app.Run();                                    // shows TMAIN, runs the loop
//
// The start-up runs while TMAIN is created; when it has asked the application
// to terminate (the office settings could not be read), Run returns at once.

namespace vcl {
class TApplication;
}
class TMAIN;

namespace shell {

inline constexpr const char* kApplicationTitle = "Kelda VeltoRENT 5.0";

// Registers the windows of the shell with the application's forms registry:
// TMAIN, the login and user window, the about box.
void RegisterShellForms(vcl::TApplication& application);

// Registers the shell's windows, sets the application's title and creates
// the main window, whose creation runs the start-up.
TMAIN& StartProgram(vcl::TApplication& application);

}  // namespace shell
