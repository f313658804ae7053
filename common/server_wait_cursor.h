#pragma once
// While a request to the business database's server is under way the mouse
// cursor is the hourglass, so the person at a window that waits on a slow
// server or a cut network sees the program at work until the answer comes
// or the server is given up (ado::SetServerWaitNotice).

// From now on every request to a server shows the hourglass, and its end
// puts back the cursor that showed before it.
void ShowHourGlassWhileServerAnswers();
