#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/Coord2D.h"
#include "pengui/Rect.h"

namespace pengui
{

class PictureDrawableInterface;
class RenderingBufferInterface;

// A strip-chart surface: its user draws the newest column at the drawing
// offset of the back buffer, then scrolls; the picture never moves in memory.
class ScrScrollDispInterface
{
public:
	ScrScrollDispInterface() = default;
	ScrScrollDispInterface(ScrScrollDispInterface const&) = delete;
	ScrScrollDispInterface& operator=(ScrScrollDispInterface const&) = delete;
	virtual ~ScrScrollDispInterface() = default;

	PictureDrawableInterface& use_back_buffer() { return do_use_back_buffer(); }
	// The back-buffer pixel of display row 0 in the newest column.
	void get_drawing_offset(Coord2D& off) const { do_get_drawing_offset(off); }
	int get_height() const { return do_get_height(); }
	void scroll(int nbr_pix) { do_scroll(nbr_pix); }
	// Scrolls after which every shown column has been cleared and drawn
	// anew: the same column drawn that often in a row leaves a picture that
	// more of it no longer changes. 0: columns are drawn over what they
	// held, so no such count exists.
	int get_renewal_length() const { return do_get_renewal_length(); }
	void set_filling_color(AlphaRGB const& color) { do_set_filling_color(color); }
	void enable_prefilling(bool flag) { do_enable_prefilling(flag); }
	void clear_buffers() { do_clear_buffers(); }
	// clip: the caller's area, the window's top-left corner being (0, 0).
	void redraw(Rect const& clip, RenderingBufferInterface& dst) { do_redraw(clip, dst); }

protected:
	virtual PictureDrawableInterface& do_use_back_buffer() = 0;
	virtual void do_get_drawing_offset(Coord2D& off) const = 0;
	virtual int do_get_height() const = 0;
	virtual void do_scroll(int nbr_pix) = 0;
	virtual int do_get_renewal_length() const { return 0; }
	virtual void do_set_filling_color(AlphaRGB const& color) = 0;
	virtual void do_enable_prefilling(bool flag) = 0;
	virtual void do_clear_buffers() = 0;
	virtual void do_redraw(Rect const& clip, RenderingBufferInterface& dst) = 0;
};

}  // namespace pengui
