#pragma once

#include "synth/skin/JxvKnobSkin.h"
#include "synth/skin/JxvSkinBox.h"

#include "mppi/editor/GraphRscMixinPicRef.h"

#include <cstdint>

// The second edition's graphic resources: pictures in load order with their
// hot points, fonts, the hit boxes of its skins and the key table of its
// on-screen piano. Families stand together in frame order, since skins take
// frames by index from a family's first picture. The resource set that ships
// in the bundle is drawn from these same tables.
class JxvGuiRscCompact
{
public:
	static constexpr int NBR_PIC = 431;
	static constexpr int NBR_FONT = 2;
	static constexpr int NBR_KNOB_SKIN = 5;
	static constexpr int NBR_SKIN_BOX = 45;

	static mppi::GraphRscMixinPicRef const _pic_ref_arr [NBR_PIC];
	static char const* const _font_ref_arr_0 [NBR_FONT];
	static JxvSkinBox const _skin_box_arr [NBR_SKIN_BOX];
	static JxvKnobSkin const _knob_skin_arr [NBR_KNOB_SKIN];

	// Rows 0 to 11 are the semitones C to B, row 12 the keyboard's lowest key
	// (an A with a picture of its own), in octaves of OCTAVE_W pixels.
	static constexpr int NBR_KEY_ROWS = 13;
	static constexpr int LOWEST_KEY_ROW = 12;
	static constexpr int OCTAVE_W = 86;
	static constexpr int WHITE_KEY_W = 12;
	static constexpr int WHITE_KEY_H = 76;
	static constexpr int BLACK_KEY_W = 8;
	static constexpr int BLACK_KEY_H = 49;
	// Height of the velocity area of every key.
	static constexpr int KEY_VELOCITY_H = 49;

	struct KeyInfo
	{
		std::int32_t x;
		// The white key at or left of the key, 0 to 6.
		std::int32_t white_pos;
		// The key's pictures are "pb_<pic>_0" (released) and "pb_<pic>_1".
		std::int32_t pic;
		bool black;
	};
	static KeyInfo const _key_arr [NBR_KEY_ROWS];

	// Row of a picture name, -1 when no row has it.
	static int find_pic(char const* name);
	// The box given to a family's controls; null when no skin sets one.
	static JxvSkinBox const* find_skin_box(char const* family);
	// How a family's knob pictures turn; null when no skin gives it.
	static JxvKnobSkin const* find_knob_skin(char const* family);
};
