#pragma once

namespace mppi
{
class NormalizedParamInterface;
}
class FullJxvParamBase;
class MutationRuleSinkInterface;

// The synthesizer DSP root's side of the parameter registry: finds the
// modulated parameter of a description. A modulated parameter's init asks the
// registry for this interface and refuses (std::bad_cast) any other registry.
class JxvParamMapInterface
{
public:
	virtual ~JxvParamMapInterface() = default;

	// Called once per modulated parameter, while the DSP part is built.
	virtual void map_jxv_param(mppi::NormalizedParamInterface const& param, FullJxvParamBase& jxv_param) = 0;
	// Where a modulated parameter sets the mutation rules of its modulation
	// settings, already constructed; null: none.
	virtual MutationRuleSinkInterface* use_mutation_rule_sink() { return nullptr; }
};
