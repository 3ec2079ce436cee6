// The first-edition editor as the build draws it, checked control by
// control with the bundle's own pictures: each drawn alone over an empty
// window to see which pixels it covers.
#include "app/synth/support/GuiRootFixture.h"
#include "app/synth/support/LayoutProbe.h"
#include "app/synth/support/OwnProcess.h"

#include "synth/editor/GuiConstants.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{

using plx_test::IntendedStack;
using plx_test::LongestText;
using plx_test::TitleBox;

pengui::Coord2D const window_size(GuiConstants::W_TOTAL, GuiConstants::H_TOTAL);

// The layout lays these over others on purpose: the preset keys, ALL and
// its LED on the Varnix zone picture; the black preset keys over the
// white ones, as on a keyboard; the clip LED between the meters, on the
// edges of both.
std::vector<IntendedStack> const stacks {
	{ "preset keys on the zone", pengui::Rect(154, 11, 155, 12), pengui::Rect(155, 12, 252, 55) },
	{ "black preset keys over the white", pengui::Rect(159, 38, 226, 39), pengui::Rect(164, 30, 220, 31) },
	{ "clip LED on the first meter", pengui::Rect(51, 275, 52, 276), pengui::Rect(56, 282, 57, 283) },
	{ "clip LED on the second meter", pengui::Rect(61, 343, 62, 344), pengui::Rect(56, 282, 57, 283) }
};

// Where the skin prints the titles (its background tables, placed as the
// layout places the backgrounds), with room for their letters.
TitleBox title(char const* text, int x, int y)
{
	return TitleBox { text, pengui::Rect(x, y, x + 8 * int(std::string(text).size()), y + 11) };
}

std::vector<TitleBox> const titles {
	title("PLEXIVO", 6, 34), title("KEYBOARD", 262, 36), title("PRESET", 719, 117),
	title("MASTER", 10, 184), title("TEMPO", 10, 430),
	title("PRESET BROWSER", 177, 150), title("NOTES", 563, 150)
};

// The longest texts: polyphony, tempo, MIDI channel, program name, tempo
// sync, browser name, the author.
std::vector<LongestText> const longest {
	{ pengui::Coord2D(32, 88), "32" },
	{ pengui::Coord2D(42, 469), "240.00" },
	{ pengui::Coord2D(162, 133), "Omni" },
	{ pengui::Coord2D(721, 132), "Parlour Organ" },
	{ pengui::Coord2D(900, 125), "16" },
	{ pengui::Coord2D(937, 125), "beat" }
};

// Opens the editor with the bundle's skin and runs check on what it shows.
void in_editor(std::function<std::string (plx_test::GuiRootFixture&)> const& check)
{
	plx_test::expect_in_own_process([&check] {
		plx_test::GuiRootFixture f { false, false, window_size };
		std::string const apic = f.dsp_f.bundle.path() + "/Contents/Resources/apic2";
		if (std::system(("rm -rf '" + apic + "' && ln -s '" + std::string(PLX_SYNTH_SKIN_DIR) + "' '" + apic + "'").c_str()) != 0)
		{
			return std::string("cannot link the skin");
		}
		f.gui->init();
		f.gui->set_default_state();
		if (f.gui->open(nullptr) != 0)
		{
			return std::string("open failed");
		}
		std::string const err = check(f);
		f.gui->close();
		return err;
	});
}

TEST(EditorLayout, every_control_draws_inside_the_window_and_its_group)
{
	in_editor([] (plx_test::GuiRootFixture& f) {
		return plx_test::check_inside(plx_test::probe_controls(f.win), window_size);
	});
}

TEST(EditorLayout, no_two_controls_overlap_but_the_intended_stacks)
{
	in_editor([] (plx_test::GuiRootFixture& f) {
		return plx_test::check_overlaps(plx_test::probe_controls(f.win), window_size, stacks);
	});
}

TEST(EditorLayout, no_control_covers_a_panel_title)
{
	in_editor([] (plx_test::GuiRootFixture& f) {
		return plx_test::check_titles(plx_test::probe_controls(f.win), plx_test::draw_background(f.win),
		                              window_size, titles);
	});
}

TEST(EditorLayout, every_text_box_reads_at_4_5_to_1_and_its_longest_text_fits)
{
	in_editor([] (plx_test::GuiRootFixture& f) {
		return plx_test::check_text_boxes(plx_test::probe_controls(f.win), plx_test::draw_background(f.win),
		                                  window_size, longest, 4.5);
	});
}

}  // namespace
