#pragma once

namespace mppi
{
class NormalizedParamInterface;
}
class FullJxvParamBase;
class JxvVarnAlgoMgr;

// The synthesizer DSP root's side of the parameter registry: finds the
// modulated parameter of a description. A modulated parameter's init asks the
// registry for this interface and refuses (std::bad_cast) any other registry.
class JxvParamMapInterface
{
public:
	virtual ~JxvParamMapInterface() = default;

	// Called once per modulated parameter, while the DSP part is built.
	virtual void map_jxv_param(mppi::NormalizedParamInterface const& param, FullJxvParamBase& jxv_param) = 0;
	// The Varnix manager, already constructed, whose mutation rules a
	// modulated parameter sets for its modulation settings; null: none.
	virtual JxvVarnAlgoMgr* use_varn_algo_mgr() { return nullptr; }
};
