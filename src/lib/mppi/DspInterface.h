#pragma once

namespace mppi
{

class NormalizedParamInterface;

// What the DSP part gives the framework: its host parameters in natural order.
class DspInterface
{
public:
	virtual ~DspInterface() = default;

	virtual int get_nbr_param() const = 0;
	// index from 0 to get_nbr_param() - 1; not checked.
	virtual NormalizedParamInterface& get_param_ref(int index) const = 0;
};

}  // namespace mppi
