#pragma once

namespace mppi
{

// Changes hidden parameters (settings the host neither sees nor automates),
// numbered 0, 1, 2 ... in registration order.
class HPCmdInterface
{
public:
	virtual ~HPCmdInterface() = default;

	virtual void set_param(int index, float norm_val) = 0;
	virtual int get_nbr_param() const = 0;
};

}  // namespace mppi
