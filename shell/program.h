#pragma once
// The program block: what the program's entry does once its front end has
// set up the application object (message loop, dialogs, observers):
//
//   vcl::TApplication& app = ...;                 // the front end's
//   return shell::RunProgram(app);                // start-up, loop, exit code
//
// The start-up runs while TMAIN is created; when it has asked the application
// to terminate (the office settings could not be read), the loop ends at once.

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

// StartProgram, then the message loop until the program ends. The exit code
// is 0 after a start-up that ran to its end and 1 after one that failed
// (whether the program ended at once or its window stayed open), so that
// whatever launched the program can tell.
int RunProgram(vcl::TApplication& application);

}  // namespace shell
