// Every control of both editors driven as a player drives it: through the
// editor's X11 window on a private X server, with pointer input faked by
// XTest (pressed, dragged in steps, released, wheeled), while the audio
// runs. What each control does is read back from the window's pixels.

#include "EditorDrive.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using plx_test::Area;
using plx_test::Point;
using plx_test::Script;
using plx_test::Shot;
using plx_test::read_shot;
using plx_test::run_editor;

// How much of the editors' one warm colour (pointers, wheel buttons) a
// pixel holds, also where a picture drawn between pixels blends it with the
// graphite around; 0 for the greys and the keys.
double accent_weight(std::uint8_t const* p)
{
	int const r = p [0];
	int const g = p [1];
	int const b = p [2];
	return (r >= g && g >= b && r > 90) ? std::max(0, r - b - 70) : 0;
}

// Direction of the accent's centre of weight from (cx, cy, relative to the
// shot), within the ring r_min..r_max; nullopt when no accent is there.
std::optional<double> accent_angle(Shot const& s, double cx, double cy, double r_min, double r_max)
{
	double sx = 0;
	double sy = 0;
	double sum = 0;
	for (int y = 0; y < s.h; ++y)
	{
		for (int x = 0; x < s.w; ++x)
		{
			double const dx = x + 0.5 - cx;
			double const dy = cy - (y + 0.5);
			double const r = std::hypot(dx, dy);
			double const w = (r >= r_min && r <= r_max) ? accent_weight(&s.rgb [std::size_t(y * s.w + x) * 3]) : 0;
			sx += w * dx;
			sy += w * dy;
			sum += w;
		}
	}
	if (sum <= 0)
	{
		return std::nullopt;
	}
	return std::atan2(sy, sx);
}

// Height of the accent's centre of weight above the shot's bottom.
std::optional<double> accent_height(Shot const& s)
{
	double sy = 0;
	double sum = 0;
	for (int y = 0; y < s.h; ++y)
	{
		for (int x = 0; x < s.w; ++x)
		{
			double const w = accent_weight(&s.rgb [std::size_t(y * s.w + x) * 3]);
			sy += w * (s.h - y - 0.5);
			sum += w;
		}
	}
	return (sum <= 0) ? std::nullopt : std::optional<double>(sy / sum);
}

// One run of the edition's editor through every row of a table: each row's
// script, the run, then each row's expectations on what its snapshots show.
template <class Row, class Shots>
void check_rows(char const* bundle, std::vector<Row> const& rows, int start_wait_ms,
                Shots (*script_row)(Script&, Row const&), void (*expect_row)(Row const&, Shots const&))
{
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
		ASSERT_EQ(0, run_editor(bundle, s, dir));
	}
	for (std::size_t i = 0; i < rows.size(); ++i)
	{
		expect_row(rows [i], shots [i]);
	}
}

// --- Knobs and wheels ---------------------------------------------------

enum class Measure
{
	ANGLE,   // a knob: its pointer's angle, which falls (clockwise) as the value grows
	HEIGHT   // a vertical wheel: its button's height, which grows with the value
};

struct PotRow
{
	char const* name;
	Point press;
	Area area;
	Measure measure;
	// Knobs: the ring around the area's centre where the pointer shows.
	double r_min;
	double r_max;
	// Positions shown between the ends, both included, and the pointer's
	// travel from one to the next (the skins give 256 pixels for the range;
	// notched knobs step from notch to notch).
	int nbr_pos;
	int step_px;
	// Where the value is printed, if it is.
	Area readout;
	// A pitch wheel goes back to its centre when let go.
	bool springs_back;
};

constexpr int POT_WAIT_MS = 120;
// At the ends the drag has settled (a notched knob's follows more slowly).
constexpr int POT_END_WAIT_MS = 500;
constexpr int POT_MOVE_PX = 8;
constexpr int POT_PUSH_PX = 50;

struct PotShots
{
	std::string before;
	std::vector<std::string> up;
	std::vector<std::string> down;
	std::vector<std::string> up_readout;
	std::vector<std::string> down_readout;
	std::string released;
	std::string wheeled;
};

// Pressed, pulled down to the minimum, up position by position to the
// maximum and back, released; then the wheel turned over it. The drag
// follows the pointer with a lag and its own pace (the toolkit's drag
// engine), so the positions are read for their order, not their values.
PotShots script_pot(Script& s, PotRow const& row)
{
	PotShots shots;
	shots.before = s.snap(row.area);
	s.move(row.press).line("down").line("settle 1");
	s.drag_by(400, POT_PUSH_PX).wait(POT_END_WAIT_MS);
	auto take = [&] (std::vector<std::string>& pics, std::vector<std::string>& texts) {
		pics.push_back(s.snap(row.area));
		if (!row.readout.empty())
		{
			texts.push_back(s.snap(row.readout));
		}
	};
	take(shots.up, shots.up_readout);
	for (int k = 1; k < row.nbr_pos; ++k)
	{
		s.drag_by(-row.step_px, POT_MOVE_PX).wait(POT_WAIT_MS);
		take(shots.up, shots.up_readout);
	}
	for (int k = row.nbr_pos - 2; k > 0; --k)
	{
		s.drag_by(row.step_px, POT_MOVE_PX).wait(POT_WAIT_MS);
		take(shots.down, shots.down_readout);
	}
	// The drag's pace follows the pointer's: the way down ends where the
	// way up began, at the minimum.
	s.drag_by(400, POT_PUSH_PX).wait(POT_END_WAIT_MS);
	take(shots.down, shots.down_readout);
	s.line("settle 3").line("up").wait(300);
	shots.released = s.snap(row.area);
	s.line("wheel up").line("wheel up").line("wheel down").wait(200);
	shots.wheeled = s.snap(row.area);
	return shots;
}

std::optional<double> measure(PotRow const& row, Shot const& shot)
{
	if (row.measure == Measure::HEIGHT)
	{
		return accent_height(shot);
	}
	return accent_angle(shot, row.area.w / 2.0, row.area.h / 2.0, row.r_min, row.r_max);
}

// The knob's turn from a to b in radians, the short way round.
double turn(double a, double b)
{
	double d = b - a;
	while (d > M_PI) d -= 2 * M_PI;
	while (d < -M_PI) d += 2 * M_PI;
	return d;
}

// Each position shows a picture of its own, and the pointer or button
// moves one way all along: on the way up and, reversed, on the way down.
void expect_pot_follows_its_value(PotRow const& row, PotShots const& shots)
{
	SCOPED_TRACE(row.name);
	std::vector<Shot> up;
	for (std::string const& p : shots.up)
	{
		up.push_back(read_shot(p));
		ASSERT_TRUE(up.back().valid()) << p;
	}
	for (std::size_t a = 0; a < up.size(); ++a)
	{
		for (std::size_t b = a + 1; b < up.size(); ++b)
		{
			EXPECT_TRUE(up [a] != up [b]) << "positions " << a << " and " << b << " look the same";
		}
	}
	auto expect_monotonic = [&row] (std::vector<Shot> const& pics, double sign, char const* way) {
		std::vector<double> m_arr;
		for (std::size_t k = 0; k < pics.size(); ++k)
		{
			std::optional<double> const m = measure(row, pics [k]);
			ASSERT_TRUE(m.has_value()) << way << " position " << k << ": no pointer to be seen";
			m_arr.push_back(*m);
		}
		std::ostringstream all;
		for (double m : m_arr)
		{
			all << " " << m;
		}
		for (std::size_t k = 1; k < m_arr.size(); ++k)
		{
			bool const angle_flag = (row.measure == Measure::ANGLE);
			double const d = angle_flag ? turn(m_arr [k - 1], m_arr [k]) : m_arr [k] - m_arr [k - 1];
			// Up, a knob turns clockwise (its angle falls) and a wheel rises.
			double const expected = angle_flag ? -sign : sign;
			EXPECT_GT(d * expected, angle_flag ? 0.05 : 0.5)
				<< way << " from position " << k - 1 << " to " << k << "; all:" << all.str();
		}
	};
	expect_monotonic(up, 1, "up");
	std::vector<Shot> down { up.back() };
	for (std::string const& p : shots.down)
	{
		down.push_back(read_shot(p));
	}
	expect_monotonic(down, -1, "down");
	EXPECT_TRUE(up.front() == down.back()) << "back at the minimum it looks otherwise than there at first";
	if (!row.readout.empty())
	{
		std::vector<Shot> texts;
		for (std::string const& p : shots.up_readout)
		{
			texts.push_back(read_shot(p));
		}
		for (std::size_t k = 1; k < texts.size(); ++k)
		{
			EXPECT_TRUE(texts [k - 1] != texts [k]) << "the readout stays the same from position " << k - 1 << " to " << k;
		}
		// Back at the minimum the readout reads as it did there.
		EXPECT_TRUE(texts.front() == read_shot(shots.down_readout.back())) << "the readout at the minimum";
	}
	Shot const released = read_shot(shots.released);
	if (row.springs_back)
	{
		EXPECT_TRUE(read_shot(shots.before) == released) << "the wheel does not spring back to its centre";
	}
	// The toolkit's pots take no wheel.
	EXPECT_TRUE(released == read_shot(shots.wheeled)) << "the mouse wheel moved it";
}

void check_pots(char const* bundle, std::vector<PotRow> const& rows)
{
	check_rows(bundle, rows, 300, &script_pot, &expect_pot_follows_its_value);
}

// A knob's area is centred on its centre.
Area around(Point c, int half)
{
	return Area { c.x - half, c.y - half, 2 * half, 2 * half };
}

// --- Spins --------------------------------------------------------------

struct SpinRow
{
	char const* name;
	Point up;
	Point grip;
	Point down;
	// The upper and the lower arrow as drawn.
	Area upper;
	Area lower;
	Area readout;
	// +1: the spin starts at its minimum or in the middle, and is first
	// stepped up; -1: at its maximum, first stepped down.
	int first_way;
};

constexpr int SPIN_NBR_STEPS = 3;
constexpr int SPIN_GRIP_PX = 20;

struct SpinShots
{
	std::string upper_rest;
	std::string lower_rest;
	std::string upper_held_up;
	std::string lower_held_up;
	std::string upper_held_down;
	std::string lower_held_down;
	std::vector<std::string> there;
	std::vector<std::string> back;
	std::string before_grip;
	std::string gripped_away;
	std::string gripped_back;
	std::string quick_away;
};

SpinShots script_spin(Script& s, SpinRow const& row)
{
	SpinShots shots;
	Point const first = (row.first_way > 0) ? row.up : row.down;
	Point const second = (row.first_way > 0) ? row.down : row.up;
	// Clicks a few pixels apart: a third click of a series is no click.
	auto apart = [] (Point p, int k) { return Point { p.x + ((k % 2 == 0) ? -3 : 2), p.y }; };
	shots.there.push_back(s.snap(row.readout));
	for (int k = 0; k < SPIN_NBR_STEPS; ++k)
	{
		s.click(apart(first, k)).wait(50);
		shots.there.push_back(s.snap(row.readout));
	}
	for (int k = 0; k < SPIN_NBR_STEPS; ++k)
	{
		s.click(apart(second, k)).wait(50);
		shots.back.push_back(s.snap(row.readout));
	}
	// The pressed face, with each arrow held (each press steps once more,
	// first away from the end the spin may sit at).
	shots.upper_rest = s.snap(row.upper);
	shots.lower_rest = s.snap(row.lower);
	s.move(first).line("down");
	shots.upper_held_up = s.snap(row.upper);
	shots.lower_held_up = s.snap(row.lower);
	s.line("up").move(second).line("down");
	shots.upper_held_down = s.snap(row.upper);
	shots.lower_held_down = s.snap(row.lower);
	s.line("up").wait(50);
	if (row.first_way < 0)
	{
		std::swap(shots.upper_held_up, shots.upper_held_down);
		std::swap(shots.lower_held_up, shots.lower_held_down);
	}
	// The grip, dragged away from the end and back the same way.
	shots.before_grip = s.snap(row.readout);
	s.move(row.grip).line("down");
	s.move_by(0, -row.first_way * SPIN_GRIP_PX).wait(50);
	shots.gripped_away = s.snap(row.readout);
	s.move_by(0, row.first_way * SPIN_GRIP_PX).wait(50);
	shots.gripped_back = s.snap(row.readout);
	s.line("up").wait(50);
	// The same drag by a hand quicker than the idle calls: its moves reach
	// the editor before it has put the pointer back.
	s.move(row.grip).line("down").line("settle 0");
	for (int k = 0; k < SPIN_GRIP_PX / 4; ++k)
	{
		s.move_by(0, -row.first_way * 4);
	}
	s.line("settle 3").wait(50);
	shots.quick_away = s.snap(row.readout);
	s.move_by(0, row.first_way * SPIN_GRIP_PX).wait(50).line("up").wait(50);
	return shots;
}

void expect_spin_steps_both_ways(SpinRow const& row, SpinShots const& shots)
{
	SCOPED_TRACE(row.name);
	std::vector<Shot> there;
	for (std::string const& p : shots.there)
	{
		there.push_back(read_shot(p));
		ASSERT_TRUE(there.back().valid()) << p;
	}
	for (std::size_t k = 1; k < there.size(); ++k)
	{
		EXPECT_TRUE(there [k - 1] != there [k]) << "step " << k << " shows no new value";
	}
	// Each step back shows again the value of the step before.
	for (int k = 0; k < SPIN_NBR_STEPS; ++k)
	{
		EXPECT_TRUE(there [std::size_t(SPIN_NBR_STEPS - 1 - k)] == read_shot(shots.back [std::size_t(k)]))
			<< "step back " << k + 1;
	}
	Shot const upper_rest = read_shot(shots.upper_rest);
	Shot const lower_rest = read_shot(shots.lower_rest);
	EXPECT_TRUE(upper_rest != read_shot(shots.upper_held_up)) << "the upper arrow, held, looks as at rest";
	EXPECT_TRUE(lower_rest == read_shot(shots.lower_held_up)) << "the lower arrow lights while the upper is held";
	EXPECT_TRUE(lower_rest != read_shot(shots.lower_held_down)) << "the lower arrow, held, looks as at rest";
	EXPECT_TRUE(upper_rest == read_shot(shots.upper_held_down)) << "the upper arrow lights while the lower is held";
	Shot const before_grip = read_shot(shots.before_grip);
	EXPECT_TRUE(before_grip != read_shot(shots.gripped_away)) << "the grip dragged away from the end changes nothing";
	EXPECT_TRUE(before_grip == read_shot(shots.gripped_back)) << "the grip dragged back does not come back";
	EXPECT_TRUE(read_shot(shots.gripped_away) == read_shot(shots.quick_away)) << "a quick drag goes farther than a slow one";
}

void check_spins(char const* bundle, std::vector<SpinRow> const& rows)
{
	// The channel boxes show the channel from the first slow tick on.
	check_rows(bundle, rows, 700, &script_spin, &expect_spin_steps_both_ways);
}

// --- Switches and toggles -----------------------------------------------

struct SwitchRow
{
	char const* name;
	// One point per position in order; a toggle's one point flips it.
	std::vector<Point> positions;
	Area area;
	// Toggles animate between their faces.
	int wait_ms;
};

struct SwitchShots
{
	std::vector<std::string> shown;
	std::string again;
};

// From the first position (a toggle's off) through the others, and back.
SwitchShots script_switch(Script& s, SwitchRow const& row)
{
	SwitchShots shots;
	shots.shown.push_back(s.snap(row.area));
	for (std::size_t k = (row.positions.size() == 1) ? 0 : 1; k < row.positions.size(); ++k)
	{
		s.click(row.positions [k]).wait(row.wait_ms);
		shots.shown.push_back(s.snap(row.area));
	}
	s.click(row.positions.front()).wait(row.wait_ms);
	shots.again = s.snap(row.area);
	return shots;
}

void expect_switch_shows_each_position(SwitchRow const& row, SwitchShots const& shots)
{
	SCOPED_TRACE(row.name);
	std::vector<Shot> shown;
	for (std::string const& p : shots.shown)
	{
		shown.push_back(read_shot(p));
		ASSERT_TRUE(shown.back().valid()) << p;
	}
	for (std::size_t a = 0; a < shown.size(); ++a)
	{
		for (std::size_t b = a + 1; b < shown.size(); ++b)
		{
			EXPECT_TRUE(shown [a] != shown [b]) << "positions " << a << " and " << b << " look the same";
		}
	}
	EXPECT_TRUE(shown.front() == read_shot(shots.again)) << "back at the first position";
}

void check_switches(char const* bundle, std::vector<SwitchRow> const& rows)
{
	check_rows(bundle, rows, 300, &script_switch, &expect_switch_shows_each_position);
}

// --- Push buttons -------------------------------------------------------

// A push button shows its pressed frames for its transition after a press
// and comes back to rest (the release does nothing). The rows are the
// buttons whose transition lasts a fifth of a second or more. The pressed
// snapshot is read right after the idle call that takes the press: slow
// frames on a loaded machine would otherwise let the transition end first.
struct ButtonRow
{
	char const* name;
	Point press;
	Area area;
};

struct ButtonShots
{
	std::string rest;
	std::string pressed;
	std::string after;
};

ButtonShots script_button(Script& s, ButtonRow const& row)
{
	ButtonShots shots;
	shots.rest = s.snap(row.area);
	s.move(row.press).line("settle 0").line("down");
	shots.pressed = s.snap(row.area);
	s.line("up").line("settle 3").wait(600);
	shots.after = s.snap(row.area);
	return shots;
}

void expect_button_shows_the_press(ButtonRow const& row, ButtonShots const& shots)
{
	SCOPED_TRACE(row.name);
	Shot const rest = read_shot(shots.rest);
	ASSERT_TRUE(rest.valid());
	EXPECT_TRUE(rest != read_shot(shots.pressed)) << "pressed, it looks as at rest";
	EXPECT_TRUE(rest == read_shot(shots.after)) << "it does not come back to rest";
}

void check_buttons(char const* bundle, std::vector<ButtonRow> const& rows)
{
	check_rows(bundle, rows, 500, &script_button, &expect_button_shows_the_press);
}

// --- Preset keys --------------------------------------------------------

struct PresetKeys
{
	// The keys of slots 4, 7 and 10, then of slot 0, the current one at open.
	Point slot_4;
	Point slot_7;
	Point slot_10;
	Point slot_0;
	// The zone's key lights, and the box that names the current program.
	Area lights;
	Area name;
};

// The key of the program loaded lights (as the current program's key lights
// at open) and the name box names it; back on the first key, both look as
// they did at open.
void check_preset_keys(char const* bundle, PresetKeys const& keys)
{
	plx_test::XvfbServer server;
	ASSERT_TRUE(server.start("1024x768x24")) << "Xvfb (scripts/setup.sh installs it)";
	plx_test::TempDir dir;
	Script s(dir);
	s.wait(500);
	std::vector<std::string> lights { s.snap(keys.lights) };
	std::vector<std::string> names { s.snap(keys.name) };
	for (Point p : { keys.slot_4, keys.slot_7, keys.slot_10, keys.slot_0 })
	{
		s.click(p).wait(300);
		lights.push_back(s.snap(keys.lights));
		names.push_back(s.snap(keys.name));
	}
	{
		plx_test::DisplayOverride const display(server.get_name());
		ASSERT_EQ(0, run_editor(bundle, s, dir));
	}
	std::vector<Shot> lit;
	std::vector<Shot> named;
	for (std::size_t k = 0; k < lights.size(); ++k)
	{
		lit.push_back(read_shot(lights [k]));
		named.push_back(read_shot(names [k]));
		ASSERT_TRUE(lit.back().valid() && named.back().valid());
	}
	for (std::size_t a = 0; a < 4; ++a)
	{
		for (std::size_t b = a + 1; b < 4; ++b)
		{
			EXPECT_TRUE(lit [a] != lit [b]) << "the lights after key " << a << " and key " << b << " are the same";
			EXPECT_TRUE(named [a] != named [b]) << "the names after key " << a << " and key " << b << " are the same";
		}
	}
	EXPECT_TRUE(lit [0] == lit [4]) << "the first key does not light again";
	EXPECT_TRUE(named [0] == named [4]) << "the first program's name does not come back";
}

// --- The two editors' controls, in window coordinates -------------------

// Plexivo, 965 x 565.
std::vector<PotRow> const e1_pots {
	{ "POLY", { 39, 116 }, around({ 39, 116 }, 12), Measure::ANGLE, 2, 10, 9, 32, { 32, 88, 16, 12 }, false },
	{ "VOLUME", { 55, 400 }, around({ 55, 400 }, 12), Measure::ANGLE, 2, 10, 9, 32, {}, false },
	// Seven modes; the zone names the mode.
	{ "MODE", { 876, 84 }, around({ 876, 84 }, 36), Measure::ANGLE, 3, 33, 7, 43, { 152, 0, 100, 52 }, false },
	// Eleven octaves; the zone on the keyboard shows the offset (the two
	// lowest put it left of the keys alike).
	{ "OFFSET", { 881, 34 }, around({ 881, 34 }, 12), Measure::ANGLE, 2, 10, 11, 26, {}, false },
	{ "TIME", { 930, 95 }, around({ 930, 95 }, 12), Measure::ANGLE, 2, 10, 9, 32, { 900, 125, 34, 17 }, false },
	{ "PITCH", { 81, 88 }, { 72, 46, 21, 86 }, Measure::HEIGHT, 0, 0, 9, 32, {}, true },
	{ "MOD", { 104, 125 }, { 95, 46, 21, 86 }, Measure::HEIGHT, 0, 0, 9, 32, {}, false },
};

// Plexivo Compact, 602 x 402.
std::vector<PotRow> const e2_pots {
	{ "VOLUME", { 436, 26 }, around({ 436, 26 }, 15), Measure::ANGLE, 3, 13, 9, 32, {}, false },
	{ "MODE", { 536, 281 }, around({ 536, 281 }, 34), Measure::ANGLE, 3, 30, 7, 43, { 472, 333, 122, 12 }, false },
	{ "OFFSET", { 499, 368 }, around({ 499, 368 }, 14), Measure::ANGLE, 2, 12, 11, 26, { 484, 385, 30, 12 }, false },
	{ "TIME", { 564, 368 }, around({ 564, 368 }, 14), Measure::ANGLE, 2, 12, 9, 32, { 528, 385, 41, 12 }, false },
	{ "PITCH", { 32, 349 }, { 25, 318, 15, 79 }, Measure::HEIGHT, 0, 0, 9, 32, {}, true },
	{ "MOD", { 14, 375 }, { 7, 318, 15, 79 }, Measure::HEIGHT, 0, 0, 9, 32, {}, false },
};

std::vector<SpinRow> const e1_spins {
	{ "CHANNEL", { 198, 131 }, { 199, 137 }, { 198, 143 }, { 194, 129, 9, 5 }, { 194, 141, 9, 5 }, { 162, 133, 32, 12 }, 1 },
	// Left of the setup button, which lies over the spin's right edge.
	{ "TEMPO", { 86, 475 }, { 86, 481 }, { 86, 487 }, { 83, 473, 9, 5 }, { 83, 485, 9, 5 }, { 42, 469, 35, 15 }, 1 },
};

std::vector<SpinRow> const e2_spins {
	{ "CHANNEL", { 522, 80 }, { 522, 85 }, { 522, 90 }, { 515, 78, 16, 5 }, { 515, 88, 16, 5 }, { 478, 83, 35, 10 }, 1 },
	// The compact editor's only polyphony control; it starts at 32 voices.
	{ "POLY", { 522, 108 }, { 522, 113 }, { 522, 118 }, { 515, 106, 16, 5 }, { 515, 116, 16, 5 }, { 478, 111, 35, 10 }, -1 },
	{ "TEMPO", { 397, 20 }, { 397, 25 }, { 397, 30 }, { 390, 18, 16, 5 }, { 390, 28, 16, 5 }, { 322, 22, 50, 10 }, 1 },
};

std::vector<SwitchRow> const e1_switches {
	{ "BEND", { { 64, 17 }, { 81, 17 }, { 99, 17 } }, { 55, 3, 54, 28 }, 100 },
	{ "HOLD", { { 135, 21 } }, { 117, 12, 36, 18 }, 300 },
	{ "STORE", { { 174, 22 } }, { 165, 13, 18, 18 }, 300 },
};

std::vector<SwitchRow> const e2_switches {
	{ "BEND", { { 50, 360 }, { 50, 376 }, { 50, 392 } }, { 43, 353, 15, 47 }, 100 },
	{ "HOLD", { { 50, 330 } }, { 43, 316, 15, 31 }, 700 },
	{ "STORE", { { 560, 178 } }, { 531, 168, 60, 20 }, 300 },
};

// A preset key stays lit after its press: EditorFeedbackTest has it.
std::vector<ButtonRow> const e2_buttons {
	{ "PANIC", { 565, 108 }, { 548, 88, 35, 40 } },
};

// The first editor's keys lie over the zone's octave (its first at open),
// whose keys light; the second's are in the preset pane, the lights on the
// keyboard's zone.
PresetKeys const e1_keys { { 184, 41 }, { 206, 41 }, { 223, 33 }, { 162, 41 }, { 156, 53, 77, 59 }, { 721, 132, 119, 10 } };
PresetKeys const e2_keys { { 517, 221 }, { 549, 221 }, { 573, 207 }, { 485, 221 }, { 80, 312, 85, 90 }, { 478, 152, 112, 10 } };

TEST(EditorControls, the_first_editors_knobs_and_wheels_follow_a_drag_both_ways_and_show_their_value)
{
	check_pots(PLX_BUNDLE, e1_pots);
}

TEST(EditorControls, the_second_editors_knobs_and_wheels_follow_a_drag_both_ways_and_show_their_value)
{
	check_pots(PLX_BUNDLE2, e2_pots);
}

TEST(EditorControls, every_spin_steps_both_ways_by_its_arrows_and_its_grip_and_lights_the_arrow_held)
{
	check_spins(PLX_BUNDLE, e1_spins);
	check_spins(PLX_BUNDLE2, e2_spins);
}

TEST(EditorControls, every_switch_and_toggle_shows_each_of_its_positions)
{
	check_switches(PLX_BUNDLE, e1_switches);
	check_switches(PLX_BUNDLE2, e2_switches);
}

TEST(EditorControls, a_push_button_shows_its_press_and_comes_back_to_rest)
{
	check_buttons(PLX_BUNDLE2, e2_buttons);
}

TEST(EditorControls, a_preset_key_lights_its_key_and_names_its_program)
{
	check_preset_keys(PLX_BUNDLE, e1_keys);
	check_preset_keys(PLX_BUNDLE2, e2_keys);
}

}  // namespace
