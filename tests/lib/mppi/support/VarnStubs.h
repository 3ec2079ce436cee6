#pragma once

#include "basic/str_fnc.h"
#include "mppi/varnix/VarnAlgoMgrMixin.h"
#include "mppi/varnix/VarnAlgoMgrMultiInterface.h"
#include "mppi/varnix/VarnDspPart.h"

#include "lib/mppi/support/DspStub.h"

namespace plx_test
{

// A Varnix manager with the synthesizer's seven mode names, keeping the last
// mode it is given; no algorithms.
class VarnNamesMgr
:	public mppi::VarnAlgoMgrMultiInterface
,	public mppi::VarnAlgoMgrMixin
{
public:
	void do_set_sample_freq(float) override {}
	void do_set_mode(int mode) override { _mode = mode; ++_nbr_set; }
	int do_get_mode() const override { return _mode; }
	int do_get_nbr_modes() const override { return 7; }
	int do_get_mode_name(int mode, char* buf, int len) const override
	{
		static const char* const name_arr[] = {
			"Morphing", "Morphing Back&Forth", "LFO Modifier MW", "LFO Modifier Notes",
			"Multi-parameter Ctrl", "Mutate", "Part mutation"
		};
		basic::strncpy_0(buf, name_arr[mode], len);
		return 0;
	}

	int _mode = -1;
	int _nbr_set = 0;
};

// A DSP object with its Varnix part and nothing else.
class VarnDspStub
:	public DspStub
,	public mppi::VarnDspPart
{
protected:
	void do_get_program_parameters(mppi::ProgramSlot& prog) override
	{
		PluginInternal::do_get_program_parameters(prog);
	}
};

}  // namespace plx_test
