#pragma once

#include "brn/zwin/Event.h"
#include "brn/zwin/EventDispatcher.h"
#include "brn/zwin/EventDispatcherStandardProcArrB.h"
#include "brn/zwin/EventTypeCounter.h"

#include <map>
#include <typeinfo>

namespace brn::zwin
{

// Custom messages of a frame class T to its member functions, by the
// payload's type and by pass (1 or 2). Types without an entry go nowhere.
template <class T>
class EventDispatcherStandardCustom : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event& event);
	typedef EventDispatcherStandardProcArrB<T> ProcArrB;

	explicit EventDispatcherStandardCustom(T& frame) : _frame(frame) {}

	template <class C>
	void set(int pass, Proc proc)
	{
		_map[&typeid(C)].set(pass, proc);
	}

	void get_cnt(EventTypeCounter& cnt) override
	{
		for (auto const& [type_ptr, arr] : _map)
		{
			for (int pass = 1; pass <= 2; ++pass)
			{
				if (arr.get(pass) != nullptr)
				{
					cnt.add_custom_sent(static_cast<Event::Pass>(pass));
				}
			}
		}
	}

	void dispatch(Event& event) override
	{
		if (event.get_type() != Event::Type_CUSTOM_SENT)
		{
			return;
		}
		const auto it = _map.find(event.get_custom().get_type_ptr());
		if (it == _map.end())
		{
			return;
		}
		const Proc proc = it->second.get(event.get_pass());
		if (proc != nullptr)
		{
			(_frame.*proc)(event);
		}
	}

private:
	typedef std::map<std::type_info const*, ProcArrB, EventDispatcherStandardTypeLess> ProcMap;

	T& _frame;
	ProcMap _map;
};

}  // namespace brn::zwin
