#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/FrameStrip.h"
#include "pengui/PicFrame.h"

namespace pengui
{

// Momentary button without a value: a press goes at once to the listeners
// as custom event 0 with the click, and the button plays its frames up to
// the last one in the first half of the transition time and back to frame 0
// in the second half. The release is ignored. A lit button (the state it
// stands for is on) shows its lit frames in place of its own, when it has
// them.
class PushButton : public ControlInterface
{
public:
	typedef PicFrame ButtonFrame;

	static constexpr long EVENT_PRESSED = 0;
	static constexpr float ANIM_PERIOD_S = 0.03f;

	PushButton() = default;
	~PushButton() override = default;

	// A new count discards every frame; pictures are set afterwards.
	void set_nbr_button_frames(int n);
	int get_nbr_button_frames() const { return _frame_strip.get_nbr_frames(); }
	void set_button_pic(int index, Picture const& pic);
	void remove_button_pic(int index);
	void set_graduation_pic(Picture const& pic);
	void remove_graduation_pic();
	void set_selection_pic(Picture const& pic);
	void remove_selection_pic();
	void set_top_pic(Picture const& pic);
	void remove_top_pic();
	void show_top_pic(bool flag);
	// A new count discards every lit frame; 0, the default, leaves a lit
	// button looking as an unlit one.
	void set_nbr_lit_frames(int n);
	void set_lit_pic(int index, Picture const& pic);
	void set_lit(bool flag);
	bool is_lit() const { return _lit_flag; }
	// Below 1e-9 s the button never animates.
	void set_transition_time(double seconds) { _transition_time = seconds; }
	// Opacity of the frame while disabled.
	void set_disabled_transparency(float alpha) { _disabled_alpha = alpha; }

	double get_anim_pos() const { return _anim_pos; }
	int get_timer_id() const { return _timer_id; }
	// The frame the next redraw shows, -1 without frames.
	int get_shown_frame() const { return use_strip().get_index(_anim_pos); }

	void stop_user_action() override;

protected:
	void do_activate(bool flag) override;
	int redraw(Redraw& msg) override;
	int mouse_click(MouseClick& msg) override;
	int notify(Notify& msg) override;

private:
	enum PicFlag
	{
		PicFlag_GRADUATION = 1,
		PicFlag_SELECTION = 2,
		PicFlag_TOP = 4
	};

	FrameStrip const& use_strip() const;

	Picture _graduation_pic;
	Picture _selection_pic;
	Picture _top_pic;
	FrameStrip _frame_strip { 2 };
	FrameStrip _lit_strip { 0 };
	double _transition_time = 0.1;
	bool _top_pic_shown_flag = false;
	bool _lit_flag = false;
	double _click_time = 0;
	double _anim_pos = 0;
	int _pic_flags = 0;
	int _timer_id = -1;
	float _disabled_alpha = 0.7f;
};

}  // namespace pengui
