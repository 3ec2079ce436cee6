#pragma once

namespace sys
{

// Seconds since the system started, from the process's replaceable clock.
double get_time_stamp();

// Opens the URL with the user's preferred application; 0 on success.
int open_url(char const* url);

void sleep(float seconds);

// Writes "erreur macintosh numero <error>"; the caller gives room for it.
void print_system_error(char* text, long error);

void print_debug_msg(char const* text);

}  // namespace sys
