#pragma once

#include "pengui/MenuListenerInterface.h"

class MPCSrcCtrlListener;

// One item of the "MIDI Source" menu: choosing it selects its source.
class MPCSrcMenuListener : public pengui::MenuListenerInterface
{
public:
	MPCSrcMenuListener() = default;
	~MPCSrcMenuListener() override = default;

	void init(MPCSrcCtrlListener& owner, int src) { _owner_ptr = &owner; _src = src; }
	int get_src() const { return _src; }

private:
	void do_act() override;

	MPCSrcCtrlListener* _owner_ptr = nullptr;
	int _src = -1;
};
