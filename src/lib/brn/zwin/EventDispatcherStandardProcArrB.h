#pragma once

#include "brn/zwin/Event.h"

#include <array>
#include <map>
#include <typeinfo>

namespace brn::zwin
{

class EventTypeCounter;

// Handlers for passes 1 and 2 of one conduct or custom type.
template <class T>
class EventDispatcherStandardProcArrB
{
public:
	typedef void (T::*Proc)(Event& event);

	Proc get(int pass) const { return (pass == 1 || pass == 2) ? _proc_arr[pass - 1] : nullptr; }
	void set(int pass, Proc proc) { _proc_arr[pass - 1] = proc; }

private:
	std::array<Proc, 2> _proc_arr {};
};

// Orders type identities by address, as the maps of conduct and custom
// handlers are keyed.
struct EventDispatcherStandardTypeLess
{
	bool operator()(std::type_info const* a, std::type_info const* b) const { return std::less<>()(a, b); }
};

}  // namespace brn::zwin
