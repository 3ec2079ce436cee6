#pragma once

#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

// A parameter whose name is prefix + (number + 1) + suffix, as "B1 Gain" for
// number 0. Virtual base for the same reason as ParamNamed.
class ParamNumbered : public virtual NormalizedParamInterface
{
public:
	using NormalizedParamInterface::init;

	ParamNumbered() = default;
	~ParamNumbered() override = default;

	virtual void init(double default_val, int automation_level, int nbr);
	void get_name(char* buf, long len) const override;
	// 0-based; -1 until init.
	virtual int get_param_nbr() const { return _nbr; }

private:
	virtual void do_get_name_prefix(char* buf, long len) const = 0;
	virtual void do_get_name(char* buf, long len) const = 0;

	int _nbr = -1;
};

}  // namespace mppi
