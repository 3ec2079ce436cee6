#pragma once

#include "synth/skin/JxvSkinBox.h"

#include "mppi/editor/GraphRscMixinPicRef.h"

#include <functional>
#include <optional>
#include <string>

namespace skin_gen
{

// How a family's pictures are drawn.
enum class Style
{
	KNOB,
	FADER,
	WHEEL,
	SWITCH,
	BUTTON,
	KEY,
	FLIPFLOP,
	LED,
	LAYER,
	MASK,
	VU_LED,
	NEEDLE,
	RAIL,
	SCROLL,
	SPIN,
	TEXT_BOX,
	MARKER,
	TREE,
	SCOPE,
	BACKGROUND
};

// One row of an edition's geometry table: a family ("kn_56") or several
// families numbered on from it ("pb_202" and 23 more).
struct GeomRow
{
	char const* name;
	int nbr_families;
	// Pictures whose suffix is a number (frames, positions, layers), per family.
	int nbr_frames;
	Style style;
	// Size of frames, positions and the family's main element.
	int w;
	int h;
	// Size of the other parts (graduations, covers, handles) when no rule
	// gives one; 0 takes w and h.
	int aux_w = 0;
	int aux_h = 0;
	// Knobs and needles: angles in turns (0 pointing right, counter-clockwise).
	double angle_start = 0.625;
	double angle_range = -0.75;
	// Text drawn on the pictures, "" for none; "#" stands for the frame or
	// family number counted from 1.
	char const* label = "";
};

struct FontRow
{
	char const* name;
	// A DejaVu face file in the font folder.
	char const* face;
	int pixel_height;
};

// A label printed on a background.
struct BkgLabel
{
	char const* pic;
	int x;
	int y;
	char const* text;
};

// A recessed area of a background (display, keyboard well, panel).
struct BkgArea
{
	char const* pic;
	int x;
	int y;
	int w;
	int h;
	enum Kind { PANEL, WELL, DISPLAY } kind;
};

struct Size
{
	int w = 0;
	int h = 0;
	bool operator==(Size const&) const = default;
};

// Everything the generator knows of one edition: the editor's own tables
// (linked, never retyped) and the drawing geometry.
struct Edition
{
	std::string name;
	mppi::GraphRscMixinPicRef const* pic_arr;
	int nbr_pic;
	char const* const* font_arr;
	int nbr_font;
	JxvSkinBox const* box_arr;
	int nbr_box;
	GeomRow const* geom_arr;
	int nbr_geom;
	FontRow const* font_geom_arr;
	int nbr_font_geom;
	BkgArea const* area_arr;
	int nbr_area;
	BkgLabel const* label_arr;
	int nbr_label;
	// Size of a key picture, from the keyboard's own tables; empty for a
	// family that is no key.
	std::function<std::optional<Size> (int family_nbr, int hot_x, int hot_y)> key_size;
	// Key look of a key family: 0 plain, 1 zone, 2 LED overlay; and whether
	// the key is black.
	std::function<void (int family_nbr, int& look, bool& black)> key_look;
};

Edition const& edition_1();
Edition const& edition_2();

}  // namespace skin_gen
