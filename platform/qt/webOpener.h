#pragma once

#include <string>

namespace bs {

// Hands an http or https address to the desktop's opener (xdg-open), run directly with the
// address as its one argument: no shell ever sees it. Anything else (other verbs, files,
// parameters) is not opened. Returns whether an opener was started; callers report nothing
// either way.
bool openWebAddress(const std::string& verb, const std::string& address);

}  // namespace bs
