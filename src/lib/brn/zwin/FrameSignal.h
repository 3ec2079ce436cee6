#pragma once

#include "brn/util/Delegate.h"
#include "brn/zwin/EventDispatcherStandard.h"
#include "brn/zwin/Frame.h"

namespace brn::zwin
{

// A ready-made frame for anything that behaves like a button: reports
// rollover, the phases of a press-and-release gesture and a signal when the
// gesture ends inside. Owners bind the public delegates; each is called with
// the frame's Event record. GUI thread only.
class FrameSignal : public Frame
{
public:
	// The record handed to every delegate.
	class Event
	{
	public:
		explicit Event(FrameSignal& frame) : _frame(frame) {}
		virtual ~Event() = default;

		FrameSignal& _frame;
		zwin::Event* _event_ptr = nullptr;
		bool _gesture_flag = false;
		// Whether the pointer is taken to be inside the frame.
		bool _inside_flag = false;
		double _press_time = 0;
		double _previous_time = 0;
		double _current_time = 0;
	};

	FrameSignal();
	~FrameSignal() override = default;

	void hit_test_default(Event& event);
	// The one place where the inside flag changes.
	void mouse_handle(bool inside_flag);

	void mouse_entered(zwin::Event& event) override;
	void mouse_exited(zwin::Event& event) override;
	void mouse_button_pressed(zwin::Event& event);
	void mouse_button_released(zwin::Event& event);
	void mouse_dragged(zwin::Event& event);
	void user_input_lost(zwin::Event& event);

	Event const& get_event() const { return _event; }
	void set_signal_on_press(bool flag) { _signal_on_press_flag = flag; }
	bool is_signal_on_press() const { return _signal_on_press_flag; }

	util::Delegate _rollover_begin;
	util::Delegate _rollover_end;
	util::Delegate _gesture_begin;
	util::Delegate _gesture_end;
	util::Delegate _gesture_entered;
	util::Delegate _gesture_exited;
	util::Delegate _gesture_signal;
	// Sets the record's inside flag for the record's input event.
	util::Delegate _hit_test;

private:
	void take(zwin::Event& event);
	bool run_hit_test();
	void signal(util::Delegate const& delegate);

	EventDispatcherStandard<FrameSignal> _dispatcher;
	Event _event;
	bool _signal_on_press_flag = false;
};

}  // namespace brn::zwin
