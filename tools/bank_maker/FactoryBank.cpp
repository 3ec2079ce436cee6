#include "FactoryBank.h"

#include "FactoryEngine.h"

#include "synth/JxvPreset.h"
#include "synth/JxvPresetCodec.h"

#include "mppi/HPDspCmdInterface.h"
#include "mppi/HPMainMgr.h"
#include "mppi/NormalizedParamInterface.h"
#include "mppi/ProgramSlot.h"
#include "sys/FileOp.h"

namespace bank_maker
{

namespace
{

typedef ProgramDesign::Setting S;

// The amplitude envelope as its parameters show it.
class Envelope
{
public:
	const char* _atk;
	const char* _dcy;
	const char* _sus;
	const char* _rel;
};

// One program: the settings that make it its own sound, then its envelope.
// Bands 1 and 2 carry oscillators 1 and 2 (panned left and right), band 3 the
// sub oscillator, band 4 the ring modulation.
ProgramDesign make_design(const char* name, const char* spl_1, const char* spl_2, int polyphony,
                          std::vector<S> settings, Envelope const& env)
{
	ProgramDesign d;
	d._name = name;
	d._sample_arr[0] = spl_1;
	d._sample_arr[1] = spl_2;
	d._polyphony = polyphony;
	d._setting_list = std::move(settings);
	d._setting_list.insert(d._setting_list.end(), {
		{ "VCA ADSR Amt", "100" },
		{ "VCA ADSR Atk-T", env._atk },
		{ "VCA ADSR Dcy-T", env._dcy },
		{ "VCA ADSR Sus-L", env._sus },
		{ "VCA ADSR Rel-T", env._rel },
	});
	return d;
}

}  // namespace

std::vector<ProgramDesign> make_designs()
{
	std::vector<ProgramDesign> d;
	d.push_back(make_design("Warm Pad", "saw_bright.wav", "saw_bright.wav", 8, {
		{ "Osc 2 Master Transp Fine", "7" },
		{ "Osc 1 Master Transp Fine", "-7" },
		{ "Voice Filter Cutoff", "1400" },
		{ "Voice Filter Cutoff LFO Per", "4" },
		{ "Voice Filter Cutoff LFO Amt", "15" },
		{ "Osc Spread", "60" },
		{ "Master Vol", "-9" },
	}, { "1.5", "1", "80", "2" }));
	d.push_back(make_design("Round Bass", "saw_bright.wav", "sine_soft.wav", 8, {
		{ "Osc 1 Master Transp Coarse", "-12" },
		{ "Osc 2 Master Transp Coarse", "-12" },
		{ "Voice Filter Cutoff", "500" },
		{ "Voice Filter Reso", "6" },
		{ "Voice Filter Cutoff ADSR Amt", "40" },
		{ "Voice Filter Cutoff ADSR Dcy-T", "0.25" },
		{ "Voice Filter Cutoff ADSR Sus-L", "0" },
		{ "Master Vol", "-13" },
	}, { "0", "0.5", "85", "0.15" }));
	d.push_back(make_design("Glide Lead", "saw_bright.wav", "saw_bright.wav", 1, {
		{ "Osc 2 Master Transp Coarse", "12" },
		{ "Osc 2 Master Transp Fine", "5" },
		{ "Voice Filter Cutoff", "2800" },
		{ "Voice Filter Reso", "4" },
		{ "Portamento time", "60" },
		{ "B1 Dist Lvl", "25" },
		{ "Master Vol", "-10" },
	}, { "0.02", "0.5", "90", "0.3" }));
	d.push_back(make_design("Bell Keys", "bell_fm.wav", "sine_soft.wav", 8, {
		{ "Voice Filter Cutoff", "5000" },
		{ "Master Vol", "-13" },
	}, { "0", "1.5", "35", "0.6" }));
	d.push_back(make_design("Glass Pluck", "bell_fm.wav", "saw_bright.wav", 8, {
		{ "Osc 2 Master Transp Coarse", "12" },
		{ "Voice Filter Cutoff", "900" },
		{ "Voice Filter Cutoff ADSR Amt", "60" },
		{ "Voice Filter Cutoff ADSR Dcy-T", "0.3" },
		{ "Voice Filter Cutoff ADSR Sus-L", "0" },
		{ "Master Vol", "-11" },
	}, { "0", "0.6", "0", "0.4" }));
	d.push_back(make_design("Dark Drone", "organ_stereo.wav", "noise_breath.wav", 8, {
		{ "Osc 1 Master Transp Coarse", "-12" },
		{ "Voice Filter Cutoff", "700" },
		{ "Voice Filter Reso", "8" },
		{ "Voice Filter Cutoff LFO Per", "8" },
		{ "Voice Filter Cutoff LFO Amt", "30" },
		{ "Mix Bus2-B2", "-24" },
		{ "Master Vol", "-6" },
	}, { "3", "2", "100", "4" }));
	d.push_back(make_design("Parlour Organ", "organ_stereo.wav", "organ_stereo.wav", 8, {
		{ "Osc 2 Master Transp Coarse", "12" },
		{ "Mix Bus2-B2", "-18" },
		{ "Voice Filter Cutoff", "6000" },
		{ "Master Vol", "-10" },
	}, { "0.02", "0", "100", "0.1" }));
	d.push_back(make_design("Breath Flute", "sine_soft.wav", "noise_breath.wav", 8, {
		{ "Osc 1 Master Transp Coarse", "12" },
		{ "Mix Bus2-B2", "-26" },
		{ "Voice Filter Cutoff", "3000" },
		{ "VCA LFO Per", "0.5" },
		{ "VCA LFO Amt", "6" },
		{ "Master Vol", "-6" },
	}, { "0.15", "0.5", "85", "0.4" }));
	d.push_back(make_design("Sub Bass", "sine_soft.wav", "", 8, {
		{ "Osc 1 Master Transp Coarse", "-12" },
		{ "Osc Sub Gain", "-8" },
		{ "Voice Filter Cutoff", "300" },
		{ "Master Vol", "-4" },
	}, { "0.01", "0.5", "90", "0.2" }));
	d.push_back(make_design("Bell Choir", "bell_fm.wav", "organ_stereo.wav", 8, {
		{ "Osc 2 Master Transp Coarse", "-12" },
		{ "Mix Bus2-B2", "-20" },
		{ "Voice Filter Cutoff", "4000" },
		{ "Osc Spread", "40" },
		{ "Master Vol", "-9" },
	}, { "0.3", "2", "50", "3" }));
	d.push_back(make_design("Wind Sweep", "noise_white_stereo.wav", "noise_breath.wav", 8, {
		{ "Voice Filter Cutoff", "900" },
		{ "Voice Filter Reso", "12" },
		{ "Voice Filter Cutoff LFO Per", "4" },
		{ "Voice Filter Cutoff LFO Amt", "45" },
		{ "Master Vol", "-12" },
	}, { "2", "1", "100", "3" }));

	ProgramDesign init;
	init._name = "Init";
	d.push_back(init);
	return d;
}

std::string make_sample_path(std::string const& file_name)
{
	return sys::FileOp::conv_path_sys_to_port("/usr/local/share/Brantel/Plexivo/samples/" + file_name);
}

int build_program(FactoryEngine& eng, ProgramDesign const& design, mppi::ProgramSlot& prog, std::string& err_msg)
{
	JXVarnixDsp& dsp = eng.dsp();
	dsp.set_default_state();
	for (ProgramDesign::Setting const& s : design._setting_list)
	{
		const int index = eng.find_param(s._param);
		bool ok = false;
		double val = 0;
		if (index >= 0)
		{
			val = dsp.get_param_ref(index).scan_val(s._text.c_str(), ok);
		}
		if (! ok)
		{
			err_msg = design._name + ": \"" + s._param + "\" does not take \"" + s._text + "\"";
			return -1;
		}
		dsp.get_param_ref(index).set_val(val);
	}
	mppi::NormalizedParamInterface& poly = dsp.use_hp_main_mgr().use_param_ref(JXVarnixDsp::HiddenParam_POLYPHONY);
	dsp.use_hp_dsp_cmd().set_param(JXVarnixDsp::HiddenParam_POLYPHONY, poly.normalize_val(design._polyphony));

	prog.set_name(design._name);
	dsp.get_program(prog);

	JxvPresetCodec codec;
	JxvPreset preset;
	codec.program_slot_to_jxv_preset(prog, preset, 0);
	for (int osc = 0; osc < 2; ++osc)
	{
		JxvPresetSampleSet& set = preset.get_spl_set(osc);
		const bool active_flag = ! design._sample_arr[osc].empty();
		set.set_activity(active_flag);
		set.set_id(0);
		set.set_name("");
		if (active_flag)
		{
			const std::string path = make_sample_path(design._sample_arr[osc]);
			set.set_name(path.c_str());
			set.set_id(eng.make_key(path));
		}
	}
	codec.jxv_preset_to_program_slot(preset, prog);
	return 0;
}

}  // namespace bank_maker
