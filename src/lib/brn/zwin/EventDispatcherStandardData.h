/*
 * Keeps one handler per pass for dropped data, calls the one for the event's pass and reports the
 * bound ones to the counter.
 */
#pragma once

#include "brn/zwin/Event.h"
#include "brn/zwin/EventDispatcher.h"
#include "brn/zwin/EventTypeCounter.h"

#include <array>

namespace brn::zwin
{

// Data-dropped events of a frame class T to its member functions, for passes
// 1 and 2.
template <class T>
class EventDispatcherStandardData : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event& event);

	explicit EventDispatcherStandardData(T& frame) : _frame(frame) {}

	// pass 1 or 2.
	void set_data_dropped(int pass, Proc proc) { _proc_arr[pass - 1] = proc; }

	void get_cnt(EventTypeCounter& cnt) override
	{
		for (int pass = 1; pass <= 2; ++pass)
		{
			if (_proc_arr[pass - 1] != nullptr)
			{
				cnt.add_data_dropped(static_cast<Event::Pass>(pass));
			}
		}
	}

	void dispatch(Event& event) override
	{
		const int pass = event.get_pass();
		// The pass is checked before it becomes an index, since the target pass, 0, would give -1.
		if (event.get_type() == Event::Type_DATA_DROPPED && (pass == 1 || pass == 2) && _proc_arr[pass - 1] != nullptr)
		{
			(_frame.*_proc_arr[pass - 1])(event);
		}
	}

private:
	T& _frame;
	// Indexed by pass - 1; the braces make both entries null, which means no handler.
	std::array<Proc, 2> _proc_arr {};
};

}  // namespace brn::zwin
