/*
 * Builds a small DSP object from a parameter count and a set of indices. The constructor registers
 * the parameters and hooks the host stub back to the object, so a value sent to the host lands in
 * the same registry that norm() and plain() read.
 */
#pragma once

#include "mppi/modulation/ParamLfoPer.h"
#include "mppi/params/ParamReserved.h"
#include "mppi/host/PluginInternal.h"

#include "lib/mppi/support/DspStub.h"
#include "lib/mppi/support/HostStub.h"

#include <set>

namespace plx_test
{

// A DSP object of plain parameters (normalized = plain) and some LFO periods
// (1/64 to 256 beats on the period's own scale). The host applies every
// plug-in-side write to the parameter.
class VarnixDsp
:	public mppi::PluginInternal
,	public DspStub
{
public:
	typedef mppi::ParamLfoPer<mppi::TimeUnit::BasicUnitType_BEAT> LfoPer;

	class PerParam : public mppi::ParamReserved
	{
	public:
		double denormalize_val(float norm) const override { return LfoPer::conv_n_to_d(norm); }
		float normalize_val(double val) const override { return LfoPer::conv_d_to_n(val); }
	};

	VarnixDsp(int nbr_param, std::set<int> const& per_set)
	{
		for (int index = 0; index < nbr_param; ++index)
		{
			// An entry of per_set at or above nbr_param has no effect.
			register_param(ParamSPtr((per_set.count(index) > 0) ? new PerParam : new mppi::ParamReserved));
		}
		// The host keeps a plain pointer to this object, which must stay at its address while the
		// hook can be called.
		_host._pi_hook = &VarnixDsp::apply;
		_host._hook_obj = this;
	}

	int get_nbr_param() const override { return get_next_param_id(); }
	mppi::NormalizedParamInterface& get_param_ref(int index) const override { return use_param(index); }
	mppi::HostDspInterface* get_host() const override { return &_host; }

	float norm(int index) const { return use_param(index).get_norm_val(); }
	double plain(int index) const { return use_param(index).get_val(); }

	// Mutable because get_host() is const but hands out a non-const pointer.
	mutable HostStub _host;

protected:
	void do_get_program_parameters(mppi::ProgramSlot& prog) override { PluginInternal::do_get_program_parameters(prog); }

private:
	static void apply(void* obj, int index, float val) { static_cast<VarnixDsp*>(obj)->use_param(index).set_norm_val(val); }
};

}  // namespace plx_test
