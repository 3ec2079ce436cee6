#pragma once

namespace brn::zwin
{

class Event;
class Frame;

// The frame that is to take the keyboard focus while a keyboard-catch-focus
// event travels the tree.
class KeyboardCatchFocus
{
public:
	explicit KeyboardCatchFocus(Event& event) : _event(event) {}
	virtual ~KeyboardCatchFocus() = default;

	void set(Frame& frame)
	{
		_frame_ptr = &frame;
		_set_flag = true;
	}
	void reset()
	{
		_frame_ptr = nullptr;
		_set_flag = false;
	}
	bool is_set() const { return _set_flag; }
	Frame* get_frame_ptr() const { return _frame_ptr; }
	Event& use_event() const { return _event; }

private:
	Event& _event;
	bool _set_flag = false;
	Frame* _frame_ptr = nullptr;
};

}  // namespace brn::zwin
