/*
 * Creates the user-folder log with XDG_STATE_HOME pointing into a temporary directory, then checks
 * the path the file writer reports and that the file exists there.
 */
#include "brn/util/LogMgr.h"
#include "brn/zlog/LogMgr.h"

#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>

TEST(LogMgrFolderTest, DeliverableLogLandsInTheUserLogFolderOfTheFolderTable)
{
	plx_test::TempDir dir;
	char const* old_0 = std::getenv("XDG_STATE_HOME");
	const std::string old = (old_0 != nullptr) ? old_0 : "";
	// A fresh account: the Logs folder does not exist yet.
	const std::string state = dir.path() + "/fresh/state";
	setenv("XDG_STATE_HOME", state.c_str(), 1);

	// A manager left by an earlier test could keep its own file, so both go before the creation
	// looks up the folder.
	brn::zlog::LogMgr::force_destroy();
	brn::util::LogMgr::force_destroy();
	brn::zlog::LogMgr::create_as_util_library_logs("Brantel", "Setvane.log.txt", brn::zlog::LogMgr::Config());
	const std::string expected = state + "/Brantel/Setvane.log.txt";
	EXPECT_EQ(expected, brn::util::LogMgr::use_instance().get_filename());
	struct stat st {};
	EXPECT_EQ(0, stat(expected.c_str(), &st));
	brn::util::LogMgr::force_destroy();
	brn::zlog::LogMgr::force_destroy();

	setenv("XDG_STATE_HOME", old.c_str(), 1);
}
