#pragma once

namespace mppi
{

// A control, its listener and its manager kept as one object. Wires
// nothing: the owning panel binds them and stores the index. Construction
// and destruction are in CtrlBundle.hpp, so each bundle is made once, in
// the source that instantiates it.
template <class CT, class MT, class LT>
class CtrlBundle
{
public:
	CtrlBundle();
	CtrlBundle(CtrlBundle const&) = delete;
	CtrlBundle& operator=(CtrlBundle const&) = delete;
	~CtrlBundle();

	CT _ctrl;
	LT _listener;
	MT _mgr;
	int _index = -1;
};

}  // namespace mppi
