#pragma once

#include "mppi/params/NormalizedParamInterface.h"

class FullJxvParamBase;

// What the range-keeping modifiers share: their parameter, its description and
// a copy of the description's plain range, all set by the parameter's init.
class ParModBase
{
public:
	void init(FullJxvParamBase& owner, mppi::NormalizedParamInterface const& param, double val_min, double val_max)
	{
		_owner_ptr = &owner;
		_param_ptr = &param;
		_val_min = val_min;
		_val_max = val_max;
	}

protected:
	mppi::NormalizedParamInterface const& use_param() const { return *_param_ptr; }
	double denormalize(float norm) const { return _param_ptr->denormalize_val(norm); }
	double clip(double val) const { return (val < _val_min) ? _val_min : (val > _val_max) ? _val_max : val; }

private:
	FullJxvParamBase* _owner_ptr = nullptr;
	mppi::NormalizedParamInterface const* _param_ptr = nullptr;
	// Empty until init.
	double _val_min = 1.0;
	double _val_max = 0.0;
};
