#include "SkinEdition.h"

#include "synth/skin/JxvGuiRsc.h"

#include <iterator>

namespace skin_gen
{

namespace
{

using S = Style;

// Knob and needle angles follow the skins that show the pictures. The link
// faders ("fd_38") lie one above the other and travel sideways. The browser's
// LOAD and SAVE AS faces are no wider than the step to the next button; the
// zone names its Varnix mode right of its ALL key and captions the store
// button above it. The setup button's face
// leaves the left of its box to the tempo spin, which lies under it when the
// host gives no tempo; the tall browser buttons read upwards.
GeomRow const geom_arr [] = {
	{"fd_37", 1, 0, S::FADER, 19, 9},
	{"fd_38", 1, 0, S::FADER, 13, 11, 52, 9},
	{"ff_66", 1, 2, S::FLIPFLOP, 36, 18, 0, 0, 0.625, -0.75, "HOLD"},
	{"ff_67", 4, 6, S::FLIPFLOP, 13, 11},
	{"ff_71", 1, 5, S::LED, 29, 28},
	{"ff_72", 2, 2, S::FLIPFLOP, 24, 14},
	{"ff_74", 1, 2, S::FLIPFLOP, 14, 14},
	{"ff_75", 1, 2, S::FLIPFLOP, 20, 12},
	{"ff_76", 9, 2, S::FLIPFLOP, 24, 14},
	{"kn_54", 1, 8, S::KNOB, 41, 41},
	{"kn_55", 1, 15, S::KNOB, 41, 39},
	{"kn_56", 1, 30, S::KNOB, 21, 21},
	{"kn_57", 1, 0, S::KNOB, 27, 27},
	{"kn_58", 1, 10, S::KNOB, 72, 75},
	{"kn_59", 1, 25, S::KNOB, 35, 35},
	{"kn_60", 1, 0, S::KNOB, 21, 21},
	{"kn_61", 1, 0, S::KNOB, 29, 29},
	{"kn_62", 1, 30, S::KNOB, 21, 21},
	{"os_09", 1, 0, S::SCOPE, 160, 64},
	{"pb_197", 1, 2, S::BUTTON, 11, 61, 0, 0, 0.625, -0.75, "REFRESH"},
	{"pb_199", 1, 4, S::BUTTON, 32, 33, 0, 0, 0.625, -0.75, "PANIC", 0, 0, 0, 0, 0, 0, false, 0, "", 0, 0, 4},
	{"pb_200", 1, 2, S::BUTTON, 40, 14, 0, 0, 0, 0, "LEARN"},
	{"pb_201", 1, 2, S::BUTTON, 20, 69, 0, 0, 0.625, -0.75, "S\nE\nT\nU\nP", 0, 0, 0, 0, 0, 0, true, 4},
	{"pb_202", 24, 2, S::KEY, 11, 47},
	{"pb_226", 1, 2, S::BUTTON, 28, 20, 0, 0, 0, 0, "LOAD"},
	{"pb_227", 1, 2, S::BUTTON, 46, 20, 0, 0, 0, 0, "SAVE AS"},
	{"pb_228", 1, 2, S::BUTTON, 43, 26, 0, 0, 0, 0, "SAVE"},
	{"pb_229", 2, 2, S::BUTTON, 10, 10},
	{"pb_231", 1, 2, S::BUTTON, 23, 14, 0, 0, 0, 0, "ALL"},
	{"pb_232", 1, 2, S::BUTTON, 27, 17},
	{"pb_233", 1, 2, S::BUTTON, 37, 19, 0, 0, 0, 0, "PASTE"},
	{"pb_234", 1, 2, S::BUTTON, 40, 14},
	{"pb_235", 12, 2, S::KEY, 11, 47},
	{"pb_247", 1, 2, S::BUTTON, 11, 106, 0, 0, 0.625, -0.75, "AUTOSCAN"},
	{"pb_248", 2, 2, S::LIT_BUTTON, 10, 10},
	{"pl_07", 1, 16, S::LAYER, 60, 12, 0, 0, 0, 0, "#"},
	{"pl_08", 1, 7, S::LAYER, 26, 12, 0, 0, 0, 0, "#"},
	{"pl_09", 1, 7, S::LAYER, 100, 55, 0, 0, 0, 0,
		"Morphing;Morphing\nBack&Forth;LFO Mod.\nMW;LFO Mod.\nNotes;Multi-par.\nCtrl;Mutate;Part\nmutation", 56, 1, 44, 28,
		0, 0, false, 0, "STORE", 11, 3, 0, 2, 51},
	{"pl_10", 1, 4, S::LAYER, 12, 12},
	{"pl_11", 1, 26, S::LAYER, 34, 11, 0, 0, 0, 0, "CC #"},
	{"sb_02", 1, 0, S::SCROLL, 11, 11, 11, 40},
	{"sp_11", 1, 0, S::SPIN, 9, 5, 9, 6},
	{"sw_47", 1, 3, S::SWITCH, 16, 12},
	{"sw_48", 1, 10, S::SWITCH, 14, 12, 204, 44},
	{"sw_49", 1, 8, S::SWITCH, 40, 12, 50, 14},
	{"sw_50", 1, 3, S::SWITCH, 16, 22, 54, 27},
	{"sw_51", 1, 3, S::SWITCH, 42, 16, 42, 60},
	{"sw_52", 1, 3, S::SWITCH, 14, 12},
	{"sw_53", 1, 3, S::SWITCH, 14, 12, 44, 12},
	{"sw_54", 1, 8, S::SWITCH, 20, 12, 174, 14},
	{"sw_55", 1, 2, S::SWITCH, 24, 12, 50, 12},
	{"sw_56", 1, 4, S::SWITCH, 12, 12, 60, 12},
	{"sw_57", 1, 2, S::SWITCH, 22, 12, 46, 12},
	{"sw_58", 1, 3, S::SWITCH, 14, 12, 55, 12},
	{"sw_59", 1, 2, S::SWITCH, 24, 12, 54, 12},
	{"tb_03", 1, 1, S::TEXT_BOX, 60, 13, 66, 19},
	{"vl_02", 1, 1, S::VU_LED, 6, 40, 6, 40},
	{"vl_03", 4, 1, S::VU_LED, 6, 30},
	{"vl_07", 4, 1, S::VU_LED, 6, 30},
	{"vn_09", 2, 0, S::NEEDLE, 40, 13, 0, 0, 0.3425, -0.185},
	{"vn_11", 4, 0, S::NEEDLE, 36, 13, 67, 60, 0.3425, -0.185},
	{"tl_01", 1, 2, S::MARKER, 11, 11},
	{"tl_02", 1, 2, S::MARKER, 7, 7},
	{"tv_01", 1, 0, S::TREE, 9, 9, 9, 9},
	{"bkg_60", 1, 0, S::BACKGROUND, 965, 147},
	{"bkg_61", 1, 0, S::BACKGROUND, 117, 418},
	{"bkg_62", 1, 0, S::BACKGROUND, 848, 418}
};

// The browser's font and the default font; both fit the 10-pixel name box.
FontRow const font_arr [] = {
	{"font_05", "DejaVuSans.ttf", 8},
	{"font_08", "DejaVuSansCondensed.ttf", 8}
};

// Areas behind the panels, drawn around the controls they hold (window
// coordinates less the picture's place: bkg_61 at y 147, bkg_62 at 117, 147):
// the top band's wells and readouts; in the left column MASTER holds the two
// meters, the clip LED and the volume, TEMPO the tempo readout and its
// spin; the browse view and the notes side are light, as the lists' dark
// text needs. Every text box lies on a light display, or on a dark well
// where its text is light.
BkgArea const area_arr [] = {
	{"bkg_60", 0, 0, 117, 147, BkgArea::PANEL},
	{"bkg_60", 72, 46, 21, 86, BkgArea::WELL},
	{"bkg_60", 95, 46, 21, 86, BkgArea::WELL},
	{"bkg_60", 154, 51, 688, 63, BkgArea::WELL},
	{"bkg_60", 719, 130, 123, 14, BkgArea::DISPLAY},
	{"bkg_60", 29, 86, 22, 16, BkgArea::DISPLAY},
	{"bkg_60", 159, 131, 35, 16, BkgArea::DISPLAY},
	{"bkg_60", 898, 123, 66, 21, BkgArea::DISPLAY},
	{"bkg_61", 5, 33, 109, 240, BkgArea::PANEL},
	{"bkg_61", 5, 279, 109, 133, BkgArea::PANEL},
	{"bkg_61", 39, 319, 41, 21, BkgArea::READOUT},
	{"bkg_62", 60, 16, 380, 394, BkgArea::LIST},
	{"bkg_62", 446, 16, 394, 394, BkgArea::DISPLAY}
};

BkgLabel const label_arr [] = {
	{"bkg_60", 6, 34, "PLEXIVO"},
	{"bkg_60", 262, 36, "KEYBOARD"},
	{"bkg_60", 719, 117, "PRESET"},
	{"bkg_61", 10, 37, "MASTER"},
	{"bkg_61", 10, 283, "TEMPO"},
	{"bkg_62", 60, 3, "PRESET BROWSER"},
	{"bkg_62", 446, 3, "NOTES"},
	// Captions, each beside its control.
	{"bkg_60", 30, 13, "BEND", true},
	{"bkg_60", 71, 134, "PITCH", true},
	{"bkg_60", 97, 134, "MOD", true},
	{"bkg_60", 28, 134, "POLY", true},
	{"bkg_60", 159, 119, "CHANNEL", true},
	{"bkg_60", 866, 127, "MODE", true},
	{"bkg_60", 899, 31, "OFFSET", true},
	{"bkg_60", 922, 70, "TIME", true},
	{"bkg_61", 71, 250, "VOLUME", true},
	{"bkg_62", 487, 253, "SYNTH", true},
	{"bkg_62", 487, 264, "SAMPLES", true},
	{"bkg_62", 487, 275, "AUTHOR", true},
	{"bkg_62", 487, 286, "MIDI MAP", true}
};

// Key pictures span their hit box from the hot point on.
std::optional<Size> key_size(int family_nbr, int hot_x, int hot_y)
{
	for (int base : JxvGuiRsc::_key_look_base_arr)
	{
		int const k = family_nbr - base;
		if (k >= 0 && k < JxvGuiRsc::NBR_SEMITONES)
		{
			JxvGuiRsc::KeyBox const& b = JxvGuiRsc::_key_box_arr [JxvGuiRsc::_octave_arr [k].shape];
			return Size { b.right + hot_x, b.bottom + hot_y };
		}
	}
	return std::nullopt;
}

void key_look(int family_nbr, int& look, bool& black)
{
	look = 0;
	black = false;
	for (int l = 0; l < JxvGuiRsc::NBR_KEY_LOOKS; ++l)
	{
		int const k = family_nbr - JxvGuiRsc::_key_look_base_arr [l];
		if (k >= 0 && k < JxvGuiRsc::NBR_SEMITONES)
		{
			look = l;
			black = JxvGuiRsc::_octave_arr [k].shape >= JxvGuiRsc::FIRST_BLACK_SHAPE;
		}
	}
}

}  // namespace

Edition const& edition_1()
{
	static Edition const ed {
		"edition1",
		JxvGuiRsc::_pic_ref_arr, JxvGuiRsc::NBR_PIC,
		JxvGuiRsc::_font_ref_arr, JxvGuiRsc::NBR_FONT,
		JxvGuiRsc::_skin_box_arr, JxvGuiRsc::NBR_SKIN_BOX,
		JxvGuiRsc::_knob_skin_arr, JxvGuiRsc::NBR_KNOB_SKIN,
		geom_arr, int(std::size(geom_arr)),
		font_arr, int(std::size(font_arr)),
		area_arr, int(std::size(area_arr)),
		label_arr, int(std::size(label_arr)),
		key_size, key_look };
	return ed;
}

}  // namespace skin_gen
