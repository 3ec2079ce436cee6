#pragma once

#include "brn/zwin/Event.h"
#include "brn/zwin/EventDispatcher.h"
#include "brn/zwin/EventDispatcherStandardProcArrB.h"
#include "brn/zwin/EventTypeCounter.h"

#include <map>
#include <typeinfo>

namespace brn::zwin
{

// Conduct-changed events of a frame class T to its member functions, by the
// conduct's type and by pass (1 or 2). The entry of ConductNone catches the
// types that have no handler of their own.
template <class T>
class EventDispatcherStandardConduct : public EventDispatcher
{
public:
	typedef void (T::*Proc)(Event& event);
	typedef EventDispatcherStandardProcArrB<T> ProcArrB;
	class ConductNone
	{
	};

	explicit EventDispatcherStandardConduct(T& frame) : _frame(frame) {}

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
					cnt.add_conduct_changed(static_cast<Event::Pass>(pass));
				}
			}
		}
	}

	void dispatch(Event& event) override
	{
		if (event.get_type() != Event::Type_CONDUCT_CHANGED)
		{
			return;
		}
		const int pass = event.get_pass();
		Proc proc = find(event.get_conduct_change().get_type_ptr(), pass);
		if (proc == nullptr)
		{
			proc = find(&typeid(ConductNone), pass);
		}
		if (proc != nullptr)
		{
			(_frame.*proc)(event);
		}
	}

private:
	typedef std::map<std::type_info const*, ProcArrB, EventDispatcherStandardTypeLess> ProcMap;

	Proc find(std::type_info const* type_ptr, int pass) const
	{
		const auto it = _map.find(type_ptr);
		return (it == _map.end()) ? nullptr : it->second.get(pass);
	}

	T& _frame;
	ProcMap _map;
};

}  // namespace brn::zwin
