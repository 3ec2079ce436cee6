#pragma once

#include "brn/zwin/Event.h"
#include "brn/zwin/EventDispatcher.h"
#include "brn/zwin/EventTypeCounter.h"

namespace brn::zwin
{

// The user-input-lost event of a frame class T to a member function, in any
// pass.
template <class T>
class EventDispatcherStandardUserInput : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event& event);

	explicit EventDispatcherStandardUserInput(T& frame) : _frame(frame) {}

	void set_user_input_lost(Proc proc) { _proc = proc; }

	void get_cnt(EventTypeCounter& cnt) override
	{
		if (_proc != nullptr)
		{
			cnt.add_user_input_lost();
		}
	}

	void dispatch(Event& event) override
	{
		if (event.get_type() == Event::Type_USER_INPUT_LOST && _proc != nullptr)
		{
			(_frame.*_proc)(event);
		}
	}

private:
	T& _frame;
	Proc _proc = nullptr;
};

}  // namespace brn::zwin
