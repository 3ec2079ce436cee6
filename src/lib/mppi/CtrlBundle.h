#pragma once

namespace mppi
{

// A control, its listener and its manager kept as one object. Wires
// nothing: the owning panel binds them and stores the index.
template <class CT, class MT, class LT>
class CtrlBundle
{
public:
	CT _ctrl;
	LT _listener;
	MT _mgr;
	int _index = -1;
};

}  // namespace mppi
