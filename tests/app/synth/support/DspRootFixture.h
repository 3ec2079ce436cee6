#pragma once

#include "synth/effects/CpuOpt.h"
#include "synth/engine/JXVarnixBkg.h"
#include "synth/engine/JXVarnixDsp.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/BtpbFileOp.h"
#include "mppi/host/HostDspInterface.h"
#include "mppi/host/ProgramSlot.h"
#include "sys/VarMac.h"
#include "sys/sys_linux/ResourceManager.h"

#include "support/TempEnv.h"

#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace plx_test
{

// The host adapter as the DSP root sees it, with the answers a test sets.
// The root owns it once linked.
class RootHostFake : public mppi::HostDspInterface
{
public:
	struct Answers
	{
		bool _right_connected = true;
		double _can_tempo = 1.0;
		int _init_ret = 0;
		std::vector<mppi::BankManager> _posted_banks;
		int _nbr_start = 0;
		int _nbr_stop = 0;
		// The host's current program, and the last one a state brought back.
		double _cur_program = 0.0;
		int _taken_program = -1;
	};

	explicit RootHostFake(Answers& answers) : _ans(answers) {}

	int init() override { return _ans._init_ret; }
	double get_property(const char* name_0) const override
	{
		std::string const name = name_0;
		return (name == "can_tempo") ? _ans._can_tempo : (name == "current_program") ? _ans._cur_program : 0.0;
	}
	void get_time_info(mppi::TimeInfo&) const override {}
	bool is_input_connected(int, int) const override { return false; }
	bool is_output_connected(int, int chn) const override { return chn == 0 || _ans._right_connected; }
	mppi::MidiMgr* use_midi_interface() override { return nullptr; }
	void* use_copperlan_mgr() override { return nullptr; }
	bool is_param_free(int, int) override { return true; }
	bool reserve_param(int, int) override { return true; }
	bool release_param(int, int) override { return true; }
	bool set_param(int, float, int) override { return true; }
	bool set_param_host_only(int, float, int) override { return true; }
	bool set_param_pi_only(int, float, int) override { return true; }
	void set_program(mppi::ProgramSlot const&, int) override {}
	void take_program(int index) override { _ans._taken_program = index; }
	mppi::ParamReorder* use_param_reorder() override { return nullptr; }
	void update_bank(mppi::BankManager const& bank) override { _ans._posted_banks.push_back(bank); }

protected:
	int do_start_bkg_thread() override { ++_ans._nbr_start; return 0; }
	void do_stop_bkg_thread() override { ++_ans._nbr_stop; }
	std::string do_get_plugin_dir() override { return std::string(); }

private:
	Answers& _ans;
};

// A bank of 12 programs of the root's 1216 parameters, all at 0.5 and
// without preset chunks.
inline mppi::BankManager make_flat_bank()
{
	mppi::BankManager bank;
	bank.set_nbr_prog(12);
	for (int p = 0; p < 12; ++p)
	{
		bank[p].set_nbr_param(JXVarnixDsp::NBR_PARAM);
		for (int i = 0; i < JXVarnixDsp::NBR_PARAM; ++i)
		{
			bank[p].set_param(i, 0.5f);
		}
		bank[p].set_name("Flat " + std::to_string(p + 1));
	}
	return bank;
}

// A bundle in a temporary folder holding the default bank, made current for
// the process's bundle resources. Every test writes the same bank, so the
// resource cache, which lives as long as the process, always holds it.
class RootBundle
{
public:
	RootBundle()
	{
		_bundle = _dir.path() + "/Plexivo.vst";
		const std::string rsc = _bundle + "/Contents/Resources/btpb";
		for (std::string const& d : { _bundle, _bundle + "/Contents", _bundle + "/Contents/Resources", rsc })
		{
			::mkdir(d.c_str(), 0755);
		}
		mppi::BtpbFileOp::save_bank((rsc + "/default_preset_bank.btpb").c_str(), make_flat_bank());
		sys::VarMac::use_instance().set_plugin_path(_bundle);
		sys::ResourceManager::use_instance().set_resource_method(sys::ResourceManager::ResourceMethod_BUNDLE_INDIVIDUAL_FILES);
	}

	std::string const& path() const { return _bundle; }

private:
	TempDir _dir;
	std::string _bundle;
};

// The DSP root linked as the entry point links it: host adapter and
// background part, then init, default state and the host's rate.
struct DspRootFixture
{
	RootBundle bundle;
	RootHostFake::Answers host;
	std::unique_ptr<JXVarnixBkg> bkg { new JXVarnixBkg };
	std::unique_ptr<JXVarnixDsp> dsp;
	int init_ret = 0;

	// A root of a type of the test's own; owned by the fixture.
	typedef JXVarnixDsp* (*DspFactory)(EngineEdition const& edition);

	explicit DspRootFixture(float fs = 44100, bool init_flag = true, EngineEdition const& edition = EngineEdition(),
	                        DspFactory factory = nullptr)
	{
		CpuOpt::setup();
		dsp.reset((factory != nullptr) ? factory(edition) : new JXVarnixDsp(edition));
		dsp->set_host(*new RootHostFake(host));
		dsp->set_bkg(*bkg);
		bkg->set_dsp(*dsp);
		if (! init_flag)
		{
			return;
		}
		init_ret = dsp->init();
		dsp->set_default_state();
		dsp->set_sample_freq(fs);
		dsp->clear_buffers();
	}

	~DspRootFixture()
	{
		if (dsp)
		{
			dsp->restore();
			dsp.reset();
		}
	}

	// Replace mode; out holds 2 x n samples, left then right.
	void render(std::vector<float>& out, long n, bool mix_flag = false)
	{
		out.resize(size_t(2 * n));
		float* arr[2] = { out.data(), out.data() + n };
		if (mix_flag)
		{
			dsp->process_mix(arr, nullptr, n, false);
		}
		else
		{
			dsp->process_replacing(arr, nullptr, n, false);
		}
	}

	void note_on(long stamp, int note, int chn = 0, float velo = 1.0f)
	{
		dsp->set_time_stamp(stamp);
		dsp->send_midi_note_on(chn, note, float(note), 0.0f, velo, true);
	}

	void note_off(long stamp, int note, int chn = 0)
	{
		dsp->set_time_stamp(stamp);
		dsp->send_midi_note_off(chn, note, 0.5f);
	}
};

}  // namespace plx_test
