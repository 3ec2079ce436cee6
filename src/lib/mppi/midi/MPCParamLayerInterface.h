#pragma once

namespace mppi
{

class MPCInterface;
class NormalizedParamInterface;

// The MIDI control settings of one parameter: 0 source, 1 sensitivity,
// 2 curve, each a hidden parameter.
class MPCParamLayerInterface
{
public:
	virtual ~MPCParamLayerInterface() = default;

	virtual const MPCInterface& use_mpc() const = 0;
	virtual MPCInterface& use_mpc() = 0;
	virtual int get_nbr_mc_params() const = 0;
	virtual const NormalizedParamInterface& use_mc_param(int index) const = 0;
	virtual NormalizedParamInterface& use_mc_param(int index) = 0;
};

}  // namespace mppi
