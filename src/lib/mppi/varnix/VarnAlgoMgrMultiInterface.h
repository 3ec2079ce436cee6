#pragma once

#include "mppi/varnix/VarnAlgoMgrInterface.h"

namespace mppi
{

// A manager choosing among several algorithms (modes).
class VarnAlgoMgrMultiInterface : public virtual VarnAlgoMgrInterface
{
public:
	~VarnAlgoMgrMultiInterface() override = default;

	virtual void do_set_mode(int mode) = 0;
	// -1 when no mode is set.
	virtual int do_get_mode() const = 0;
	virtual int do_get_nbr_modes() const = 0;
	virtual int do_get_mode_name(int mode, char* buf, int len) const = 0;
};

}  // namespace mppi
