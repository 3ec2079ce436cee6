#pragma once

#include <string>

namespace mppi
{

// Helpers shared by the setup menu's entries. Main thread.

// The modal "Error" box of a failed user action: the text, a blank line
// and "Code " with the code.
void show_setup_error(std::string const& text, int code);

// A two-state switch kept in the persistent key store as one of two texts,
// case ignored: 1 for the "on" text, 0 for the "off" text, -1 when the key
// is missing, unreadable or holds anything else.
int read_persistent_switch(std::string const& path, const char* key_0, const char* on_0, const char* off_0);
// 0, or -1 when it could not be stored.
int write_persistent_switch(std::string const& path, const char* key_0, const char* txt_0);

}  // namespace mppi
