#pragma once

#include "pengui/Coord2D.h"

#include <cstdint>
#include <vector>

namespace pengui
{

class ControlInterface;

// The motion engine of knobs and faders: turns pointer movement into a
// target value, snaps it to notches, lets the shown value follow the target
// over time, or runs the value at a speed (attraction). It also holds the
// gesture's mouse capture and its 0.03 s timer, asked for through the
// owning control's send_message.
// Values are normalised (0..1), times are seconds of the process clock.
class PotBehaviour
{
public:
	enum Mode
	{
		Mode_IDLE = 0,
		Mode_DRAGGING = 1,
		Mode_ATTRACTING = 2
	};

	static constexpr float TIMER_PERIOD = 0.03f;   // s

	explicit PotBehaviour(ControlInterface& ctrl);
	PotBehaviour(PotBehaviour const&) = delete;
	PotBehaviour& operator=(PotBehaviour const&) = delete;
	// Releases the pointer and cancels the timer of a gesture in progress.
	virtual ~PotBehaviour();

	// The list is not copied and must outlive its use; an empty one counts as none.
	void set_notch_list(std::vector<double> const& list) { _notch_list_ptr = &list; }
	void remove_notch_list() { _notch_list_ptr = nullptr; }
	// Follow rate, in cycles per second.
	void set_notch_hardness(double rate) { _notch_hardness = rate; }
	void attract_set_uniform_mvt() { _uniform_flag = true; }
	// Relative to the control; where the pointer goes at the next release.
	void set_mouse_release_pos(Coord2D const& pos);

	int get_mode() const { return _mode; }
	bool is_moving() const { return _moving_flag; }
	int get_timer_id() const { return _timer_id; }
	bool is_attract_mvt_uniform() const { return _uniform_flag && _mode == Mode_ATTRACTING; }
	double get_final_val() const;
	double get_target_val() const { return _target_val; }
	double get_raw_pos() const { return _raw_pos; }
	double get_attract_speed() const { return _attract_speed; }
	bool is_mouse_captured() const { return _capture_flag; }

	// 0, or the window's refusal of the capture or the timer (then idle).
	int start_dragging(double cur_val);
	int start_attracting(double cur_val);
	// The attraction stops at the target on its side.
	int start_attracting_with_target_val(double cur_val, double target);
	// The button is up: the timer goes on until the owner stops.
	void stop_mouse_capture();
	void stop();
	// The window already dropped the capture: no release will be sent.
	void mouse_capture_lost() { _capture_flag = false; }

	// prim: movement (or position) along the value axis, positive toward
	// larger values; sec: across it. pix_range: pixels for the whole range.
	void drag_record_mouse_move(int prim, int sec, int pix_range, double sec_rate);
	void drag_move_target_val(double delta);
	void drag_set_target_val(double pos);
	void find_nearest_notch(double pos, double cur);

	// One follow step of val toward the target; whether val changed.
	bool drag(double& val, double time);
	// One attraction step at speed (units per second); whether val changed.
	bool attract(double& val, double time, double speed);

private:
	int start_gesture(int mode, int tracking_type);
	void move_raw_pos(double step);
	void update_target();
	bool has_notches() const { return _notch_list_ptr != nullptr && !_notch_list_ptr->empty(); }

	double _prev_dist = 0;
	double _raw_pos = 0;
	double _target_val = 0;
	double _notch_hardness = 3.0;
	int _axis = 0;
	float _avg_prim = 0;
	float _avg_sec = 0;
	std::int64_t _sec_travel = 0;
	bool _first_move_flag = false;
	int _last_pos_prim = 0;
	int _last_pos_sec = 0;
	double _attract_speed = 0;
	bool _uniform_flag = false;
	double _last_time = 0;
	std::vector<double> const* _notch_list_ptr = nullptr;
	ControlInterface& _ctrl;
	Coord2D _release_pos;
	bool _release_pos_flag = false;
	int _timer_id = -1;
	int _mode = Mode_IDLE;
	bool _capture_flag = false;
	bool _moving_flag = false;
	bool _bounded_flag = false;
	double _min_val = 0.0;
	double _max_val = 1.0;
};

}  // namespace pengui
