// The second-edition editor as the build draws it, checked control by
// control with the bundle's own pictures: each drawn alone over an empty
// window to see which pixels it covers.
#include "support/Edition2RootFixture.h"
#include "app/synth/support/LayoutProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using plx_test::Edition2RootFixture;
using plx_test::IntendedStack;
using plx_test::LongestText;
using plx_test::TitleBox;

pengui::Coord2D const window_size(edition2::JXVarnixGui::WINDOW_W, edition2::JXVarnixGui::WINDOW_H);

// The layout lays these over others on purpose: the level LEDs on the
// keyboard's edges, the clip LED on the meters' glass.
std::vector<IntendedStack> const stacks {
	{ "level LEDs on the keys", pengui::Rect(56, 318, 57, 319), pengui::Rect(84, 316, 167, 394) },
	{ "clip LED on the left meter", pengui::Rect(491, 75, 492, 76), pengui::Rect(531, 40, 532, 41) },
	{ "clip LED on the right meter", pengui::Rect(571, 75, 572, 76), pengui::Rect(531, 40, 532, 41) }
};

// Where the skin prints the titles (its background tables, placed as the
// layout places the backgrounds), with room for their letters.
TitleBox title(char const* text, int x, int y)
{
	return TitleBox { text, pengui::Rect(x, y, x + 8 * int(std::string(text).size()), y + 11) };
}

std::vector<TitleBox> const titles {
	title("PLEXIVO COMPACT", 8, 6), title("MASTER", 475, 68), title("PRESETS", 475, 139), title("VARNIX", 475, 241)
};

// The longest texts: tempo, MIDI channel, polyphony, program name, the
// Varnix readouts.
std::vector<LongestText> const longest {
	{ pengui::Coord2D(322, 22), "240.000" },
	{ pengui::Coord2D(478, 83), "Omni" },
	{ pengui::Coord2D(478, 111), "32" },
	{ pengui::Coord2D(478, 152), "Parlour Organ" },
	{ pengui::Coord2D(528, 385), "16" },
	{ pengui::Coord2D(569, 385), "beat" }
};

void in_editor(std::function<std::string (Edition2RootFixture&)> const& check)
{
	plx_test::expect_in_own_process([&check] {
		Edition2RootFixture f;
		if (f.gui->open(nullptr) != 0)
		{
			return std::string("open failed");
		}
		std::string const err = check(f);
		f.gui->close();
		return err;
	});
}

TEST(Edition2EditorLayout, every_control_draws_inside_the_window_and_its_group)
{
	in_editor([] (Edition2RootFixture& f) {
		return plx_test::check_inside(plx_test::probe_controls(f.win), window_size);
	});
}

TEST(Edition2EditorLayout, no_two_controls_overlap_but_the_intended_stacks)
{
	in_editor([] (Edition2RootFixture& f) {
		return plx_test::check_overlaps(plx_test::probe_controls(f.win), window_size, stacks);
	});
}

TEST(Edition2EditorLayout, no_control_covers_a_panel_title)
{
	in_editor([] (Edition2RootFixture& f) {
		return plx_test::check_titles(plx_test::probe_controls(f.win), plx_test::draw_background(f.win),
		                              window_size, titles);
	});
}

TEST(Edition2EditorLayout, every_text_box_reads_at_4_5_to_1_and_its_longest_text_fits)
{
	in_editor([] (Edition2RootFixture& f) {
		return plx_test::check_text_boxes(plx_test::probe_controls(f.win), plx_test::draw_background(f.win),
		                                  window_size, longest, 4.5);
	});
}

}  // namespace
