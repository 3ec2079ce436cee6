// What both editors show back to a player, read where the player reads it:
// the pixels of the editor's X11 window on a private X server, after
// pointer and key input faked by XTest, in a host window sized before the
// open and in one sized after it (as some hosts do).

#include "EditorDrive.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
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

// --- Lit preset keys ----------------------------------------------------

// Pixels of the editors' warm colour (a lit key's face), none on a grey key.
int accent_pixels(Shot const& s)
{
	int nbr = 0;
	for (std::size_t i = 0; i + 2 < s.rgb.size(); i += 3)
	{
		int const r = s.rgb [i];
		int const b = s.rgb [i + 2];
		nbr += (r >= 150 && r - b >= 100 && r >= s.rgb [i + 1]) ? 1 : 0;
	}
	return nbr;
}

bool is_lit(std::string const& path)
{
	// A third of a key's face and more.
	Shot const s = read_shot(path);
	return s.valid() && accent_pixels(s) * 3 >= s.w * s.h;
}

struct PresetKeyRow
{
	Edition ed;
	// The keys of slots 0, 4 and 7, where a click presses them.
	Point slot_0;
	Point slot_4;
	Point slot_7;
	// Half the size of a key's face around those points.
	int half_w;
	int half_h;
	Area key(Point p) const { return Area { p.x - half_w, p.y - half_h, 2 * half_w, 2 * half_h }; }
};

std::vector<PresetKeyRow> const preset_key_rows {
	{ e1, { 162, 41 }, { 184, 41 }, { 206, 41 }, 4, 4 },
	{ e2, { 485, 221 }, { 517, 221 }, { 549, 221 }, 6, 5 },
};

// The key of the program playing is lit, and only it: at the open (the
// first program), after a click on another key, after the host selects a
// program, and when the host opens the saved song again.
TEST(EditorFeedback, the_current_programs_preset_key_is_lit_also_after_the_song_is_reopened)
{
	for (PresetKeyRow const& row : preset_key_rows)
	{
		for (std::vector<std::string> const& parent : parent_arr)
		{
			SCOPED_TRACE(std::string(row.ed.name) + (parent.empty() ? "" : ", host window sized late"));
			plx_test::XvfbServer server;
			ASSERT_TRUE(server.start("1024x768x24")) << "Xvfb (scripts/setup.sh installs it)";
			plx_test::TempDir dir;
			std::string const state = dir.file("song.state");
			Script s(dir);
			s.wait(700);
			std::string const open_0 = s.snap(row.key(row.slot_0));
			std::string const open_4 = s.snap(row.key(row.slot_4));
			s.click(row.slot_4).wait(300);
			std::string const clicked_0 = s.snap(row.key(row.slot_0));
			std::string const clicked_4 = s.snap(row.key(row.slot_4));
			s.line("program 7").wait(300);
			std::string const host_4 = s.snap(row.key(row.slot_4));
			std::string const host_7 = s.snap(row.key(row.slot_7));
			s.click(row.slot_4).wait(300);
			plx_test::TempDir dir2;
			Script again(dir2);
			again.wait(700);
			std::string const reopened_0 = again.snap(row.key(row.slot_0));
			std::string const reopened_4 = again.snap(row.key(row.slot_4));
			{
				plx_test::DisplayOverride const display(server.get_name());
				std::vector<std::string> args = parent;
				args.insert(args.end(), { "--save-state", state });
				ASSERT_EQ(0, run_editor(row.ed.bundle, s, dir, args));
				args = parent;
				args.insert(args.end(), { "--load-state", state });
				ASSERT_EQ(0, run_editor(row.ed.bundle, again, dir2, args));
			}
			EXPECT_TRUE(is_lit(open_0)) << "at the open, the first program's key";
			EXPECT_FALSE(is_lit(open_4)) << "at the open, another key";
			EXPECT_TRUE(is_lit(clicked_4)) << "after a click, the key clicked";
			EXPECT_FALSE(is_lit(clicked_0)) << "after a click, the key of the program before";
			EXPECT_TRUE(is_lit(host_7)) << "after the host selects program 8, its key";
			EXPECT_FALSE(is_lit(host_4)) << "after the host selects program 8, the key clicked before";
			EXPECT_TRUE(is_lit(reopened_4)) << "the song reopened, the key of its program";
			EXPECT_FALSE(is_lit(reopened_0)) << "the song reopened, the first key";
		}
	}
}

// --- Touched knobs --------------------------------------------------------

// Pixels of the warm colour at a distance r_min..r_max from (cx, cy) of
// the shot: the ring a knob shows while touched.
int ring_pixels(Shot const& s, double cx, double cy, double r_min, double r_max)
{
	int nbr = 0;
	for (int y = 0; y < s.h; ++y)
	{
		for (int x = 0; x < s.w; ++x)
		{
			double const r = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
			std::uint8_t const* p = s.at(x, y);
			nbr += (r >= r_min && r < r_max && p [0] >= 150 && p [0] - p [2] >= 100 && p [0] >= p [1]) ? 1 : 0;
		}
	}
	return nbr;
}

struct TouchRow
{
	char const* name;
	Point centre;
	// Half the side of the shot around the centre, and the ring's place.
	int half;
	double r_min;
	double r_max;
};

struct TouchShots
{
	std::string dragged;
	std::string released;
	std::string elsewhere;
};

TouchShots script_touch(Script& s, TouchRow const& row)
{
	Area const a { row.centre.x - row.half, row.centre.y - row.half, 2 * row.half, 2 * row.half };
	TouchShots shots;
	s.move(row.centre).line("down").move_by(0, -20).wait(300);
	shots.dragged = s.snap(a);
	s.line("up").wait(400);
	shots.released = s.snap(a);
	// A press on the browser's list, away from every knob.
	s.click(Point { 150, 200 }).wait(300);
	shots.elsewhere = s.snap(a);
	return shots;
}

void expect_touch_mark_goes(TouchRow const& row, TouchShots const& shots)
{
	SCOPED_TRACE(row.name);
	auto ring = [&row] (std::string const& path) {
		return ring_pixels(read_shot(path), row.half, row.half, row.r_min, row.r_max);
	};
	EXPECT_GT(ring(shots.dragged), 40) << "dragged, it shows no ring";
	EXPECT_EQ(ring(shots.released), 0) << "released, its ring stays";
	EXPECT_EQ(ring(shots.elsewhere), 0) << "after a click elsewhere, its ring stays";
}

// E2's Varnix knobs; the first edition's knobs show no ring.
std::vector<TouchRow> const e2_touch {
	{ "OFFSET", { 499, 368 }, 18, 12, 15 },
	{ "TIME", { 564, 368 }, 18, 12, 15 },
};

TEST(EditorFeedback, a_varnix_knobs_touched_ring_goes_when_its_drag_ends)
{
	check_rows(e2, e2_touch, 700, &script_touch, &expect_touch_mark_goes);
}

// --- Browser rows -------------------------------------------------------

double luminance(std::uint8_t const* p)
{
	auto lin = [] (std::uint8_t v) {
		double const c = v / 255.0;
		return (c <= 0.03928) ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
	};
	return 0.2126 * lin(p [0]) + 0.7152 * lin(p [1]) + 0.0722 * lin(p [2]);
}

// The contrast of a line's text on its ground: the darkest pixel against
// the colour most of the line has.
double line_contrast(Shot const& s)
{
	std::map<std::uint32_t, int> count;
	double dark = 1.0;
	for (int y = 0; y < s.h; ++y)
	{
		for (int x = 0; x < s.w; ++x)
		{
			std::uint8_t const* p = s.at(x, y);
			++count [(std::uint32_t(p [0]) << 16) | (std::uint32_t(p [1]) << 8) | p [2]];
			dark = std::min(dark, luminance(p));
		}
	}
	auto const ground = std::max_element(count.begin(), count.end(),
	                                      [] (auto const& a, auto const& b) { return a.second < b.second; });
	std::uint8_t const g [3] = { std::uint8_t(ground->first >> 16), std::uint8_t(ground->first >> 8),
	                             std::uint8_t(ground->first) };
	return (luminance(g) + 0.05) / (dark + 0.05);
}

struct BrowserRowsRow
{
	Edition ed;
	// The factory bank's fold marker, its lines' left edge and width, the
	// top of the folder's line, the line pitch.
	Point marker;
	int left;
	int width;
	int folder_top;
	int pitch;
};

std::vector<BrowserRowsRow> const browser_rows {
	{ e1, { 189, 203 }, 182, 170, 183, 14 },
	{ e2, { 27, 109 }, 20, 150, 91, 12 },
};

// The folder, the bank and its programs read at 4.5:1 and more, the
// selected program too; the bank unfolded, its fifth program selected.
TEST(EditorFeedback, every_line_of_the_browser_reads_at_4_5_to_1_selected_or_not)
{
	for (BrowserRowsRow const& row : browser_rows)
	{
		for (std::vector<std::string> const& parent : parent_arr)
		{
			SCOPED_TRACE(std::string(row.ed.name) + (parent.empty() ? "" : ", host window sized late"));
			plx_test::XvfbServer server;
			ASSERT_TRUE(server.start("1024x768x24")) << "Xvfb (scripts/setup.sh installs it)";
			plx_test::TempDir dir;
			std::string const folder = dir.file("shared/Brantel/Plexivo");
			std::filesystem::create_directories(folder);
			std::filesystem::copy_file(std::string(row.ed.bundle) + "/Contents/Resources/banks/Plexivo Factory.jxv",
			                           folder + "/Plexivo Factory.jxv");
			auto line = [&row] (int k) {
				return Area { row.left, row.folder_top + k * row.pitch, row.width, row.pitch - 1 };
			};
			Script s(dir);
			s.wait(900).click(row.marker).wait(400);
			// Lines: 0 the folder, 1 the bank, 2 on its programs.
			s.click(Point { row.left + 40, row.folder_top + 6 * row.pitch + row.pitch / 2 }).wait(400);
			struct Seen { char const* what; std::string shot; };
			std::vector<Seen> const seen {
				{ "the folder", s.snap(line(0)) },
				{ "the bank", s.snap(line(1)) },
				{ "a program", s.snap(line(5)) },
				{ "the selected program", s.snap(line(6)) },
			};
			{
				plx_test::DisplayOverride const display(server.get_name());
				plx_test::EnvOverride const shared("BRANTEL_SHARED_ROOT", dir.file("shared"));
				ASSERT_EQ(0, run_editor(row.ed.bundle, s, dir, parent));
			}
			for (Seen const& l : seen)
			{
				Shot const shot = read_shot(l.shot);
				ASSERT_TRUE(shot.valid()) << l.what;
				EXPECT_GE(line_contrast(shot), 4.5) << l.what;
			}
			// The selection shows.
			EXPECT_GT(count_changes(read_shot(seen [2].shot), read_shot(seen [3].shot)), read_shot(seen [3].shot).w * 4)
				<< "the selected line looks as the others";
		}
	}
}

// --- Texts of the system ------------------------------------------------

// The columns of a shot where something darker than the display is drawn
// (the editors' list and path texts are dark on light): first and last.
std::pair<int, int> ink_columns(Shot const& s)
{
	int first = -1;
	int last = -1;
	for (int x = 0; x < s.w; ++x)
	{
		for (int y = 0; y < s.h; ++y)
		{
			std::uint8_t const* p = s.at(x, y);
			if (p [0] < 0x90 && p [1] < 0x90 && p [2] < 0x90)
			{
				first = (first < 0) ? x : first;
				last = x;
				break;
			}
		}
	}
	return { first, last };
}

struct SystemTextRow
{
	Edition ed;
	// The browser's path line, and its first bank's row under the folder.
	Area path_line;
	Area bank_row;
};

std::vector<SystemTextRow> const system_text_rows {
	{ e1, { 180, 164, 370, 12 }, { 180, 197, 200, 12 } },
	{ e2, { 8, 73, 250, 12 }, { 30, 103, 150, 12 } },
};

// A folder and a bank named with letters beyond ASCII read as they are
// spelt: the same place and width on screen as the same names without
// their accents, which the accents alone tell apart; their UTF-8 bytes
// drawn one glyph each would stand wider.
TEST(EditorFeedback, paths_and_bank_names_of_the_system_read_as_their_letters)
{
	for (SystemTextRow const& row : system_text_rows)
	{
		for (std::vector<std::string> const& parent : parent_arr)
		{
			SCOPED_TRACE(std::string(row.ed.name) + (parent.empty() ? "" : ", host window sized late"));
			plx_test::XvfbServer server;
			ASSERT_TRUE(server.start("1024x768x24")) << "Xvfb (scripts/setup.sh installs it)";
			std::vector<Shot> path_arr;
			std::vector<Shot> bank_arr;
			// Both folders in one: the paths differ by the accents alone.
			plx_test::TempDir homes;
			for (bool const accent_flag : { true, false })
			{
				plx_test::TempDir dir;
				std::string const root = homes.file(accent_flag ? "Jörg Müller" : "Jorg Muller");
				std::string const folder = root + "/Brantel/Plexivo";
				std::filesystem::create_directories(folder);
				std::string const bank = accent_flag ? "Müller Bänke.jxv" : "Muller Banke.jxv";
				std::filesystem::copy_file(std::string(row.ed.bundle) + "/Contents/Resources/banks/Plexivo Factory.jxv",
				                           folder + "/" + bank);
				Script s(dir);
				s.wait(900);
				std::string const path_shot = s.snap(row.path_line);
				std::string const bank_shot = s.snap(row.bank_row);
				{
					plx_test::DisplayOverride const display(server.get_name());
					plx_test::EnvOverride const shared("BRANTEL_SHARED_ROOT", root);
					ASSERT_EQ(0, run_editor(row.ed.bundle, s, dir, parent));
				}
				path_arr.push_back(read_shot(path_shot));
				bank_arr.push_back(read_shot(bank_shot));
			}
			for (auto const* shots : { &path_arr, &bank_arr })
			{
				char const* const what = (shots == &path_arr) ? "the path line" : "the bank's row";
				ASSERT_TRUE((*shots) [0].valid() && (*shots) [1].valid()) << what;
				std::pair<int, int> const accented = ink_columns((*shots) [0]);
				EXPECT_GE(accented.first, 0) << what << " shows nothing";
				EXPECT_EQ(accented, ink_columns((*shots) [1])) << what << ": its letters stand otherwise than unaccented";
				EXPECT_GT(count_changes((*shots) [0], (*shots) [1]), 0) << what << ": the accents do not show";
			}
		}
	}
}

// --- Select all in a text field ----------------------------------------

struct NameBoxRow
{
	Edition ed;
	// Where the preset name box takes a click.
	Point name_box;
};

std::vector<NameBoxRow> const name_box_rows {
	{ e1, { 779, 136 } },
	{ e2, { 534, 157 } },
};

// Control+A in the name box being edited, after the caret moved to its
// end, selects the whole name: what is typed then replaces it, as the
// saved state shows.
TEST(EditorFeedback, control_a_selects_the_whole_name_in_the_name_box)
{
	for (NameBoxRow const& row : name_box_rows)
	{
		SCOPED_TRACE(row.ed.name);
		plx_test::XvfbServer server;
		ASSERT_TRUE(server.start("1024x768x24")) << "Xvfb (scripts/setup.sh installs it)";
		plx_test::TempDir dir;
		std::string const state = dir.file("song.state");
		Script s(dir);
		s.wait(700).click(row.name_box).wait(300);
		s.line("key End").line("keydown Control_L").line("key a").line("keyup Control_L");
		for (char const* k : { "z", "e", "t", "a", "Return" })
		{
			s.line(std::string("key ") + k);
		}
		s.wait(300);
		{
			plx_test::DisplayOverride const display(server.get_name());
			ASSERT_EQ(0, run_editor(row.ed.bundle, s, dir, { "--save-state", state }));
		}
		std::vector<unsigned char> const bytes = plx_test::read_file(state);
		std::string const text(bytes.begin(), bytes.end());
		// The current program's record leads the state.
		std::size_t const name_pos = text.find("zeta");
		ASSERT_NE(name_pos, std::string::npos) << "the typed name is not in the state";
		EXPECT_EQ(text.find("Warm Padzeta"), std::string::npos) << "the name was added to, not replaced";
	}
}

}  // namespace editor_feedback
