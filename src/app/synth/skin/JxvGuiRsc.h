#pragma once

#include "synth/skin/JxvKnobSkin.h"
#include "synth/skin/JxvSkinBox.h"

#include "mppi/editor/GraphRscMixinPicRef.h"

#include <cstdint>

// The editor's graphic resources: the pictures in load order with their hot
// points, the fonts, the hit boxes its skins give, and the key geometry of
// the on-screen piano. A picture's index is its row; the rows of a family
// stand together in frame order, since skins take a family's frames by
// index from its first picture. The resource set that ships in the bundle
// is drawn from these same tables.
class JxvGuiRsc
{
public:
	static constexpr int NBR_PIC = 507;
	static constexpr int NBR_FONT = 2;
	static constexpr int NBR_KNOB_SKIN = 2;
	static constexpr int NBR_SKIN_BOX = 30;

	static mppi::GraphRscMixinPicRef const _pic_ref_arr [NBR_PIC];
	static char const* const _font_ref_arr [NBR_FONT];
	static JxvSkinBox const _skin_box_arr [NBR_SKIN_BOX];
	static JxvKnobSkin const _knob_skin_arr [NBR_KNOB_SKIN];

	// Piano keys: twelve shapes (0 to 6 the white keys C D E F G A B, 7 to 11
	// the black keys) in octaves of OCTAVE_W pixels.
	static constexpr int NBR_SEMITONES = 12;
	static constexpr int NBR_KEY_LOOKS = 3;
	static constexpr int OCTAVE_W = 76;
	static constexpr int FIRST_BLACK_SHAPE = 7;

	struct OctaveKey
	{
		std::int32_t shape;
		std::int32_t x;
	};
	struct KeyBox
	{
		std::int32_t left;
		std::int32_t top;
		std::int32_t right;
		std::int32_t bottom;
	};

	// By semitone (note mod 12).
	static OctaveKey const _octave_arr [NBR_SEMITONES];
	// By shape: the key's hit box, which is also its velocity box.
	static KeyBox const _key_box_arr [NBR_SEMITONES];
	// First picture number of each look (plain, zone, LED overlay); the key
	// of semitone k uses the pictures "pb_<base + k>_0" (released) and _1.
	static std::int32_t const _key_look_base_arr [NBR_KEY_LOOKS];

	// Row of a picture name, -1 when no row has it.
	static int find_pic(char const* name);
	// The box given to a family's controls; null when no skin sets one.
	static JxvSkinBox const* find_skin_box(char const* family);
	// How a family's knob pictures turn; null when no skin gives it.
	static JxvKnobSkin const* find_knob_skin(char const* family);
};
