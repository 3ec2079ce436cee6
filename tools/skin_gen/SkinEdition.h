#pragma once

#include "synth/skin/JxvKnobSkin.h"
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
	// A button's faces when lit (the state it stands for is on), at rest and
	// pressed.
	LIT_BUTTON,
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
	// family number counted from 1. "FIRST|#": the first family reads FIRST
	// and the others count from 1.
	char const* label = "";
	// Layers: where the label goes, in the picture; empty for the whole picture.
	int label_x = 0;
	int label_y = 0;
	int label_w = 0;
	int label_h = 0;
	// Needles: the scale and glass are cut to this many pixels either side
	// of the pivot, and end this many pixels above it (0: not cut).
	int cut_side = 0;
	int cut_up = 0;
	// Buttons: the face starts at the corner of the family's skin box in
	// every frame, so that what is drawn and what takes the click agree;
	// face_x more pixels in from the box's left edge.
	bool face_at_box = false;
	int face_x = 0;
	// Layers: a caption for a control that lies on the layer, in small
	// letters from this point of the picture.
	char const* caption = "";
	int caption_x = 0;
	int caption_y = 0;
	// Buttons: the face starts this many pixels below the picture's top,
	// leaving the top of the hit box to what lies above the button.
	int face_y = 0;
	// Layers: the caption shows on this many first layers only, those that
	// come with the control it names (0: on every layer).
	int caption_frames = 0;
	// Layers with a caption box: how far down the zone is filled (0: the
	// whole picture), so that it ends where the panel under it begins.
	int fill_h = 0;
	// Knobs: ticks of the scale, one per position of a stepped knob (0: 11).
	int scale_ticks = 0;
};

struct FontRow
{
	char const* name;
	// A DejaVu face file in the font folder.
	char const* face;
	int pixel_height;
};

// A label printed on a background: a panel's title, or a control's
// caption in small letters, dark on a display and light elsewhere.
struct BkgLabel
{
	char const* pic;
	int x;
	int y;
	char const* text;
	bool caption = false;
};

// A recessed area of a background (display, keyboard well, panel). Text
// is read from a display (light, for dark text), a list (lighter still) or
// a readout (dark, for light text).
struct BkgArea
{
	char const* pic;
	int x;
	int y;
	int w;
	int h;
	enum Kind { PANEL, WELL, DISPLAY, LIST, READOUT } kind;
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
	JxvKnobSkin const* knob_arr;
	int nbr_knob;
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
