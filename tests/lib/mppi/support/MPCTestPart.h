/*
 * Builds a DSP root whose parameter layout a test chooses through a set of indexes. The
 * constructor registers the visible parameters in index order, then the hidden ones with their own
 * manager, and calls init_hp() last, once both groups are in place.
 */
#pragma once

#include "mppi/midi/MPCDspPart.h"
#include "mppi/modulation/MidiModParam.h"
#include "mppi/params/ParamReserved.h"

#include "lib/mppi/support/DspStub.h"

#include <set>

namespace plx_test
{

// A MIDI-modulatable parameter, 0..1.
class MidiParam : public mppi::MidiModParam
{
public:
	void get_name(char* buf, long len) const override { if (len > 0) { buf[0] = '\0'; } }
	void get_unit(char* buf, long len) const override { if (len > 0) { buf[0] = '\0'; } }
	double denormalize_val(float norm) const override { return norm; }
	float normalize_val(double val) const override { return float(val); }

private:
	void do_print_val(char* buf, long len, double) const override { get_name(buf, len); }
	double do_scan_val(const char*, bool&) const override { return 0; }
};

// A DSP root with MIDI parameter control over nbr_params parameters, those
// in midi_set MIDI-modulatable, and nbr_hidden hidden parameters of its own.
class MPCTestPart : public DspStub, public mppi::MPCDspPart
{
public:
	MPCTestPart(int nbr_params, std::set<int> const& midi_set, int nbr_hidden = 7)
	:	mppi::MPCDspPart(nbr_params, nbr_hidden)
	{
		for (int i = 0; i < nbr_params; ++i)
		{
			// With nbr_params = 3 and midi_set = {1}, the loop registers a reserved, a MIDI and a
			// reserved parameter. Set entries outside 0..nbr_params-1 are never looked up and have
			// no effect.
			if (midi_set.count(i) > 0)
			{
				MidiParam* p = new MidiParam;
				register_param(ParamSPtr(p));
				p->init(0.0, 0);
			}
			else
			{
				register_param(ParamSPtr(new mppi::ParamReserved));
			}
		}
		register_own_hidden(nbr_hidden);
		init_hp();
	}

	void register_own_hidden(int nbr_hidden)
	{
		for (int k = 0; k < nbr_hidden; ++k)
		{
			use_hp_dsp_mgr().register_param(ParamSPtr(new mppi::ParamReserved));
		}
	}

	// The pointer is dereferenced unchecked, so pass only an index that was in midi_set.
	mppi::MidiModParam& midi(int i) { return *use_midi_mod_param(i); }

protected:
	void do_get_program_parameters(mppi::ProgramSlot& prog) override { PluginInternal::do_get_program_parameters(prog); }
};

}  // namespace plx_test
