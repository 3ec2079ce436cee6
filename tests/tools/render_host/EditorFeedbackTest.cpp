// What both editors show back to a player, read where the player reads it:
// the pixels of the editor's X11 window on a private X server, after
// pointer and key input faked by XTest, in a host window sized before the
// open and in one sized after it (as some hosts do).

#include "EditorDrive.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Named: the test sources of this program share their units.
namespace editor_feedback
{

using plx_test::Area;
using plx_test::Point;
using plx_test::Script;
using plx_test::Shot;
using plx_test::count_changes;
using plx_test::read_shot;
using plx_test::run_editor;

// The host windows the editor opens in.
std::vector<std::vector<std::string>> const parent_arr {
	{},
	{ "--editor-parent", "late" }
};

struct Edition
{
	char const* name;
	char const* bundle;
};

Edition const e1 { "Plexivo", PLX_BUNDLE };
Edition const e2 { "Plexivo Compact", PLX_BUNDLE2 };

// One run of an edition's editor per host window: the script the rows make,
// then each row's expectations on its snapshots.
template <class Row, class Shots>
void check_rows(Edition const& ed, std::vector<Row> const& rows, int start_wait_ms,
                Shots (*script_row)(Script&, Row const&), void (*expect_row)(Row const&, Shots const&))
{
	for (std::vector<std::string> const& parent : parent_arr)
	{
		SCOPED_TRACE(std::string(ed.name) + (parent.empty() ? "" : ", host window sized late"));
		plx_test::XvfbServer server;
		ASSERT_TRUE(server.start("1024x768x24")) << "Xvfb (scripts/setup.sh installs it)";
		plx_test::TempDir dir;
		Script s(dir);
		s.wait(start_wait_ms);
		std::vector<Shots> shots;
		for (Row const& row : rows)
		{
			shots.push_back(script_row(s, row));
		}
		{
			plx_test::DisplayOverride const display(server.get_name());
			ASSERT_EQ(0, run_editor(ed.bundle, s, dir, parent));
		}
		for (std::size_t i = 0; i < rows.size(); ++i)
		{
			expect_row(rows [i], shots [i]);
		}
	}
}

}  // namespace editor_feedback
