#pragma once

#include "pengui/HighlightMixin.h"
#include "pengui/PotBehaviour.h"
#include "pengui/PotInterface.h"
#include "basic/DynArray.h"

#include <memory>
#include <vector>

namespace pengui
{

// The rotary control: a value 0..1 shown as an angle, drawn from pictures
// (graduation, a button chosen from a strip of frames and optionally turned,
// a spot travelling on a circle with its shadow, mask, highlights, selection,
// an arrow while dragging, the top layer). Dragging changes the value, a
// press in a lower corner runs it toward that end, a double click resets it.
// Angles are in turns, counter-clockwise from 3 o'clock with y up; the
// control origin is the knob's centre.
class Knob : public PotInterface, public virtual HighlightMixin
{
public:
	class ButtonFrame
	{
	public:
		Picture _pic;
		bool _present_flag = false;
	};

	enum PicFlag
	{
		PicFlag_SPOT = 1,
		PicFlag_GRADUATION = 2,
		PicFlag_SELECTION = 4,
		PicFlag_ARROW = 8,
		PicFlag_SPOT_SHADOW = 16,
		PicFlag_MASK = 32
	};

	Knob();
	~Knob() override;

	// Discards every frame set before; at least one frame is kept.
	void set_nbr_button_frames(int n);
	int get_nbr_button_frames() const { return (_skin_uptr != nullptr) ? int(_skin_uptr->_frame_arr.size()) : 1; }
	// Indexes outside the strip are ignored.
	void set_button_pic(int index, Picture const& pic);
	void remove_button_pic(int index);
	void set_button_angle_base(float turns) { _button_angle_base = turns; }
	void set_button_angle_per(float turns) { _button_angle_per = turns; }
	void set_rotating_button_flag(bool flag) { _rotating_button_flag = flag; }
	void set_spot_pic(Picture const& pic);
	void set_spot_shadow_pic(Picture const& pic);
	void remove_spot_shadow_pic() { _pic_flags &= ~PicFlag_SPOT_SHADOW; }
	void set_spot_shadow_offset(float x, float y);
	void set_rotating_spot_flag(bool flag) { _rotating_spot_flag = flag; }
	void set_arrow_pic(Picture const& pic);
	void remove_arrow_pic() { _pic_flags &= ~PicFlag_ARROW; }
	void set_angles(float start, float range);
	void set_radius(float pixels) { _radius = pixels; }
	void set_height(int pixels) { _height = pixels; }
	void set_xy_rate(float rate) { _xy_rate = rate; }
	void set_side_click_speed(float speed) { _side_click_speed = speed; }

	void set_graduation_pic(Picture const& pic) override;
	void remove_graduation_pic() override { _pic_flags &= ~PicFlag_GRADUATION; }
	void set_mask_pic(Picture const& pic) override;
	void remove_mask_pic() override { _pic_flags &= ~PicFlag_MASK; }
	void set_selection_pic(Picture const& pic) override;
	void remove_selection_pic() override { _pic_flags &= ~PicFlag_SELECTION; }
	void set_notch_list(std::vector<double>& list) override { use_pot_rw().set_notch_list(list); }
	void remove_notch_list() override { use_pot_rw().remove_notch_list(); }
	void set_notch_hardness(double rate) override { use_pot_rw().set_notch_hardness(rate); }
	void set_transparency(float t) override;

	// Angle of the value v, in radians.
	double compute_angle(double val) const;
	// Spot position for the current value, relative to the centre.
	void get_spot_pos(float& x, float& y) const;
	// Frame shown for the angle a (radians) and the turn r that completes it.
	int find_button_frame(double angle, float& turn) const;
	int get_pic_flags() const { return _pic_flags; }
	PotBehaviour const& use_pot() const { return use_pot_rw(); }
	bool is_released() const { return _released_flag; }
	bool is_pressed() const { return _pressed_flag; }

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
	// The pictures, made on the first one set: a knob that is never skinned
	// (one per host parameter no panel shows) stays small.
	class Skin
	{
	public:
		Skin() { _frame_arr.resize(1); }

		Picture _graduation_pic;
		Picture _spot_pic;
		Picture _spot_shadow_pic;
		Picture _mask_pic;
		Picture _selection_pic;
		Picture _arrow_pic;
		basic::DynArray<ButtonFrame> _frame_arr;
	};

	// -1 lower left, 1 lower right, 0 elsewhere.
	int find_corner_zone(Coord2D const& pos) const;
	Skin& use_skin();
	// The gesture state, made on the first use: a knob never handled by the
	// mouse does without it.
	PotBehaviour& use_pot_rw() const;
	int get_pot_mode() const { return (_pot_uptr != nullptr) ? _pot_uptr->get_mode() : PotBehaviour::Mode_IDLE; }
	// Frame 0 when no skin was made: absent.
	ButtonFrame const& use_frame(int index) const;

	std::unique_ptr<Skin> _skin_uptr;
	int _pic_flags = 0;
	float _button_angle_base = 0.0f;
	float _button_angle_per = 1.0f;
	float _xy_rate = 0.0f;
	float _start_angle = 0.625f;
	float _angle_range = -0.75f;
	float _radius = 0.0f;
	float _side_click_speed = 1.0f;
	float _shadow_x = 0;
	float _shadow_y = 0;
	int _height = 200;
	bool _rotating_spot_flag = false;
	bool _rotating_button_flag = false;
	float _transparency = 1.0f;
	mutable std::unique_ptr<PotBehaviour> _pot_uptr;
	Coord2D _click_pos;
	float _attract_speed = 0;
	bool _released_flag = false;
	bool _pressed_flag = false;
};

}  // namespace pengui
