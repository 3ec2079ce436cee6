#pragma once

#include "brn/zlog/LogMgr.h"

#include <string>

namespace brn::pinst
{

// Setvane's log files in the user's Logs folder: each start keeps the logs of
// the last few runs, the newest as name.1, and the page that tells of a
// failure names the full path of the current one. Run as root for another
// user's home, the folders and files stay that user's, who rotates and
// writes them in later runs of their own, and each is reached from its
// folder by descriptor, so that a link the user swaps in sends nothing
// outside.
class LogFiles
{
public:
	static constexpr int NBR_KEPT = 5;

	// Rotates the logs, then makes the new one the target of every later
	// log line, written as config says.
	static void open(std::string const& dir, std::string const& name, zlog::LogMgr::Config const& config);

	// Shifts name, name.1, ... up by one inside dir of the Logs folder, the
	// oldest dropped. The path the new log goes to; empty when there is no
	// Logs folder (no home folder), so the pages name none.
	static std::string rotate(std::string const& dir, std::string const& name);

	// What rotate found last; set once in main, read by the engine.
	static std::string const& get_path();

private:
	static std::string& use_path();
	static void shift(std::string const& base);
	static void shift_in_users_home(std::string const& base);
	// Run as root for a user's home: the folders down to folder that are
	// missing, made with the permission bits mode and given to the home's
	// owner. Whether any was.
	static bool make_users_folders(std::string const& folder, unsigned int mode);
	// The folders down to the log's, made where missing and given to the
	// home's owner, then the log itself; without it, lines are dropped.
	static void open_in_users_home(std::string const& base, zlog::LogMgr::Config const& config);
};

}  // namespace brn::pinst
