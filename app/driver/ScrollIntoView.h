#pragma once

#include <string>

class Session;

// A button inside a scroll view that is out of sight (a level further up the map) is brought into
// view as a player would: by dragging the view, the pointer held still before it lets go so the
// content does not coast on. The drags are input, so a recording repeats them.
namespace ScrollIntoView {

// False when no scroll view holds a button of that command, or it cannot be brought into view.
bool Bring(Session& session, const std::string& command);

}  // namespace ScrollIntoView
