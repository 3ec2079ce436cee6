/*
 * Couples a preset morpher with a small parameter set and its own recording host, so that a test
 * can watch what the morpher writes. Morpher writes reach the host through get_host(); with the
 * hook installed, the host passes plug-in-side writes back to the parameters here.
 */
#pragma once

#include "mppi/varnix/PMorpherDspPart.h"
#include "mppi/params/ParamReserved.h"

#include "lib/mppi/support/DspStub.h"
#include "lib/mppi/support/HostStub.h"

#include <set>
#include <string>

namespace plx_test
{

// A DSP object with a preset morpher and n plain parameters, some of them
// discrete or not morphable. The host applies the plug-in-side writes to the
// parameters unless told not to.
class MorphDsp
:	public mppi::PMorpherDspPart
,	public DspStub
{
public:
	class Param : public mppi::ParamReserved
	{
	public:
		Param(int range_type, bool morphable) : _range_type(range_type), _morphable(morphable) {}
		int get_range_type() const override { return _range_type; }
		bool is_morphable() const override { return _morphable; }
		int _range_type;
		bool _morphable;
	};

	MorphDsp(std::string const& name, int nbr_param, std::set<int> const& discrete, std::set<int> const& fixed, float min_freq = 10000, float max_freq = 30000)
	:	PMorpherDspPart(min_freq, max_freq)
	,	_name(name)
	{
		for (int i = 0; i < nbr_param; ++i)
		{
			const int range_type = (discrete.count(i) > 0) ? 1 : 0;
			// With nbr_param = 3, discrete = {1} and fixed = {2}, parameter 0 gets range type 0, 1
			// gets range type 1, and 2 gets range type 0 but is not morphable.
			register_param(ParamSPtr(new Param(range_type, fixed.count(i) == 0)));
		}
	}
	// Runs in the destructor body, while _host and the parameters still exist.
	~MorphDsp() override { restore_morpher(); }

	void apply_writes(bool flag)
	{
		// The hook starts out null, so plug-in-side writes are only recorded until this is called
		// with true.
		_host._pi_hook = flag ? &MorphDsp::apply : nullptr;
		_host._hook_obj = this;
	}

	int get_nbr_param() const override { return get_next_param_id(); }
	mppi::NormalizedParamInterface& get_param_ref(int index) const override { return use_param(index); }
	mppi::HostDspInterface* get_host() const override { return &_host; }
	std::string get_string_property(const char*) const override { return _name; }

	mutable HostStub _host;
	std::string _name;

protected:
	void do_get_program_parameters(mppi::ProgramSlot& prog) override { PluginInternal::do_get_program_parameters(prog); }

private:
	static void apply(void* obj, int index, float val) { static_cast<MorphDsp*>(obj)->use_param(index).set_norm_val(val); }
};

}  // namespace plx_test
