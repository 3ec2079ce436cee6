// The first-edition editor as the build draws it, checked control by
// control with the bundle's own pictures: each drawn alone over an empty
// window to see which pixels it covers.
#include "app/synth/support/GuiRootFixture.h"
#include "app/synth/support/LayoutCount.h"
#include "app/synth/support/LayoutProbe.h"
#include "app/synth/support/OwnProcess.h"

#include "app/synth/support/PresetStLdRig.h"
#include "support/TempEnv.h"

#include "synth/browser/BrowserPresetMgr.h"
#include "synth/browser/BrowserTreeListener.h"
#include "synth/editor/GuiConstants.h"
#include "synth/editor/GuiPane.h"
#include "mppi/host/BtpbFileOp.h"
#include "pengui/EventTranslator.h"
#include "pengui/TreeView.h"
#include "pengui/TreeViewNode.h"
#include "synth/panels/GuiEffect.h"
#include "synth/panels/GuiKeyboardFrolix.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{

using plx_test::CaptionBox;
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

// Where the skin prints the captions beside the controls, with room for
// their letters: the bend range, the wheels, polyphony, the MIDI channel,
// the Varnix mode, offset and time, the volume and the browser's four part
// filters. The buttons carry their names on their faces.
// w: the width of its letters, for captions that stand close together.
CaptionBox caption(char const* text, int x, int y, int w = 0)
{
	w = (w > 0) ? w : 6 * int(std::string(text).size()) + 1;
	return CaptionBox { text, pengui::Rect(x - 1, y, x + w + 1, y + 9) };
}

std::vector<CaptionBox> const captions {
	caption("BEND", 30, 13), caption("PITCH", 71, 134, 23), caption("MOD", 97, 134, 19), caption("POLY", 28, 134),
	caption("CHANNEL", 159, 119), caption("MODE", 866, 127), caption("OFFSET", 899, 31), caption("TIME", 922, 70),
	caption("VOLUME", 71, 397), caption("SYNTH", 604, 400), caption("SAMPLES", 604, 411),
	caption("AUTHOR", 604, 422), caption("MIDI MAP", 604, 433)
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

void in_editor(std::function<std::string (plx_test::GuiRootFixture&)> const& check, bool host_tempo);

// Opens the editor with the bundle's skin and runs check on what it shows,
// with a host that gives the tempo (the tempo spin hidden) and with one that
// does not (the spin shown).
void in_editor(std::function<std::string (plx_test::GuiRootFixture&)> const& check)
{
	for (bool const host_tempo : { true, false })
	{
		SCOPED_TRACE(host_tempo ? "host gives the tempo" : "host without tempo");
		in_editor(check, host_tempo);
	}
}

void in_editor(std::function<std::string (plx_test::GuiRootFixture&)> const& check, bool host_tempo)
{
	plx_test::expect_in_own_process([&check, host_tempo] {
		plx_test::GuiRootFixture f { false, false, window_size };
		f.dsp_f.host._can_tempo = host_tempo ? 1.0 : 0.0;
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

TEST(EditorLayout, every_caption_reads_at_4_5_to_1_and_no_control_covers_it)
{
	in_editor([] (plx_test::GuiRootFixture& f) {
		return plx_test::check_captions(plx_test::probe_controls(f.win), plx_test::draw_background(f.win),
		                                window_size, captions, 4.5);
	});
}

// Nor does a control's rectangle, in any of its looks, reach a caption's
// letters: a knob's ring, a lit switch or a hit box would lie over them.
TEST(EditorLayout, no_controls_rectangle_meets_the_letters_of_a_caption)
{
	in_editor([] (plx_test::GuiRootFixture& f) {
		std::vector<pengui::AlphaRGB> const bkg = plx_test::draw_background(f.win);
		return plx_test::check_caption_rects(plx_test::probe_controls_in_every_look(f.win), bkg, window_size, captions);
	});
}

// The window as drawn, in every Varnix mode (each shows its own zone
// picture and hides or shows the preset keys) and with the zone at both
// ends of the keys: no control draws over a title or a caption or closer
// than 2 pixels to its letters, none outside its window, group or hit box,
// none across the edge of a panel of the background.
TEST(EditorLayout, no_control_covers_a_label_leaves_its_place_or_straddles_a_panel)
{
	in_editor([] (plx_test::GuiRootFixture& f) {
		std::map<std::string, pengui::Coord2D> const pic_pos {
			{ "bkg_60", pengui::Coord2D(0, 0) },
			{ "bkg_61", pengui::Coord2D(0, GuiConstants::BS_H_TOP) },
			{ "bkg_62", pengui::Coord2D(GuiConstants::BS_W_BTM_LEFT, GuiConstants::BS_H_TOP) } };
		plx_test::SkinLabels const labels = plx_test::skin_labels(skin_gen::edition_1(), pic_pos);
		std::vector<pengui::AlphaRGB> const bkg = plx_test::draw_background(f.win);
		GuiKeyboardFrolix& kbd = f.gui->use_gui_effect().use_gui_keyboard();
		plx_test::LayoutCount sum;
		struct State { int mode; int offset; };
		State const state_arr [] = { { 0, 4 }, { 1, 4 }, { 2, 4 }, { 3, 4 }, { 4, 4 }, { 5, 4 }, { 6, 4 }, { 0, 0 }, { 0, 11 } };
		for (State const& st : state_arr)
		{
			kbd.set_varnix_mode(st.mode);
			kbd.set_varnix_offset(st.offset);
			// The zone names its mode right of ALL and captions the store
			// button above it (picture places less the layer's hot point).
			pengui::ControlInterface const* const zone = &kbd.use_zone_layer();
			std::vector<plx_test::CtrlCaption> const zone_captions {
				{ "of the Varnix mode", zone, pengui::Rect(54, -10, 98, 18) },
				{ "STORE", zone, pengui::Rect(9, -8, 39, 1), &kbd.use_store_button() } };
			// Past the last octave the zone lies beyond the keys, over the
			// Varnix knobs and their captions, where the layout places it.
			std::vector<std::string> const allowed = (st.offset > 9)
				? std::vector<std::string> { "caption OFFSET covered by" } : std::vector<std::string> {};
			plx_test::LayoutCount const c = plx_test::count_layout(plx_test::probe_controls(f.win), bkg, window_size, labels,
			                                                       2, allowed, zone_captions);
			sum.add(c, "mode " + std::to_string(st.mode) + ", offset " + std::to_string(st.offset));
		}
		std::printf("covered %d, outside %d, straddling %d, orphaned %d\n", sum.covered, sum.outside, sum.straddling,
		            sum.orphaned);
		return sum.report;
	});
}

// The browser's fold markers read at 4.5:1 or more against the list, on a
// selected line too, and a press on one folds or unfolds its bank.
TEST(EditorLayout, the_browsers_fold_markers_read_on_the_list_and_on_the_selection_and_take_the_press)
{
	in_editor([] (plx_test::GuiRootFixture& f) {
		plx_test::TempDir dir;
		for (char const* name : { "A.jxv", "B.jxv" })
		{
			if (mppi::BtpbFileOp::save_bank(dir.file(name).c_str(), plx_test::make_part_bank(0, "P ")) != 0)
			{
				return std::string("cannot write a bank");
			}
		}
		BrowserTreeListener& tree_l = f.gui->use_browser_preset_mgr().use_tree_listener();
		tree_l.set_root_and_rescan(dir.path());
		pengui::TreeView& tree = f.gui->use_gui_effect().use_gui_pane().use_pane_browser().use_tree_view();
		auto const& bank_arr = tree_l.use_bank_file_tree().use_disp_root()->use_child_list();
		if (bank_arr.size() != 2)
		{
			return std::string("the banks are not listed");
		}
		// Line 1: bank A folded and selected; line 2: bank B unfolded.
		bank_arr [0]->select(true);
		bank_arr [1]->expand(true);
		tree.refresh_display(true);
		std::vector<pengui::AlphaRGB> const shown =
			plx_test::draw_window(plx_test::probe_controls(f.win), plx_test::draw_background(f.win), window_size);
		pengui::TreeViewIntCtrl& lines = tree.use_int_ctrl();
		int const line_h = lines.get_line_spacing();
		pengui::Coord2D const o = lines.get_coord();
		std::string err;
		for (int line : { 1, 2 })
		{
			int const top = o.y + line * line_h;
			long const ground = plx_test::to_rgb(shown [std::size_t((top + line_h / 2) * window_size.x + o.x + 300)]);
			double best = 1;
			for (int y = top; y < top + line_h; ++y)
			{
				for (int x = o.x; x < o.x + lines.get_indent_width(); ++x)
				{
					best = std::max(best, plx_test::contrast(plx_test::to_rgb(shown [std::size_t(y * window_size.x + x)]), ground));
				}
			}
			if (best < 4.5)
			{
				err += "the marker of line " + std::to_string(line) + " reads at " + std::to_string(best) + ":1\n";
			}
		}
		using Ev = pengui::EventTranslator;
		for (Ev::Type type : { Ev::Type_MOTION, Ev::Type_PRESS, Ev::Type_RELEASE })
		{
			Ev::PointerEvent ev;
			ev._type = type;
			ev._button = (type == Ev::Type_MOTION) ? 0 : 1;
			ev._pos = o + pengui::Coord2D(lines.get_indent_width() / 2, line_h + line_h / 2);
			f.win.post_event(ev);
		}
		f.win.idle();
		if (! tree_l.use_bank_file_tree().use_disp_root()->use_child_list() [0]->is_expanded())
		{
			err += "a press on the marker leaves its bank folded\n";
		}
		return err;
	});
}

// Before any preset key is pressed, the name box names what plays.
TEST(EditorLayout, the_preset_name_box_shows_the_program_playing_at_open)
{
	in_editor([] (plx_test::GuiRootFixture& f) {
		return plx_test::name_box_after_reopen(f, pengui::Coord2D(721, 132));
	});
}

}  // namespace
