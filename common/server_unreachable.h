#pragma once
// What the person at a window is told when the business database's server
// cannot be reached in the middle of the work (a restart of the server, a cut
// in the network): one box that names the server and the database and says
// that the work on screen is kept and can be tried again. The window's own
// "could not save" boxes are not shown after it (vcl::ShowFailureCause).
// The same holds for a save that waited the site's server answer wait on
// data another station's unfinished work holds (a station cut off in the
// middle of a save): one box says so, and that nothing was saved.

#include <string>

// The box's text for the database of `connectionString`, the driver's
// message `cause` under it.
std::string ServerUnreachableMessage(const std::string& connectionString, const std::string& cause);

// The box's text for a statement on the database of `connectionString`
// refused for data another station holds, the driver's message `cause`
// under it.
std::string DataHeldMessage(const std::string& connectionString, const std::string& cause);

// From now on every use of a connection that cannot reach its server shows
// ServerUnreachableMessage as the cause of the failed action
// (ado::SetConnectionLossNotice), and one refused for held data
// DataHeldMessage (ado::SetDataHeldNotice).
void ShowServerUnreachableBoxes();
