#pragma once

#include "mppi/varnix/ParamMutatorList.h"
#include "mppi/varnix/PresetMutatorBase.h"

namespace mppi
{

// Applies each parameter's rule in ascending parameter order, so the draws of
// rules shared between parameters follow that order.
template <int N>
class PresetMutator : public PresetMutatorBase
{
public:
	~PresetMutator() override = default;

	void do_mutate(ProgramSlot& dst, ProgramSlot const& src, float amount) override;
	// Parameters outside first..first + count - 1 and outside either
	// program's values are left alone; so are slots without a rule.
	void do_mutate(ProgramSlot& dst, ProgramSlot const& src, float amount, int first, int count) override;

	ParamMutatorList<N> _mutator_list;
};

extern template class PresetMutator<1216>;

}  // namespace mppi
