#include "SkinEdition.h"

#include "synth/edition2/skin/JxvGuiRscCompact.h"

#include <iterator>

namespace skin_gen
{

namespace
{

using S = Style;
using Rsc = JxvGuiRscCompact;

// Knob and needle angles follow the skins that show the pictures. The
// preset keys read ALL, then 1 to 12; the ALL key's face lies on its hit box. Faces are drawn no larger than the
// step to the next control (preset keys, the notes' switches, STORE over
// ALL) nor past the keyboard's edge, the window's bottom or the volume's
// group; the needles' scale and glass end with the band, centred on
// pivots that lie below it, and each needle reaches no further than its
// scale. The hold button reads HOLD under its lamp and the
// bend-range switch marks its ranges in semitones, on its faces and in
// its slot: the band leaves no room for their captions beside them.
GeomRow const geom_arr [] = {
	{"fc_01", 1, 5, S::WHEEL, 13, 60, 15, 79},
	{"fd_32", 1, 0, S::FADER, 8, 11},
	{"fd_33", 1, 0, S::FADER, 9, 11},
	{"fd_34", 1, 0, S::FADER, 11, 21},
	{"ff_04", 1, 5, S::FLIPFLOP, 15, 16},
	{"ff_18", 1, 5, S::LED, 17, 17},
	{"ff_47", 1, 2, S::FLIPFLOP, 60, 16, 0, 0, 0, 0, "STORE"},
	{"ff_48", 1, 2, S::FLIPFLOP, 13, 31, 0, 0, 0, 0, "HOLD"},
	{"kn_01f", 1, 4, S::KNOB, 75, 73, 0, 0, 0.625, -0.75, "", 0, 0, 0, 0, 0, 0, false, 0, "", 0, 0, 0, 0, 0, 7},
	{"kn_37", 1, 128, S::KNOB, 31, 31, 41, 41},
	{"kn_47", 1, 0, S::KNOB, 33, 33, 31, 10},
	{"kn_48", 1, 0, S::KNOB, 23, 23},
	{"kn_49", 1, 0, S::KNOB, 31, 30},
	{"os_03", 1, 0, S::SCOPE, 200, 60},
	{"pb_103", 1, 2, S::BUTTON, 36, 15, 0, 0, 0, 0, "COPY"},
	{"pb_105", 1, 2, S::BUTTON, 36, 15, 0, 0, 0, 0, "PASTE"},
	{"pb_106", 1, 2, S::BUTTON, 17, 15},
	{"pb_108", 1, 2, S::BUTTON, 36, 15, 0, 0, 0, 0, "SETUP"},
	{"pb_131", 1, 3, S::BUTTON, 17, 13, 0, 0, 0, 0, "ALL", 0, 0, 0, 0, 0, 0, true},
	{"pb_132", 12, 3, S::BUTTON, 15, 13, 0, 0, 0, 0, "#"},
	{"pb_144", 1, 2, S::BUTTON, 56, 10, 0, 0, 0, 0, "REFRESH"},
	{"pb_145", 1, 2, S::BUTTON, 56, 53, 0, 0, 0, 0, "LOAD"},
	{"pb_146", 1, 2, S::BUTTON, 56, 52, 0, 0, 0, 0, "SAVE AS"},
	{"pb_147", 1, 2, S::BUTTON, 56, 37, 0, 0, 0, 0, "SAVE"},
	{"pb_148", 9, 2, S::KEY, 12, 76},
	{"pb_157", 1, 2, S::BUTTON, 27, 32, 0, 0, 0, 0, "PANIC"},
	{"pb_158", 1, 2, S::BUTTON, 12, 85, 0, 0, 0, 0, "AUTOSCAN"},
	{"pb_159", 1, 2, S::LIT_BUTTON, 17, 13, 0, 0, 0, 0, "ALL", 0, 0, 0, 0, 0, 0, true},
	{"pb_160", 12, 2, S::LIT_BUTTON, 15, 13, 0, 0, 0, 0, "#"},
	{"pl_02", 1, 4, S::LAYER, 17, 17},
	{"pl_03", 1, 26, S::LAYER, 56, 30, 0, 0, 0, 0, "CC #"},
	{"pl_04", 1, 4, S::LAYER, 87, 42, 0, 0, 0, 0, "OSC #"},
	{"pl_05", 1, 6, S::MASK, 86, 77, 0, 0, 0, 0,
		"Morphing;Morphing\nBack&Forth;LFO Modifier\nMW;LFO Modifier\nNotes;Multi-param.\nCtrl;Mutation"},
	{"sb_01", 1, 0, S::SCROLL, 11, 9, 11, 40},
	{"sp_07", 1, 0, S::SPIN, 16, 5, 16, 5},
	{"sw_06", 1, 3, S::SWITCH, 15, 11},
	{"sw_11", 1, 10, S::SWITCH, 10, 10, 114, 14},
	{"sw_32", 1, 3, S::SWITCH, 78, 18},
	{"sw_33", 1, 3, S::SWITCH, 15, 16},
	{"sw_34", 1, 8, S::SWITCH, 13, 13},
	{"sw_35", 1, 4, S::SWITCH, 12, 9},
	{"sw_36", 1, 2, S::SWITCH, 21, 8},
	{"sw_37", 1, 2, S::SWITCH, 21, 9},
	{"sw_38", 1, 8, S::SWITCH, 41, 24},
	{"sw_39", 1, 3, S::SWITCH, 13, 15, 13, 47, 0, 0, "2;12;24"},
	{"sw_40", 1, 3, S::SWITCH, 11, 9},
	{"sw_41", 1, 2, S::SWITCH, 14, 10},
	{"sw_42", 1, 10, S::SWITCH, 5, 18},
	{"tv_01", 1, 0, S::TREE, 9, 9, 9, 9},
	{"vl_01", 1, 1, S::VU_LED, 7, 9},
	{"vr_06", 2, 0, S::RAIL, 58, 9},
	{"tl_01", 1, 2, S::MARKER, 11, 11},
	{"tl_02", 1, 2, S::MARKER, 7, 7},
	{"bkg_56", 1, 0, S::BACKGROUND, 602, 61},
	{"bkg_57", 1, 0, S::BACKGROUND, 467, 250},
	{"bkg_58", 1, 0, S::BACKGROUND, 467, 91},
	{"bkg_59", 1, 0, S::BACKGROUND, 135, 341},
	{"vn_15", 2, 0, S::NEEDLE, 17, 1, 46, 60, 0.3175, -0.135, "", 0, 0, 0, 0, 23, 15}
};

// Font 1 serves the 13-pixel readouts and the 10-pixel preset name alike.
FontRow const font_arr [] = {
	{"font_04", "DejaVuSansCondensed.ttf", 8},
	{"font_05", "DejaVuSans.ttf", 8}
};

// The wells of the wheels and keys lie where the keyboard panel puts them:
// its control group starts 8 pixels above this band. The right column
// (bkg_59 at 467, 61) is cut around its controls: MASTER holds the
// channel, polyphony and panic, PRESETS the name, STORE and the keys,
// VARNIX the mode knob, its readouts and knobs. The browser's list, the
// notes and every readout are light, as their dark text needs. The band
// under the title holds no readout: nothing is shown there, so no display
// is drawn.
BkgArea const area_arr [] = {
	{"bkg_56", 320, 20, 54, 14, BkgArea::DISPLAY},
	{"bkg_57", 6, 6, 310, 238, BkgArea::LIST},
	{"bkg_57", 318, 6, 143, 238, BkgArea::DISPLAY},
	{"bkg_58", 6, 5, 18, 83, BkgArea::WELL},
	{"bkg_58", 24, 5, 18, 83, BkgArea::WELL},
	{"bkg_58", 56, 5, 409, 86, BkgArea::WELL},
	{"bkg_59", 4, 2, 127, 65, BkgArea::PANEL},
	{"bkg_59", 4, 75, 127, 98, BkgArea::PANEL},
	{"bkg_59", 4, 177, 127, 160, BkgArea::PANEL},
	{"bkg_59", 10, 21, 37, 12, BkgArea::DISPLAY},
	{"bkg_59", 10, 49, 37, 12, BkgArea::DISPLAY},
	{"bkg_59", 10, 90, 114, 11, BkgArea::DISPLAY},
	{"bkg_59", 4, 271, 127, 13, BkgArea::DISPLAY},
	{"bkg_59", 16, 323, 32, 14, BkgArea::DISPLAY},
	{"bkg_59", 60, 323, 70, 14, BkgArea::DISPLAY}
};

BkgLabel const label_arr [] = {
	{"bkg_56", 8, 6, "PLEXIVO COMPACT"},
	{"bkg_59", 8, 5, "MASTER"},
	{"bkg_59", 8, 78, "PRESETS"},
	{"bkg_59", 7, 178, "VARNIX"},
	// Captions, each beside its control.
	{"bkg_56", 334, 9, "TEMPO", true},
	{"bkg_56", 422, 52, "VOLUME", true},
	{"bkg_57", 353, 53, "SYNTH", true},
	{"bkg_57", 353, 70, "SAMPLES", true},
	{"bkg_57", 353, 87, "AUTHOR", true},
	{"bkg_57", 353, 104, "MIDI MAP", true},
	{"bkg_59", 67, 21, "CH", true},
	{"bkg_59", 11, 36, "POLY", true},
	{"bkg_59", 30, 104, "MENU", true},
	{"bkg_59", 19, 284, "OFFSET", true},
	{"bkg_59", 87, 284, "TIME", true}
};

std::optional<Size> key_size(int family_nbr, int /*hot_x*/, int /*hot_y*/)
{
	for (Rsc::KeyInfo const& key : Rsc::_key_arr)
	{
		if (key.pic == family_nbr)
		{
			return key.black ? Size { Rsc::BLACK_KEY_W, Rsc::BLACK_KEY_H }
			                 : Size { Rsc::WHITE_KEY_W, Rsc::WHITE_KEY_H };
		}
	}
	return std::nullopt;
}

void key_look(int family_nbr, int& look, bool& black)
{
	look = 0;
	black = false;
	for (Rsc::KeyInfo const& key : Rsc::_key_arr)
	{
		if (key.pic == family_nbr)
		{
			black = key.black;
		}
	}
}

}  // namespace

Edition const& edition_2()
{
	static Edition const ed {
		"edition2",
		Rsc::_pic_ref_arr, Rsc::NBR_PIC,
		Rsc::_font_ref_arr_0, Rsc::NBR_FONT,
		Rsc::_skin_box_arr, Rsc::NBR_SKIN_BOX,
		Rsc::_knob_skin_arr, Rsc::NBR_KNOB_SKIN,
		geom_arr, int(std::size(geom_arr)),
		font_arr, int(std::size(font_arr)),
		area_arr, int(std::size(area_arr)),
		label_arr, int(std::size(label_arr)),
		key_size, key_look };
	return ed;
}

}  // namespace skin_gen
