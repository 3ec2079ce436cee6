#pragma once

#include "mppi/editor/ListenerBase.h"

namespace mppi
{

class NumParamMgrInterface2;

// A listener that belongs to a parameter manager, which sets itself here
// when the listener is handed to it. ListenerBase is virtual so that the
// time-notch decorators share the one their listener class has.
class NumParamListenerBase : public virtual ListenerBase
{
public:
	NumParamListenerBase() = default;
	~NumParamListenerBase() override = default;

	// A manager of a class the listener cannot serve is refused with a log
	// line and the listener stays without one: its toolkit events then do
	// nothing instead of failing a cast.
	void set_mgr(NumParamMgrInterface2& mgr);
	NumParamMgrInterface2* use_mgr() const { return _mgr_ptr; }

private:
	virtual bool do_accepts_mgr(NumParamMgrInterface2& /*mgr*/) const { return true; }

	NumParamMgrInterface2* _mgr_ptr = nullptr;
	bool _flag = true;
};

}  // namespace mppi
