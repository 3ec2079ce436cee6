#pragma once

#include "pengui/HighlightMixin.h"
#include "pengui/PotBehaviour.h"
#include "pengui/PotInterface.h"

#include <vector>

namespace pengui
{

// The linear control: a button picture sliding along a horizontal or
// vertical track over a graduation, optionally with a thumb-wheel strip that
// scrolls and cross-fades with the value. A press on the button drags it, a
// press beside it runs the value toward the press, a double click resets it.
// A vertical fader has the value 1 at its origin and 0 amplitude pixels below.
class Fader : public PotInterface, public virtual HighlightMixin
{
public:
	enum Direction
	{
		Direction_H = 0,   // the value grows to the right
		Direction_V = 1    // the value grows upward
	};

	enum PicFlag
	{
		PicFlag_BUTTON = 1,
		PicFlag_GRADUATION = 2,
		PicFlag_MASK = 4,
		PicFlag_SELECTION = 8,
		PicFlag_ARROW = 16
	};

	Fader();
	~Fader() override;

	void set_direction(Direction dir);
	void set_unity();
	void set_amplitude(int pixels) { _amplitude = pixels; }
	// -1: the amplitude.
	void set_mouse_amp(int pixels) { _mouse_amp = pixels; }
	void set_xy_rate(float rate) { _xy_rate = rate; }
	void set_side_click_speed(float speed) { _side_click_speed = speed; }
	void set_button_pic(Picture const& pic);
	void set_arrow_pic(Picture const& pic);
	void remove_arrow_pic() { _pic_flags &= ~PicFlag_ARROW; }
	void set_moving_selection_flag(bool flag) { _moving_selection_flag = flag; }
	void set_selection_to_top(bool flag) { _selection_to_top_flag = flag; }
	void set_moving_highlight_flag(bool flag) { _moving_highlight_flag = flag; }
	void set_wheel_click_mode(bool flag) { _wheel_click_mode_flag = flag; }
	// Keeps the pictures of the frames that remain.
	void set_nbr_wheel_frames(int n);
	int get_nbr_wheel_frames() const { return int(_wheel_arr.size()); }
	// Indexes outside the strip are ignored.
	void set_wheel_pic(int index, Picture const& pic);
	Picture const& use_wheel_pic(int index) const { return _wheel_arr[std::size_t(index)]; }
	void set_wheel_rel_pos(float val) { _wheel_rel_pos = val; }
	void set_wheel_pos_step_per_frame_cycle(float step) { _wheel_val_step = step; }
	void set_wheel_pix_step_per_frame_cycle(float step) { _wheel_pix_step = step; }

	void set_graduation_pic(Picture const& pic) override;
	void remove_graduation_pic() override { _pic_flags &= ~PicFlag_GRADUATION; }
	void set_mask_pic(Picture const& pic) override;
	void remove_mask_pic() override { _pic_flags &= ~PicFlag_MASK; }
	void set_selection_pic(Picture const& pic) override;
	void remove_selection_pic() override { _pic_flags &= ~PicFlag_SELECTION; }
	void set_notch_list(std::vector<double>& list) override { _pot.set_notch_list(list); }
	void remove_notch_list() override { _pot.remove_notch_list(); }
	void set_notch_hardness(double rate) override { _pot.set_notch_hardness(rate); }
	void set_transparency(float t) override;

	// The button's offset from the control origin for the current value.
	void get_button_pos(float& x, float& y) const;
	static void make_vector(float& x, float& y, Direction dir, float length);

	// One frame of the wheel strip as drawn: index, offset along the track
	// and opacity.
	class WheelDraw
	{
	public:
		int _index;
		float _offset;
		float _opacity;
	};
	// The two frames of the strip for the value v; false without frames.
	bool find_wheel_frames(double val, WheelDraw& first, WheelDraw& second) const;

	int get_pic_flags() const { return _pic_flags; }
	PotBehaviour const& use_pot() const { return _pot; }
	bool is_released() const { return _released_flag; }
	bool is_pressed() const { return _pressed_flag; }
	float get_attract_speed() const { return _attract_speed; }

	void stop_user_action() override;

protected:
	void do_activate(bool flag) override;
	void do_highlight(int level, bool on) override;
	int redraw(Redraw& msg) override;
	int mouse_capture_lost(MouseCaptureLost& msg) override;
	int mouse_move(MouseMove& msg) override;
	int notify(Notify& msg) override;

private:
	void do_press(MouseClick const& msg) override;
	void do_release() override;
	Coord2D get_button_pixel() const;
	void draw_wheel(Rect const& zone, RenderingBufferInterface& buf) const;
	void draw_moving(Picture const& pic, bool moving_flag, float bx, float by, Rect const& zone,
	                 RenderingBufferInterface& buf) const;

	Picture _graduation_pic;
	Picture _button_pic;
	Picture _mask_pic;
	Picture _selection_pic;
	Picture _arrow_pic;
	int _pic_flags = 0;
	float _xy_rate = 0.0f;
	float _side_click_speed = 0.0f;
	int _amplitude = 200;
	Direction _direction = Direction_V;
	bool _moving_selection_flag = false;
	bool _selection_to_top_flag = false;
	bool _moving_highlight_flag = false;
	bool _wheel_click_mode_flag = false;
	int _mouse_amp = -1;
	float _transparency = 1.0f;
	std::vector<Picture> _wheel_arr;
	double _wheel_rel_pos = 0.0;
	double _wheel_val_step = 1.0;
	double _wheel_pix_step = 0.0;
	PotBehaviour _pot { *this };
	Coord2D _click_pos;
	Coord2D _main_axis { 0, -1 };
	Coord2D _cross_axis { 1, 0 };
	float _attract_speed = 0;
	bool _released_flag = false;
	bool _pressed_flag = false;
};

}  // namespace pengui
