#pragma once

#include <cstdint>

namespace brn::zwin
{

class Event;
class Frame;

// A drag gesture owned by a frame: started by a press, fed with drags, ended
// by a release (commit) or by losing the input (revert). With the drag
// threshold on, tracking begins only after a small move or a second. GUI
// thread only.
class TrackerBase
{
public:
	enum State : int32_t
	{
		State_IDLE = 0,
		State_STARTED,
		State_TRACKING,
		State_ENDING
	};

	explicit TrackerBase(Frame& frame) : _frame(frame) {}
	TrackerBase(TrackerBase const& other) = delete;
	TrackerBase& operator=(TrackerBase const& other) = delete;
	virtual ~TrackerBase() = default;

	void start(Event& event);
	void track(Event& event);
	void stop(Event& event);
	// The capture went to another frame already, so it is not released.
	void mouse_target_lost();
	bool is_tracking() const { return _state == State_STARTED || _state == State_TRACKING; }
	State get_state() const { return _state; }

protected:
	void set_drag_threshold(bool flag) { _drag_threshold_flag = flag; }
	Frame& use_frame() const { return _frame; }
	double get_start_time() const { return _start_time; }

private:
	virtual bool do_start(Event& event) = 0;
	virtual void do_track(Event& event) = 0;
	virtual void do_key_changed(Event& /*event*/) {}
	virtual void do_commit(Event& event) = 0;
	virtual void do_revert() = 0;

	bool is_past_threshold(Event const& event) const;

	Frame& _frame;
	State _state = State_IDLE;
	bool _drag_threshold_flag = false;
	double _start_time = 0;
};

}  // namespace brn::zwin
