#pragma once

#include "mppi/hidden/HPListenerBase.h"

namespace mppi
{

class VarnixParamMgr;

// A hidden-parameter listener of a Varnix setting, which knows the record
// binding the setting's knob and boxes.
class VarnixListenerBase : public HPListenerBase
{
public:
	VarnixListenerBase() = default;
	~VarnixListenerBase() override = default;

	void set_param_mgr(VarnixParamMgr& mgr) { _param_mgr_ptr = &mgr; }
	// Null until set.
	VarnixParamMgr* use_param_mgr() const { return _param_mgr_ptr; }

	// Text of the plain value that norm stands for; empty while unbound.
	void print_norm_val(char* buf, long len, double norm) const;

	static constexpr long TXT_LEN = 128;

private:
	VarnixParamMgr* _param_mgr_ptr = nullptr;
};

}  // namespace mppi
