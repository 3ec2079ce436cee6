// What the editors show of the state the user is in, read from their
// windows' pixels in the render host under a private X server, with pointer
// and key input faked by XTest: the name of a program loaded from the
// browser, a rename kept by SAVE, the browser's tree across REFRESH, and the
// first editor's notes and sample names after every change of program.
// Each run has a home folder of its own whose plug-in folder holds a copy
// of the factory bank, so that nothing is written into the bundle.

#include "BundleRun.h"
#include "PngRgb.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/ProgramSlot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct StatePoint
{
	int x;
	int y;
};

struct StateArea
{
	int x;
	int y;
	int w;
	int h;
};

// An edition's browser and preset controls, in window coordinates.
struct StateEdition
{
	char const* name;
	char const* bundle;
	// The tree's first line and its line height; the bank's fold mark is at
	// fold_x on line 1, its programs' names at prog_x.
	StatePoint tree;
	int line_h;
	int fold_x;
	int prog_x;
	StateArea tree_area;
	StatePoint refresh;
	StatePoint save;
	StatePoint author_ff;
	StatePoint name_box;
	StateArea name_area;
	StatePoint key_4;
};

StateEdition const state_edition_arr[] = {
	{ "Plexivo", PLX_BUNDLE, { 185, 184 }, 14, 4, 60, { 185, 184, 330, 240 }, { 170, 235 }, { 662, 355 },
	  { 594, 426 }, { 780, 137 }, { 721, 132, 119, 10 }, { 184, 41 } },
	{ "Plexivo Compact", PLX_BUNDLE2, { 23, 92 }, 12, 4, 57, { 23, 92, 280, 200 }, { 288, 81 }, { 323, 100 },
	  { 341, 152 }, { 534, 157 }, { 478, 152, 112, 10 }, { 517, 221 } },
};

// A bank of the user's, with a name of its own.
char const state_bank_name[] = "Test Bank";

std::vector<std::uint8_t> read_state_shot(std::string const& path)
{
	int w = 0;
	int h = 0;
	return plx_test::read_png_rgb(path, w, h);
}

// One run of an edition's editor in a home of its own.
class StateRun
{
public:
	explicit StateRun(StateEdition const& ed) : _ed(ed)
	{
		std::filesystem::create_directories(user_dir());
		std::filesystem::copy_file(std::string(ed.bundle) + "/Contents/Resources/banks/Plexivo Factory.jxv",
		                           bank_path());
		_env = { "BRANTEL_SHARED_ROOT=" + _shared.path() };
	}

	std::string user_dir() const { return _home.file(".local/share/Brantel/Plexivo"); }
	std::string bank_path() const { return user_dir() + "/" + state_bank_name + ".jxv"; }

	StateRun& line(std::string const& txt)
	{
		_script << txt << "\n";
		return *this;
	}
	StateRun& click(StatePoint p, int nbr = 1)
	{
		line("move " + std::to_string(p.x) + " " + std::to_string(p.y));
		for (int k = 0; k < nbr; ++k)
		{
			line("click");
		}
		return *this;
	}
	StateRun& wait(int ms) { return line("wait " + std::to_string(ms)); }
	StateRun& type(std::string const& text)
	{
		for (char c : text)
		{
			line(std::string("key ") + c);
		}
		return *this;
	}
	std::string snap(StateArea a)
	{
		std::string const path = _dir.file("s" + std::to_string(_nbr_snap++) + ".png");
		line("snapshot " + path + " " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.w)
		     + " " + std::to_string(a.h));
		return path;
	}

	// The browser's own steps.
	StateRun& unfold_bank() { return click({ _ed.tree.x + _ed.fold_x, row_y(1) }).wait(300); }
	StatePoint program_row(int prog) const { return { _ed.tree.x + _ed.prog_x, row_y(2 + prog) }; }
	int row_y(int line) const { return _ed.tree.y + line * _ed.line_h + _ed.line_h / 2; }

	int run(std::string const& display, std::vector<std::string> const& args = {})
	{
		std::ofstream(_dir.file("script.txt")) << _script.str();
		std::vector<std::string> all = args;
		all.insert(all.end(), { "--no-tempo", "--idle-hz", "60", "--editor", _dir.file("script.txt") });
		plx_test::DisplayOverride const override(display);
		return plx_test::render_bundle_as_user(_home.path(), _env, _ed.bundle, all, _dir.file("out.txt"),
		                                       _dir.file("err.txt"));
	}

	std::string file(std::string const& name) const { return _dir.file(name); }

private:
	StateEdition const& _ed;
	plx_test::TempDir _home;
	plx_test::TempDir _shared;
	plx_test::TempDir _dir;
	std::vector<std::string> _env;
	std::ostringstream _script;
	int _nbr_snap = 0;
};

class EditorState : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(_server.start("1024x768x24")) << "Xvfb (scripts/setup.sh installs it)";
	}
	std::string display() const { return _server.get_name(); }

	plx_test::XvfbServer _server;
};

// A program loaded from the browser (a double click on its line) is the one
// the preset name box names, whatever parts the filters keep from the
// program that played before (here its author).
TEST_F(EditorState, the_name_box_names_the_program_loaded_from_the_browser_with_any_filter_on)
{
	for (StateEdition const& ed : state_edition_arr)
	{
		SCOPED_TRACE(ed.name);
		std::vector<std::string> names;
		for (bool const author_flag : { false, true })
		{
			StateRun r(ed);
			r.wait(800).click(ed.key_4).wait(500);
			std::string const before = r.snap(ed.name_area);
			if (author_flag)
			{
				r.click(ed.author_ff).wait(300);
			}
			r.unfold_bank().click(r.program_row(3), 2).wait(1000);
			names.push_back(r.snap(ed.name_area));
			ASSERT_EQ(0, r.run(display()));
			EXPECT_TRUE(read_state_shot(before) != read_state_shot(names.back())) << "the name box keeps the preset key's name";
		}
		EXPECT_TRUE(read_state_shot(names [0]) == read_state_shot(names [1])) << "with AUTHOR on the box names another program";
	}
}

// A name typed into the preset name box and left by pressing the next
// button (REFRESH, SAVE) is the name SAVE writes, in every order of the
// steps.
TEST_F(EditorState, a_program_loaded_renamed_and_saved_is_in_the_bank_under_its_new_name)
{
	enum Step
	{
		LOAD,
		REFRESH,
		RENAME,
		SAVE
	};
	std::vector<std::vector<Step>> const order_arr = {
		{ LOAD, REFRESH, RENAME, SAVE },
		{ LOAD, RENAME, REFRESH, SAVE },
		{ REFRESH, LOAD, RENAME, SAVE },
		{ LOAD, RENAME, SAVE },
	};
	std::string const new_name = "renamed";
	for (StateEdition const& ed : state_edition_arr)
	{
		SCOPED_TRACE(ed.name);
		for (std::vector<Step> const& order : order_arr)
		{
			std::string what;
			StateRun r(ed);
			r.wait(800);
			for (Step s : order)
			{
				switch (s)
				{
				case LOAD:
					what += "load ";
					r.unfold_bank().click(r.program_row(3), 2).wait(800);
					break;
				case REFRESH:
					what += "refresh ";
					r.click(ed.refresh).wait(500);
					break;
				case RENAME:
					what += "rename ";
					r.click(ed.name_box).wait(200).type(new_name).wait(200);
					break;
				case SAVE:
					what += "save ";
					r.click(ed.save).wait(1500);
					break;
				}
			}
			SCOPED_TRACE(what);
			ASSERT_EQ(0, r.run(display()));
			mppi::BankManager saved;
			ASSERT_EQ(0, mppi::BtpbFileOp::load_bank(r.bank_path().c_str(), saved, nullptr, false));
			ASSERT_GT(saved.get_nbr_prog(), 3);
			EXPECT_EQ(new_name, saved [3].get_name());
		}
	}
}

// REFRESH lists the folder anew and keeps the bank unfolded and the line
// selected, so the user still sees what SAVE writes.
TEST_F(EditorState, refresh_keeps_the_open_banks_and_the_selection)
{
	for (StateEdition const& ed : state_edition_arr)
	{
		SCOPED_TRACE(ed.name);
		StateRun r(ed);
		r.wait(800).unfold_bank().click(r.program_row(5)).wait(500);
		std::string const before = r.snap(ed.tree_area);
		r.click(ed.refresh).wait(800);
		std::string const after = r.snap(ed.tree_area);
		ASSERT_EQ(0, r.run(display()));
		EXPECT_TRUE(read_state_shot(before) == read_state_shot(after)) << "the tree collapses or drops the selection";
	}
}

// --- The first editor's notes ------------------------------------------------

// The notes (author and controllers), the sample names and the MIDI channel
// box, as the first editor shows them.
struct NotesShots
{
	std::string author;
	std::string controllers;
	std::string samples;
	std::string channel;
};

StateArea const author_area { 569, 463, 120, 12 };
StateArea const controllers_area { 569, 475, 120, 60 };
StateArea const samples_area { 648, 299, 266, 34 };
StateArea const channel_area { 162, 133, 32, 12 };

NotesShots snap_notes(StateRun& r)
{
	return { r.snap(author_area), r.snap(controllers_area), r.snap(samples_area), r.snap(channel_area) };
}

// What differs, empty when nothing does.
std::string notes_differ(NotesShots const& a, NotesShots const& b)
{
	std::string what;
	auto check = [&what] (std::string const& pa, std::string const& pb, char const* name) {
		if (read_state_shot(pa) != read_state_shot(pb))
		{
			what += std::string(what.empty() ? "" : ", ") + name;
		}
	};
	check(a.author, b.author, "the author");
	check(a.controllers, b.controllers, "the controllers");
	check(a.samples, b.samples, "the sample names");
	check(a.channel, b.channel, "the channel");
	return what;
}

// What an editor opened on program prog shows once settled.
NotesShots settled_notes(std::string const& display, int prog, std::vector<std::unique_ptr<StateRun>>& keep)
{
	keep.push_back(std::make_unique<StateRun>(state_edition_arr [0]));
	StateRun& r = *keep.back();
	r.wait(1500);
	NotesShots const shots = snap_notes(r);
	EXPECT_EQ(0, r.run(display, { "--program", std::to_string(prog) }));
	return shots;
}

TEST_F(EditorState, the_notes_show_the_current_program_from_the_first_frame_after_every_change)
{
	std::vector<std::unique_ptr<StateRun>> keep;
	NotesShots const prog_0 = settled_notes(display(), 0, keep);
	NotesShots const prog_4 = settled_notes(display(), 4, keep);
	NotesShots const prog_5 = settled_notes(display(), 5, keep);
	EXPECT_GT(plx_test::ink_pixels(prog_0.author, 0, 0, author_area.w, author_area.h), 10) << "no author shown";
	EXPECT_GT(plx_test::ink_pixels(prog_0.controllers, 0, 0, controllers_area.w, controllers_area.h), 10)
		<< "no controllers shown";
	EXPECT_NE("", notes_differ(prog_0, prog_5)) << "two programs look the same";

	StateEdition const& ed = state_edition_arr [0];
	{
		SCOPED_TRACE("the first frame");
		StateRun r(ed);
		NotesShots const first = snap_notes(r);
		ASSERT_EQ(0, r.run(display(), { "--program", "0" }));
		EXPECT_EQ("", notes_differ(first, prog_0));
	}
	{
		SCOPED_TRACE("a program chosen in the host's list");
		StateRun r(ed);
		r.wait(800).line("program 5").wait(1000);
		NotesShots const shown = snap_notes(r);
		ASSERT_EQ(0, r.run(display(), { "--program", "0" }));
		EXPECT_EQ("", notes_differ(shown, prog_5));
	}
	{
		// The editor's own bank holds the same programs.
		SCOPED_TRACE("a preset key, the browser's tree collapsed");
		StateRun r(ed);
		r.wait(800).click(ed.key_4).wait(1000);
		NotesShots const shown = snap_notes(r);
		ASSERT_EQ(0, r.run(display(), { "--program", "0" }));
		EXPECT_EQ("", notes_differ(shown, prog_4));
	}
	{
		SCOPED_TRACE("a song reopened");
		StateRun saving(ed);
		saving.wait(500);
		ASSERT_EQ(0, saving.run(display(), { "--program", "5", "--save-state", saving.file("song.state") }));
		StateRun r(ed);
		r.wait(1500);
		NotesShots const shown = snap_notes(r);
		ASSERT_EQ(0, r.run(display(), { "--load-state", saving.file("song.state") }));
		EXPECT_EQ("", notes_differ(shown, prog_5));
	}
}

}  // namespace
