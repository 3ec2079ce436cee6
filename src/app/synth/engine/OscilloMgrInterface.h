#pragma once

class FullJxvParamBase;

// The editor's scope as the knob managers see it: a selected knob's LFO and
// envelope are shown in the scopes until it is unselected.
class OscilloMgrInterface
{
public:
	virtual ~OscilloMgrInterface() = default;

	void select(FullJxvParamBase* param_ptr) { do_select(param_ptr); }
	void unselect(FullJxvParamBase* param_ptr) { do_unselect(param_ptr); }

private:
	virtual void do_select(FullJxvParamBase* param_ptr) = 0;
	virtual void do_unselect(FullJxvParamBase* param_ptr) = 0;
};
