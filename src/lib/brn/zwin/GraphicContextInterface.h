/*
 * Declares the abstract drawing calls so that callers need not know where the output goes. State
 * calls (alpha, colours, blend mode, clip, translation) affect the fills, strokes and draws that
 * follow, until a restore brings back the state of the matching save.
 */
#pragma once

#include "brn/zwin/GraphicState.h"

namespace brn::zgeo
{
// Used by reference alone, so declarations suffice and the headers stay out.
class Path;
class Quad;
}

namespace brn::zwin
{

class Image;
class OpenGLEngine;
class SprungImage;

// What every drawing goes through. Coordinates are pixels, origin top left,
// y downward; current coordinates are context coordinates minus the
// translation.
class GraphicContextInterface
{
public:
	virtual ~GraphicContextInterface() = default;

	virtual OpenGLEngine& use_engine() = 0;

	virtual void set_alpha(float alpha) = 0;
	// Multiplies where set_alpha replaces: 0.5 followed by concat_alpha(0.5) gives 0.25.
	virtual void concat_alpha(float alpha) = 0;
	virtual void set_stroke_color(Color const& c) = 0;
	virtual void set_fill_color(Color const& c) = 0;
	virtual void set_clear_color(Color const& c) = 0;
	virtual void set_blend_mode_normal() = 0;
	virtual void set_blend_mode_multiply() = 0;
	virtual void set_blend_mode_screen() = 0;
	virtual void set_blend_mode_replace() = 0;
	virtual void set_blend_mode_add() = 0;
	virtual void set_blend_mode_max() = 0;
	virtual void set_blend_mode_min() = 0;
	virtual void set_fragment_program(ShaderFnc fnc) = 0;
	virtual void set_fragment_local_vars(float a, float b, float c, float d) = 0;

	// r is in current coordinates, so a translation made earlier moves it and a later one does
	// not.
	virtual void clip(zgeo::Rect const& r) = 0;
	virtual zgeo::Rect get_clip_bounding_box() = 0;
	// Adds to the translation in force: (10, 0) twice moves drawing by 20.
	virtual void concat_translate(float dx, float dy) = 0;
	virtual void save_graphic_state() = 0;
	virtual void restore_graphic_state() = 0;

	virtual void fill(zgeo::Path const& p) = 0;
	virtual void fill(zgeo::Rect const& r) = 0;
	virtual void fill(zgeo::Quad const& q) = 0;
	virtual void stroke(zgeo::Path const& p) = 0;
	virtual void clear() = 0;

	virtual void draw(Image const& image, zgeo::Point const& p) = 0;
	virtual void draw(Image const& image, zgeo::Rect const& r) = 0;
	virtual void draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src) = 0;
	virtual void draw(SprungImage const& image, zgeo::Rect const& r) = 0;
	// The colour overloads tint the image; the state's alpha still applies on top of c's own.
	virtual void draw(Image const& image, zgeo::Point const& p, Color const& c) = 0;
	virtual void draw(Image const& image, zgeo::Rect const& r, Color const& c) = 0;
	virtual void draw(Image const& image, zgeo::Quad const& dst, zgeo::Quad const& src, Color const& c) = 0;
	virtual void draw(SprungImage const& image, zgeo::Rect const& r, Color const& c) = 0;
};

}  // namespace brn::zwin
