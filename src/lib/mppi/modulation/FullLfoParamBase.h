#pragma once

namespace mppi
{

// An LFO owner whose rate follows the tempo, kept in the registry's second LFO
// list and updated through PluginInternal::update_tempo_lfos.
class FullLfoParamBase
{
public:
	virtual ~FullLfoParamBase() = default;

	virtual void update_tempo() = 0;
};

}  // namespace mppi
