#pragma once

namespace sys
{

// Seconds since the system started, from the process's replaceable clock.
double get_time_stamp();

// Opens the URL with the user's preferred application without waiting for
// it; 0 once the opener is started.
int open_url(char const* url);
// Reaps the openers that ended; never waits. Called from the editor's idle.
void reap_url_openers();
// Waits until every opener started so far has ended, for a caller that must
// see what it did.
void wait_url_openers();

void sleep(float seconds);

// Writes "erreur macintosh numero <error>"; the caller gives room for it.
void print_system_error(char* text, long error);

void print_debug_msg(char const* text);

}  // namespace sys
