#pragma once

#include <string_view>

namespace program {

// The application's id: reverse DNS under a code-hosting namespace, so that no real domain is
// claimed. The desktop entry, the icon and the AppStream file all carry it (packaging/ reads it
// from here), which is how software centres tie them together; the Linux window gives it to
// the desktop, which so finds its entry, name and icon.
inline constexpr std::string_view AppId = "io.github.zorveni.Zorveni";

} // namespace program
