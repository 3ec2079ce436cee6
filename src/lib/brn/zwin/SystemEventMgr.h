#pragma once

#include "brn/zwin/SystemEvent.h"

namespace brn::zwin
{

class View;

// Turns native input snapshots into the view's input calls, one call per
// difference from the last known state, until both agree.
class SystemEventMgr
{
public:
	explicit SystemEventMgr(View& view);
	SystemEventMgr(SystemEventMgr const& other) = delete;
	SystemEventMgr& operator=(SystemEventMgr const& other) = delete;
	virtual ~SystemEventMgr() = default;

	// True when a keyboard or text call ended blocked (the native event was
	// handled). A snapshot with a NaN coordinate is refused: it would never
	// compare equal.
	bool process(SystemEvent& next);
	bool handle_key(SystemEvent const& next);

	SystemEvent const& get_known() const { return _known; }

private:
	View& _view;
	SystemEvent _known;
};

}  // namespace brn::zwin
