#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/HighlightMixin.h"

#include <vector>

namespace pengui
{

// Stepping control: an up and a down arrow change the value by a step at
// each press and keep stepping while held (waiting, then quick, then very
// quick repeat), and a centre handle changes it by vertical dragging. With a
// notch list the value moves between notches; a step is then read as a
// fraction of the notch count.
class Spin : public ControlInterface, public virtual HighlightInterface, public virtual HighlightMixin
{
public:
	enum ButtonState
	{
		ButtonState_NONE = 0,
		ButtonState_UP = 1,
		ButtonState_DOWN = 2,
		ButtonState_HANDLE = 4
	};

	enum RepeatMode
	{
		RepeatMode_WAITING = 0,
		RepeatMode_QUICK = 1,
		RepeatMode_VERY_QUICK = 2
	};

	Spin() = default;
	~Spin() override = default;

	void set_graduation_pic(Picture const& pic) { set_pic(_graduation_pic, PicFlag_GRADUATION, pic); }
	void set_selection_pic(Picture const& pic) { set_pic(_selection_pic, PicFlag_SELECTION, pic); }
	void set_button_up_pic_up(Picture const& pic) { set_pic(_up_pic_up, PicFlag_UP_UP, pic); }
	void set_button_up_pic_down(Picture const& pic) { set_pic(_up_pic_down, PicFlag_UP_DOWN, pic); }
	void set_button_down_pic_up(Picture const& pic) { set_pic(_down_pic_up, PicFlag_DOWN_UP, pic); }
	void set_button_down_pic_down(Picture const& pic) { set_pic(_down_pic_down, PicFlag_DOWN_DOWN, pic); }
	void set_button_center_pic_up(Picture const& pic) { set_pic(_center_pic_up, PicFlag_CENTER_UP, pic); }
	void set_button_center_pic_down(Picture const& pic) { set_pic(_center_pic_down, PicFlag_CENTER_DOWN, pic); }
	void remove_graduation_pic() { _pic_flags &= ~PicFlag_GRADUATION; }
	void remove_selection_pic() { _pic_flags &= ~PicFlag_SELECTION; }
	void remove_button_up_pic_up() { _pic_flags &= ~PicFlag_UP_UP; }
	void remove_button_up_pic_down() { _pic_flags &= ~PicFlag_UP_DOWN; }
	void remove_button_down_pic_up() { _pic_flags &= ~PicFlag_DOWN_UP; }
	void remove_button_down_pic_down() { _pic_flags &= ~PicFlag_DOWN_DOWN; }
	void remove_button_center_pic_up() { _pic_flags &= ~PicFlag_CENTER_UP; }
	void remove_button_center_pic_down() { _pic_flags &= ~PicFlag_CENTER_DOWN; }

	// The handle on top is drawn over the arrows and wins the hit test.
	void set_handle_on_top(bool flag) { _handle_on_top_flag = flag; }
	void set_be_in_quick_mode_time(double seconds) { _quick_mode_time = seconds; }
	void set_be_in_very_quick_mode_time(double seconds) { _very_quick_mode_time = seconds; }
	void set_quick_rep_time(float seconds) { _quick_rep_time = seconds; }
	void set_very_quick_rep_time(float seconds) { _very_quick_rep_time = seconds; }
	void set_quick_step(double step) { _quick_step = step; }
	void set_very_quick_step(double step) { _very_quick_step = step; }
	// Value change per pixel of handle drag.
	void set_mouse_step(double step) { _mouse_step = step; }

	// Not copied: the caller keeps the list alive while it is set. Ascending;
	// an empty list counts as none.
	void set_notch_list(std::vector<double> const& list) { _notch_list_ptr = &list; }
	void remove_notch_list() { _notch_list_ptr = nullptr; }

	// The value one step away, not clamped.
	double step_val(double val, double step) const;
	// Index of the first notch not below val; 0 without notches.
	int notch_nbr(double val) const;
	void butts_up() { _button_state = ButtonState_NONE; }
	void draw_handle(Rect const& zone, RenderingBufferInterface& buf) const;

	int get_button_state() const { return _button_state; }
	int get_repeat_mode() const { return _repeat_mode; }
	int get_timer_id() const { return _timer_id; }
	bool is_capturing() const { return _capture_flag; }

	void stop_user_action() override;

protected:
	void do_activate(bool flag) override;
	void do_highlight(int level, bool on) override;
	int redraw(Redraw& msg) override;
	int mouse_capture_lost(MouseCaptureLost& msg) override;
	int mouse_move(MouseMove& msg) override;
	int mouse_click(MouseClick& msg) override;
	int notify(Notify& msg) override;

private:
	enum PicFlag
	{
		PicFlag_GRADUATION = 0x01,
		PicFlag_SELECTION = 0x02,
		PicFlag_UP_UP = 0x04,
		PicFlag_UP_DOWN = 0x08,
		PicFlag_DOWN_UP = 0x10,
		PicFlag_DOWN_DOWN = 0x20,
		PicFlag_CENTER_UP = 0x40,
		PicFlag_CENTER_DOWN = 0x80
	};

	void set_pic(Picture& dst, int flag, Picture const& pic);
	bool has_pics(int flags) const { return (_pic_flags & flags) == flags; }
	bool has_notches() const { return _notch_list_ptr != nullptr && !_notch_list_ptr->empty(); }
	double get_step_sign() const { return (_button_state == ButtonState_UP) ? 1.0 : -1.0; }
	void start_arrow(int state);
	void start_handle();
	// Clamped into 0..1; a refusal ends the gesture.
	void change_val(double val);
	void draw_arrow(Picture const& up_pic, Picture const& down_pic, int flags, int state,
	                Rect const& zone, RenderingBufferInterface& buf) const;

	int _pic_flags = 0;
	int _button_state = ButtonState_NONE;
	int _repeat_mode = RepeatMode_WAITING;
	Picture _graduation_pic;
	Picture _selection_pic;
	Picture _up_pic_up;
	Picture _up_pic_down;
	Picture _down_pic_up;
	Picture _down_pic_down;
	Picture _center_pic_up;
	Picture _center_pic_down;
	bool _handle_on_top_flag = true;
	double _quick_mode_time = 0.5;
	double _very_quick_mode_time = 2.0;
	float _quick_rep_time = 0.1f;
	float _very_quick_rep_time = 0.03f;
	double _mouse_step = 1.0 / 180;
	double _quick_step = 0.001;
	double _very_quick_step = 0.005;
	double _press_time = 0;
	int _timer_id = -1;
	bool _capture_flag = false;
	std::vector<double> const* _notch_list_ptr = nullptr;
	bool _first_move_flag = false;
	int _last_y = 0;
};

}  // namespace pengui
