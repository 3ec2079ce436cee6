#pragma once

#include "pengui/AlphaRGB.h"

namespace pengui
{

class OscilloProbeInterface;
class ScrScrollDispInterface;

// Turns probe readings into new columns of a scrolling display.
class OscilloRendererInterface
{
public:
	virtual ~OscilloRendererInterface() = default;

	// Neither the probe nor the display is owned.
	void set_probe(OscilloProbeInterface& probe) { do_set_probe(probe); }
	void set_scrolling_dev(ScrScrollDispInterface& disp) { do_set_scrolling_dev(disp); }
	void set_drawing_color(AlphaRGB const& color) { do_set_drawing_color(color); }
	void set_thickness(float thickness) { do_set_thickness(thickness); }
	void set_amp(float amp) { do_set_amp(amp); }
	void set_offset(float offset) { do_set_offset(offset); }
	void set_brightness(float brightness) { do_set_brightness(brightness); }
	// Columns per second.
	void set_scrolling_speed(float speed) { do_set_scrolling_speed(speed); }
	// False when the trace was at rest (the same band for longer than the
	// display takes to renew): nothing was drawn and the picture stays as it
	// was.
	bool update_display() { return do_update_display(); }
	void clear_buffers() { do_clear_buffers(); }
	// While deferred (a display out of sight), columns that repeat the last
	// band are only counted. They are drawn before anything else changes
	// the picture, and when deferring ends: true when that drew.
	bool defer_drawing(bool flag) { return do_defer_drawing(flag); }

protected:
	virtual void do_set_probe(OscilloProbeInterface& probe) = 0;
	virtual void do_set_scrolling_dev(ScrScrollDispInterface& disp) = 0;
	virtual void do_set_drawing_color(AlphaRGB const& color) = 0;
	virtual void do_set_thickness(float thickness) = 0;
	virtual void do_set_amp(float amp) = 0;
	virtual void do_set_offset(float offset) = 0;
	virtual void do_set_brightness(float brightness) = 0;
	virtual void do_set_scrolling_speed(float speed) = 0;
	virtual bool do_update_display() = 0;
	virtual void do_clear_buffers() = 0;
	virtual bool do_defer_drawing(bool flag) = 0;
};

}  // namespace pengui
