#pragma once

#include "pengui/ControlInterface.h"
#include "pengui/FrameStrip.h"
#include "pengui/HighlightMixin.h"
#include "pengui/PicFrame.h"

namespace pengui
{

// Multi-position selector: n positions, each drawn by its own picture whose
// box is also where a click selects it. The value v shows position
// round((n − 1) × v); selecting position i sets the value i / (n − 1).
// The switch holds the mouse from the press to the release.
class Switch : public ControlInterface, public virtual HighlightInterface, public virtual HighlightMixin
{
public:
	typedef PicFrame ButtonFrame;

	Switch() = default;
	~Switch() override = default;

	// A new count empties every frame; the same count keeps them.
	void set_nbr_buttons(int n);
	int get_nbr_buttons() const { return _frame_strip.get_nbr_frames(); }
	void set_button_pic(int index, Picture const& pic);
	void remove_button_pic(int index);
	void set_graduation_pic(Picture const& pic);
	void remove_graduation_pic();
	void set_selection_pic(Picture const& pic);
	void remove_selection_pic();

	// The position the value shows, -1 without positions.
	int get_position() const { return _frame_strip.get_index(get_val()); }
	bool is_capturing() const { return _capture_flag; }

	void stop_user_action() override;

protected:
	void do_activate(bool flag) override;
	void do_highlight(int level, bool on) override;
	int redraw(Redraw& msg) override;
	int mouse_capture_lost(MouseCaptureLost& msg) override;
	int mouse_click(MouseClick& msg) override;

private:
	enum PicFlag
	{
		PicFlag_GRADUATION = 1,
		PicFlag_SELECTION = 2
	};

	// -1 when p (control coordinates) hits no position.
	int find_position(Coord2D const& p) const;

	Picture _graduation_pic;
	Picture _selection_pic;
	FrameStrip _frame_strip { 2 };
	int _pic_flags = 0;
	bool _capture_flag = false;
};

}  // namespace pengui
