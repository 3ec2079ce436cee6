// The second-edition editor as the build draws it, checked control by
// control with the bundle's own pictures: each drawn alone over an empty
// window to see which pixels it covers.
#include "support/Edition2RootFixture.h"
#include "synth/edition2/GuiEffect.h"
#include "synth/edition2/GuiKeyboard.h"
#include "synth/edition2/JxvGuiLayout.h"
#include "app/synth/support/LayoutCount.h"
#include "app/synth/support/LayoutProbe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using plx_test::Edition2RootFixture;
using plx_test::CaptionBox;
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
	title("PLEXIVO COMPACT", 8, 6), title("MASTER", 475, 66), title("PRESETS", 475, 139), title("VARNIX", 474, 239)
};

// Where the skin prints the captions beside the controls, with room for
// their letters: the tempo, the volume, the browser's four part filters,
// the MIDI channel, polyphony, the preset menu, the Varnix offset and time.
// The buttons carry their names on their faces.
// w: the width of its letters, for captions that stand close together.
CaptionBox caption(char const* text, int x, int y, int w = 0)
{
	w = (w > 0) ? w : 6 * int(std::string(text).size()) + 1;
	return CaptionBox { text, pengui::Rect(x - 1, y, x + w + 1, y + 9) };
}

std::vector<CaptionBox> const captions {
	caption("TEMPO", 334, 9), caption("VOLUME", 422, 52), caption("SYNTH", 353, 114),
	caption("SAMPLES", 353, 131), caption("AUTHOR", 353, 148), caption("MIDI MAP", 353, 165),
	caption("CH", 534, 82), caption("POLY", 478, 97), caption("MENU", 497, 165),
	caption("OFFSET", 486, 346), caption("TIME", 554, 346)
};

// Captions that the controls carry in their own pictures, where the
// background has no room beside them: the hold button's name under its
// lamp, the bend-range switch's semitones, one in each position's place
// (the first on the face that shows at open). Each box holds the letters
// and lies on the face, its ring of ground inside the face's bevel or on it.
std::vector<CaptionBox> const face_captions {
	{ "HOLD", pengui::Rect(45, 324, 54, 345) },
	{ "2", pengui::Rect(45, 355, 54, 366) },
	{ "12", pengui::Rect(45, 371, 54, 382) },
	{ "24", pengui::Rect(45, 387, 55, 398) }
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

// With a host that gives the tempo (the tempo spin hidden) and with one
// that does not (the spin shown).
void in_editor(std::function<std::string (Edition2RootFixture&)> const& check, bool host_tempo)
{
	plx_test::expect_in_own_process([&check, host_tempo] {
		Edition2RootFixture f;
		f.dsp_f.host._can_tempo = host_tempo ? 1.0 : 0.0;
		if (f.gui->open(nullptr) != 0)
		{
			return std::string("open failed");
		}
		std::string const err = check(f);
		f.gui->close();
		return err;
	});
}

void in_editor(std::function<std::string (Edition2RootFixture&)> const& check)
{
	for (bool const host_tempo : { true, false })
	{
		SCOPED_TRACE(host_tempo ? "host gives the tempo" : "host without tempo");
		in_editor(check, host_tempo);
	}
}

// The window as drawn, in every Varnix mode and with the zone at both
// ends of the keys: no control draws over a title or a caption or closer
// than 2 pixels to its letters, none outside its window, group or hit box,
// none across the edge of a panel of the background.
TEST(Edition2EditorLayout, no_control_covers_a_label_leaves_its_place_or_straddles_a_panel)
{
	in_editor([] (Edition2RootFixture& f) {
		using L = edition2::JxvGuiLayout;
		std::map<std::string, pengui::Coord2D> const pic_pos {
			{ "bkg_56", pengui::Coord2D(0, 0) },
			{ "bkg_57", pengui::Coord2D(0, L::BS_H_TOP) },
			{ "bkg_58", pengui::Coord2D(0, L::BS_H_TOP + L::BS_H_CENTRE) },
			{ "bkg_59", pengui::Coord2D(L::BS_W_LEFT, L::BS_H_TOP) } };
		plx_test::SkinLabels const labels = plx_test::skin_labels(skin_gen::edition_2(), pic_pos);
		std::vector<pengui::AlphaRGB> const bkg = plx_test::draw_background(f.win);
		edition2::GuiKeyboard& kbd = f.gui->use_gui_effect().use_gui_keyboard();
		plx_test::LayoutCount sum;
		struct State { int mode; int offset; };
		State const state_arr [] = { { 0, 4 }, { 1, 4 }, { 2, 4 }, { 3, 4 }, { 4, 4 }, { 5, 4 }, { 6, 4 }, { 0, 2 }, { 0, 7 } };
		for (State const& st : state_arr)
		{
			kbd.set_varnix_mode(st.mode);
			kbd.set_varnix_offset(st.offset);
			plx_test::LayoutCount const c = plx_test::count_layout(plx_test::probe_controls(f.win), bkg, window_size, labels, 2);
			sum.add(c, "mode " + std::to_string(st.mode) + ", offset " + std::to_string(st.offset));
		}
		std::printf("covered %d, outside %d, straddling %d, orphaned %d\n", sum.covered, sum.outside, sum.straddling,
		            sum.orphaned);
		return sum.report;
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

TEST(Edition2EditorLayout, every_caption_reads_at_4_5_to_1_and_no_control_covers_it)
{
	in_editor([] (Edition2RootFixture& f) {
		return plx_test::check_captions(plx_test::probe_controls(f.win), plx_test::draw_background(f.win),
		                                window_size, captions, 4.5);
	});
}

// Nor does a control's rectangle, in any of its looks, reach a caption's
// letters: a knob's ring, a lit switch or a hit box would lie over them.
TEST(Edition2EditorLayout, no_controls_rectangle_meets_the_letters_of_a_caption)
{
	in_editor([] (Edition2RootFixture& f) {
		std::vector<pengui::AlphaRGB> const bkg = plx_test::draw_background(f.win);
		return plx_test::check_caption_rects(plx_test::probe_controls_in_every_look(f.win), bkg, window_size, captions);
	});
}

// Against the window as it shows, the control that carries a caption
// drawn with it; no other control may draw over the letters.
TEST(Edition2EditorLayout, every_caption_on_a_control_reads_at_4_5_to_1_and_no_other_control_covers_it)
{
	in_editor([] (Edition2RootFixture& f) {
		std::vector<plx_test::DrawnCtrl> const arr = plx_test::probe_controls(f.win);
		std::vector<pengui::AlphaRGB> const shown = plx_test::draw_window(arr, plx_test::draw_background(f.win), window_size);
		std::string err;
		for (CaptionBox const& cap : face_captions)
		{
			std::vector<plx_test::DrawnCtrl> others;
			for (plx_test::DrawnCtrl const& d : arr)
			{
				if (! plx_test::meets(d.drawn, cap.box))
				{
					others.push_back(d);
				}
				else if (! plx_test::contains(d.drawn, pengui::Coord2D(cap.box.left, cap.box.top)))
				{
					// Reaches into the box without carrying the caption.
					others.push_back(d);
				}
			}
			err += plx_test::check_captions(others, shown, window_size, { cap }, 4.5);
		}
		return err;
	});
}

// Before any preset key is pressed, the name box names what plays.
TEST(Edition2EditorLayout, the_preset_name_box_shows_the_program_playing_at_open)
{
	in_editor([] (Edition2RootFixture& f) {
		return plx_test::name_box_after_reopen(f, pengui::Coord2D(478, 152));
	});
}

}  // namespace
