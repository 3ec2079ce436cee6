#pragma once

#include "mppi/host/PluginInternal.h"

namespace mppi
{

class NotifiedInterface;

// The settings a modulator registered, held with the registry: whoever else
// still holds one when the modulator goes, it is told that nobody observes
// it any more. Main thread, like the registration.
class ModSubParamSet
{
public:
	static constexpr int MAX_NBR = 8;

	explicit ModSubParamSet(NotifiedInterface& obs) : _obs(obs) {}
	~ModSubParamSet();

	ModSubParamSet(ModSubParamSet const&) = delete;
	ModSubParamSet& operator=(ModSubParamSet const&) = delete;

	// Beyond MAX_NBR a setting is not held; it is still told at the end,
	// as long as the registry keeps it.
	void add(PluginInternal::ParamSPtr const& param_sptr);
	int get_nbr() const { return _nbr; }

private:
	NotifiedInterface& _obs;
	PluginInternal::ParamSPtr _param_arr[MAX_NBR];
	int _nbr = 0;
};

}  // namespace mppi
