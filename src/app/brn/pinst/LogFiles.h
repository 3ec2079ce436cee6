#pragma once

#include <string>

namespace brn::pinst
{

// Setvane's log files in the user's Logs folder: each start keeps the logs of
// the last few runs, the newest as name.1, and the page that tells of a
// failure names the full path of the current one.
class LogFiles
{
public:
	static constexpr int NBR_KEPT = 5;

	// Shifts name, name.1, ... up by one inside dir of the Logs folder, the
	// oldest dropped. The path the new log goes to; empty when there is no
	// Logs folder (no home folder), so the pages name none.
	static std::string rotate(std::string const& dir, std::string const& name);

	// What rotate found last; set once in main, read by the engine.
	static std::string const& get_path();

private:
	static std::string& use_path();
};

}  // namespace brn::pinst
