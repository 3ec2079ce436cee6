#pragma once

#include "pengui/AutoRepeat.h"
#include "pengui/ControlInterface.h"

#include <cstdint>

namespace pengui
{

// A slider on a track with two arrows. It reports scroll requests to its
// listeners and leaves the content to them: custom events 1 and 2 step
// toward the start or the end (arrows, wheel), 3 and 4 page toward the
// start or the end (presses in the track), each repeated while held; the
// listener moves the slider back with set_slider_pos. Only a drag moves the
// slider itself, reported as event 5 with the new, unclamped position.
// Positions and lengths are in the listener's units; the bar maps them to
// pixels along its track.
class ScrollBar : public ControlInterface
{
public:
	enum Dir
	{
		Dir_H = 0,
		Dir_V = 1
	};

	enum Event
	{
		Event_STEP_START = 1,
		Event_STEP_END = 2,
		Event_PAGE_START = 3,
		Event_PAGE_END = 4,
		Event_DRAG = 5
	};

	enum Zone
	{
		Zone_NONE = 0,
		Zone_TOWARD_END = 1,
		Zone_TOWARD_START = 2,
		Zone_SLIDER = 3
	};

	static double _delay_time;
	static double _repeat_time;

	ScrollBar();
	~ScrollBar() override = default;

	// These recompute nothing.
	void set_direction(Dir dir) { _dir = dir; }
	void set_pix_len(int len) { _pix_len = len; }
	// 0: the slider's length follows the visible part of the content.
	void set_slider_fixed_size(int len) { _slider_fixed_size = len; }
	// These recompute the pixel geometry and redraw.
	void set_slider_pos(double pos);
	void set_slider_len(double len);
	void set_virtual_len(double len);
	double get_slider_pos() const { return _slider_pos; }

	void set_arrow_inc_pic_up(Picture const& pic) { set_pic(_arrow_inc_pic_up, PicFlag_INC_UP, pic); }
	void set_arrow_inc_pic_down(Picture const& pic) { set_pic(_arrow_inc_pic_down, PicFlag_INC_DOWN, pic); }
	void set_arrow_dec_pic_up(Picture const& pic) { set_pic(_arrow_dec_pic_up, PicFlag_DEC_UP, pic); }
	void set_arrow_dec_pic_down(Picture const& pic) { set_pic(_arrow_dec_pic_down, PicFlag_DEC_DOWN, pic); }
	void set_slider_bkg_pic(Picture const& pic) { set_pic(_slider_bkg_pic, PicFlag_TRACK, pic); }
	void set_slider_pic(Picture const& pic) { set_pic(_slider_pic, PicFlag_SLIDER, pic); }
	void remove_arrow_pics();
	void remove_slider_pic();

	void set_prev_mouse_pos(MouseMove& msg);
	void compute_pix_param();
	void check_auto_rep_events();

	int get_slider_pix_pos() const { return _slider_pix_pos; }
	int get_slider_pix_len() const { return _slider_pix_len; }
	int get_zone() const { return _zone; }
	int get_page_flag() const { return _page_flag; }
	int get_timer_id() const { return _timer_id; }
	bool is_capturing() const { return _capture_flag; }

	void stop_user_action() override;

protected:
	void do_activate(bool flag) override;
	int redraw(Redraw& msg) override;
	int mouse_capture_lost(MouseCaptureLost& msg) override;
	int mouse_move(MouseMove& msg) override;
	int mouse_click(MouseClick& msg) override;
	int notify(Notify& msg) override;
	int mouse_wheel_move(MouseWheelMove& msg) override;

private:
	enum PicFlag : std::int64_t
	{
		PicFlag_INC_UP = 0x01,
		PicFlag_INC_DOWN = 0x02,
		PicFlag_DEC_UP = 0x04,
		PicFlag_DEC_DOWN = 0x08,
		PicFlag_TRACK = 0x10,
		PicFlag_SLIDER = 0x20
	};

	void set_pic(Picture& dst, PicFlag flag, Picture const& pic);
	bool has_pic(PicFlag flag) const { return (_pic_flags & flag) != 0; }
	int along(Coord2D const& p) const { return (_dir == Dir_H) ? p.x : p.y; }
	// p in control coordinates.
	void find_zone(Coord2D p);
	void draw_arrow(int zone, Picture const& up_pic, PicFlag up_flag, Picture const& down_pic,
	                PicFlag down_flag, Rect const& rect, RenderingBufferInterface& buf) const;
	void draw_slider(Rect const& rect, RenderingBufferInterface& buf);

	Picture _arrow_inc_pic_up;
	Picture _arrow_inc_pic_down;
	Picture _arrow_dec_pic_up;
	Picture _arrow_dec_pic_down;
	Picture _slider_bkg_pic;
	Picture _slider_pic;
	Dir _dir = Dir_V;
	int _pix_len = 100;
	std::int64_t _pic_flags = 0;
	double _virtual_len = 2.0;
	double _slider_len = 1.0;
	double _slider_pos = 0.0;
	int _zone = Zone_NONE;
	int _timer_id = -1;
	bool _capture_flag = false;
	bool _prev_mouse_pos_flag = false;
	Coord2D _prev_mouse_pos;
	int _drag_start_pix = 0;
	int _slider_pix_len = 100;
	int _slider_pix_pos = 0;
	AutoRepeat _auto_repeat;
	int _page_flag = 0;
	int _slider_fixed_size = 0;
};

}  // namespace pengui
