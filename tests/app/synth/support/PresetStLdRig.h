/*
 * Builds preset programs whose contents follow from a seed, and checks part by part where the
 * contents of a program came from. make_part_prog fills a JxvPreset and encodes it into a
 * ProgramSlot; the checks go the other way, decoding slots and comparing one flag bit at a time.
 * StLdRig joins a manager to a bank of such programs and to two recorders, so a test drives mgr
 * and then reads what arrived in dsp and host.
 */
#pragma once

#include "synth/presets/JxvPreset.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/JxvPresetStLdMgr.h"
#include "synth/presets/PresetFltFlag.h"

#include "lib/mppi/support/DspStub.h"
#include "lib/mppi/support/HostGuiStub.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plx_test
{

// A DSP part whose current program is a plain record: what it is given is
// what it gives back.
class ProgramDsp : public DspStub
{
public:
	void set_program_name(std::string const& name) override { _name = name; _name_log.push_back(name); }
	std::string get_program_name() const override { return _name; }

	std::string _name = "Engine";
	mppi::ProgramSlot _cur;
	mppi::BkgInterface* _bkg_ptr = nullptr;
	std::vector<std::string> _name_log;
	int _nbr_set = 0;

protected:
	mppi::BkgInterface* do_get_bkg() const override { return _bkg_ptr; }
	// Takes the whole slot but leaves _name alone: get_program_name answers only what
	// set_program_name was given.
	void do_set_program(mppi::ProgramSlot const& prog) override { _cur = prog; ++_nbr_set; }
	void do_get_program(mppi::ProgramSlot& prog) override
	{
		// The name is not the engine's to write.
		const std::string name = prog.get_name();
		// The assignment replaces the caller's name too, so the saved one must go back after it.
		prog = _cur;
		prog.set_name(name);
	}
};

// Only records: a program sent here does not reach ProgramDsp, so its _cur stays as it was.
class BankHost : public HostGuiStub
{
public:
	void update_dsp_bank(mppi::BankManager const& bank) override { _posted.push_back(bank); }
	void set_program(mppi::ProgramSlot const& prog, int) override { _set_programs.push_back(prog); }
	std::vector<mppi::BankManager> _posted;
	std::vector<mppi::ProgramSlot> _set_programs;
};

// A program whose every part is told apart by seed: parameters, polyphony,
// Varnix values and MIDI modulation, samples, author and LFO phases.
inline mppi::ProgramSlot make_part_prog(int seed, std::string const& name, std::string const& author = "")
{
	JxvPreset p;
	for (int i = 0; i < JxvPreset::NBR_PARAM; ++i)
	{
		// Values lie in 0 to 0.999 for seeds from 0 up, and the next seed shifts them by 0.037:
		// seed 2 gives parameter 5 the value (74 + 5) / 1000 = 0.079.
		p.set_param(i, float((seed * 37 + i) % 1000) / 1000.0f);
	}
	p.set_polyphony(seed + 1);
	p.get_varn_desc().set_varnix_sensitivity(float(seed) * 0.125f);
	p.set_nbr_midi_mod(seed % 4 + 1);
	for (int m = 0; m < p.get_nbr_midi_mod(); ++m)
	{
		p.get_midi_mod(m).set_param(seed + m);
		p.get_midi_mod(m).set_src((seed + m) % 20);
		p.get_midi_mod(m).set_curve(1);
		p.get_midi_mod(m).set_lvl(0.5);
	}
	p.get_spl_set(0).set_activity(true);
	p.get_spl_set(0).set_name(("^/spl" + std::to_string(seed) + ".wav").c_str());
	// The temporary string behind either pointer lives until the call returns.
	p.set_auth_name(author.empty() ? ("author" + std::to_string(seed)).c_str() : author.c_str());
	p.set_nbr_lfo(3);
	for (int l = 0; l < 3; ++l)
	{
		// Phases repeat every four seeds: seed 3 gives 0.75, 0 and 0.25, and so does seed 7.
		p.set_lfo_phase(l, double((seed + l) % 4) * 0.25);
	}
	mppi::ProgramSlot prog;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(p, prog);
	prog.set_name(name);
	return prog;
}

inline mppi::BankManager make_part_bank(int seed0, std::string const& prefix, int nbr = 12)
{
	mppi::BankManager bank(nbr);
	for (int p = 0; p < nbr; ++p)
	{
		bank[p] = make_part_prog(seed0 + p, prefix + std::to_string(p));
	}
	return bank;
}

inline JxvPreset decode(mppi::ProgramSlot const& prog)
{
	JxvPresetCodec codec;
	JxvPreset p;
	codec.program_slot_to_jxv_preset(prog, p);
	return p;
}

inline std::string author_of(mppi::ProgramSlot const& prog)
{
	char buf[64];
	decode(prog).get_auth_name(buf, sizeof(buf));
	return buf;
}

inline std::string sample_of(mppi::ProgramSlot const& prog)
{
	// The returned string is built before the decoded temporary goes.
	return decode(prog).get_spl_set(0).use_name();
}

// The part flag that holds parameter i.
inline int64_t part_of_param(int i)
{
	// Each flag covers up to two half-open ranges; the lowest flag that holds i wins, and 0 means
	// that none does.
	for (int b = 0; b < 16; ++b)
	{
		int64_t f1, e1, f2, e2;
		JxvPresetCodec::get_param_range(int64_t(1) << b, f1, e1, f2, e2);
		if ((i >= f1 && i < e1) || (i >= f2 && i < e2))
		{
			return int64_t(1) << b;
		}
	}
	return 0;
}

// Whether one part of two programs is the same.
inline bool same_part(int64_t flag, JxvPreset const& a, JxvPreset const& b)
{
	switch (flag)
	{
	case PresetFltFlag_POLY:
		return a.get_polyphony() == b.get_polyphony();
	case PresetFltFlag_MIDI:
		// Equal counts come first, so that the loop below can index both presets. Curve and level
		// are not compared.
		if (a.get_nbr_midi_mod() != b.get_nbr_midi_mod()
		    || a.get_varn_desc().get_varnix_sensitivity() != b.get_varn_desc().get_varnix_sensitivity())
		{
			return false;
		}
		for (int m = 0; m < a.get_nbr_midi_mod(); ++m)
		{
			if (a.get_midi_mod(m).get_param() != b.get_midi_mod(m).get_param()
			    || a.get_midi_mod(m).get_src() != b.get_midi_mod(m).get_src())
			{
				return false;
			}
		}
		return true;
	case PresetFltFlag_SPL:
		return std::string(a.get_spl_set(0).use_name()) == b.get_spl_set(0).use_name();
	case PresetFltFlag_INFO:
	{
		char x[64];
		char y[64];
		a.get_auth_name(x, 64);
		b.get_auth_name(y, 64);
		return std::string(x) == y;
	}
	case PresetFltFlag_PHASE:
		for (int l = 0; l < 3; ++l)
		{
			if (a.get_lfo_phase(l) != b.get_lfo_phase(l))
			{
				return false;
			}
		}
		return true;
	default:
		// The remaining flags stand for parameters, compared exactly; a flag that holds no
		// parameter counts as the same.
		for (int i = 0; i < JxvPreset::NBR_PARAM; ++i)
		{
			if (part_of_param(i) == flag && a.get_param(i) != b.get_param(i))
			{
				return false;
			}
		}
		return true;
	}
}

// Every part of result comes from keep when mask excludes it, else from
// take; the parts in skip are not looked at.
inline ::testing::AssertionResult parts_follow_mask(mppi::ProgramSlot const& result, mppi::ProgramSlot const& take,
                                                    mppi::ProgramSlot const& keep, int64_t mask, int64_t skip = 0)
{
	const JxvPreset r = decode(result);
	const JxvPreset t = decode(take);
	const JxvPreset k = decode(keep);
	for (int b = 0; b < 16; ++b)
	{
		const int64_t flag = int64_t(1) << b;
		if ((skip & flag) != 0)
		{
			continue;
		}
		// A set bit means keep: under mask 0x5, bits 0 and 2 are expected from keep and the others
		// from take.
		JxvPreset const& want = ((mask & flag) != 0) ? k : t;
		if (! same_part(flag, r, want))
		{
			return ::testing::AssertionFailure() << "part 0x" << std::hex << flag << " under mask 0x" << mask;
		}
	}
	return ::testing::AssertionSuccess();
}

// The editor-side manager wired to a recording DSP part and host.
struct StLdRig
{
	ProgramDsp dsp;
	BankHost host;
	mppi::BankManager bank = make_part_bank(0, "Bank ");
	// Declared after the objects it is wired to, so it is destroyed before them.
	JxvPresetStLdMgr mgr;

	explicit StLdRig(std::string const& author = "Me")
	{
		mgr.set_bank_man(bank);
		mgr.set_host(host);
		mgr.set_dsp(dsp);
		mgr.init(author);
		// Written straight to the field, so _nbr_set and _name_log do not count it. Seed 100 lies
		// outside the bank's 0 to 11: parameter 0 is 0.7 here and at most 0.407 in the slots.
		dsp._cur = make_part_prog(100, "unused");
	}
};

}  // namespace plx_test
