#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/FrameStrip.h"
#include "pengui/HighlightMixin.h"
#include "pengui/PicFrame.h"

namespace pengui
{

// Two-state toggle: each press flips the value between 0 and 1 and, with a
// transition time, animates through the frames between the two ends.
// Frame 0 shows 0, the last frame 1.
class FlipFlop : public ControlInterface, public virtual HighlightInterface, public virtual HighlightMixin
{
public:
	typedef PicFrame ButtonFrame;

	static constexpr float ANIM_PERIOD_S = 0.03f;

	FlipFlop() = default;
	~FlipFlop() override;

	// Discards every frame when n changes; pictures are set afterwards.
	void set_nbr_button_frames(int n);
	int get_nbr_button_frames() const { return _frame_strip.get_nbr_frames(); }
	void set_button_pic(int index, Picture const& pic);
	void remove_button_pic(int index);
	void set_graduation_pic(Picture const& pic);
	void remove_graduation_pic();
	void set_top_pic(Picture const& pic);
	void remove_top_pic();
	void set_selection_pic(Picture const& pic);
	void remove_selection_pic();

	// Below 1e-9 s the flip is immediate.
	void set_transition_time(double seconds) { _transition_time = seconds; }
	void set_top_alpha(float alpha) { _top_alpha = alpha; }
	// Also animates value changes that do not come from a press.
	void set_undirect_anim_flag(bool flag) { _undirect_anim_flag = flag; }
	// Redraws when the opacity changes.
	void set_transparency(float alpha);
	void start_anim();

	bool is_animating() const { return _timer_id >= 0; }
	int get_timer_id() const { return _timer_id; }
	double get_anim_pos() const { return _anim_pos; }
	// The frame the next redraw shows, -1 without frames.
	int get_shown_frame() const;

	void stop_user_action() override;

protected:
	void do_activate(bool flag) override;
	void do_highlight(int level, bool on) override;
	int redraw(Redraw& msg) override;
	int mouse_click(MouseClick& msg) override;
	int notify(Notify& msg) override;

private:
	enum PicFlag
	{
		PicFlag_GRADUATION = 1,
		PicFlag_TOP = 2,
		PicFlag_SELECTION = 4
	};

	void stop_anim();
	void check_undirect_anim();

	Picture _graduation_pic;
	Picture _top_pic;
	Picture _selection_pic;
	int _pic_flags = 0;
	FrameStrip _frame_strip { 2 };
	double _transition_time = 0.0;
	float _top_alpha = 0.0f;
	float _transparency = 1.0f;
	double _anim_start_time = 0;
	double _anim_pos = 0;
	int _timer_id = -1;
	float _last_val = 0;
	bool _undirect_anim_flag = false;
};

}  // namespace pengui
