#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/FrameStrip.h"
#include "pengui/PicFrame.h"

namespace pengui
{

// A lamp: shows its value through a strip of frames (frame 0 dark, the last
// fully lit), fades in over the attack time and out over the release time.
// While shown, each tick of its refresh timer sends its listeners custom
// event 2, so that they can poll what the lamp displays and set its value.
class Diode : public ControlInterface
{
public:
	typedef PicFrame ButtonFrame;

	static constexpr long EVENT_REFRESH = 2;

	Diode() = default;
	// Cancels the refresh timer, so the window never ticks a dead lamp.
	~Diode() override;

	void set_nbr_button_frames(int n);
	int get_nbr_button_frames() const { return _frame_strip.get_nbr_frames(); }
	void set_button_pic(int index, Picture const& pic);
	void remove_button_pic(int index);
	void set_graduation_pic(Picture const& pic);
	void remove_graduation_pic();
	void set_selection_pic(Picture const& pic);
	void remove_selection_pic();
	void set_time_refresh(double seconds) { _refresh_period = float(seconds); }
	void set_attack_transition_time(double seconds) { _attack_time = seconds; }
	void set_release_transition_time(double seconds) { _release_time = seconds; }

	// Starts the refresh timer, replacing the one held.
	void activate_diode();
	void desactivate_diode();
	// Starts a fade; the caller then sets the new value.
	void start_anim();
	// One fade step at time now (seconds).
	void refresh_time_var(double now);

	bool is_animating() const { return _anim_flag; }
	int get_timer_id() const { return _timer_id; }
	double get_anim_pos() const { return _anim_pos; }
	// The frame the next redraw shows, -1 without frames.
	int get_shown_frame() const;

	// Ends the fade only; the refresh timer goes on.
	void stop_user_action() override;

protected:
	void do_activate(bool flag) override;
	int redraw(Redraw& msg) override;
	int notify(Notify& msg) override;
	int show_object(ShowObject& msg) override;

private:
	enum PicFlag
	{
		PicFlag_GRADUATION = 1,
		PicFlag_SELECTION = 2
	};

	Picture _graduation_pic;
	Picture _selection_pic;
	int _pic_flags = 0;
	FrameStrip _frame_strip { 0 };
	double _anim_start_time = 0;
	double _anim_pos = 0;
	int _timer_id = -1;
	double _attack_time = 0.0;
	double _release_time = 0.0;
	bool _anim_flag = false;
	float _refresh_period = 0.0f;
};

}  // namespace pengui
