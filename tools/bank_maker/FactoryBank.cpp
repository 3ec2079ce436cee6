#include "FactoryBank.h"

#include "FactoryEngine.h"

#include "synth/presets/JxvPreset.h"
#include "synth/presets/JxvPresetCodec.h"

#include "mppi/hidden/HPDspCmdInterface.h"
#include "mppi/hidden/HPMainMgr.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/ProgramSlot.h"
#include "sys/FileOp.h"

namespace bank_maker
{

namespace
{

typedef ProgramDesign::Setting S;

// Bands 1 and 2 carry oscillators 1 and 2 (panned left and right), band 3 the
// sub oscillator, band 4 the ring modulation.
std::vector<S> soft_env(const char* atk, const char* dcy, const char* sus, const char* rel)
{
	return {
		{ "VCA ADSR Amt", "100" },
		{ "VCA ADSR Atk-T", atk },
		{ "VCA ADSR Dcy-T", dcy },
		{ "VCA ADSR Sus-L", sus },
		{ "VCA ADSR Rel-T", rel },
	};
}

void add(std::vector<S>& list, std::vector<S> const& more)
{
	list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

std::vector<ProgramDesign> make_designs()
{
	std::vector<ProgramDesign> d;

	ProgramDesign pad;
	pad._name = "Warm Pad";
	pad._sample_arr[0] = "saw_bright.wav";
	pad._sample_arr[1] = "saw_bright.wav";
	pad._setting_list = {
		{ "Osc 2 Master Transp Fine", "7" },
		{ "Osc 1 Master Transp Fine", "-7" },
		{ "Voice Filter Cutoff", "1400" },
		{ "Voice Filter Cutoff LFO Per", "4" },
		{ "Voice Filter Cutoff LFO Amt", "15" },
		{ "Osc Spread", "60" },
		{ "Master Vol", "-9" },
	};
	add(pad._setting_list, soft_env("1.5", "1", "80", "2"));
	d.push_back(pad);

	ProgramDesign bass;
	bass._name = "Round Bass";
	bass._sample_arr[0] = "saw_bright.wav";
	bass._sample_arr[1] = "sine_soft.wav";
	bass._setting_list = {
		{ "Osc 1 Master Transp Coarse", "-12" },
		{ "Osc 2 Master Transp Coarse", "-12" },
		{ "Voice Filter Cutoff", "500" },
		{ "Voice Filter Reso", "6" },
		{ "Voice Filter Cutoff ADSR Amt", "40" },
		{ "Voice Filter Cutoff ADSR Dcy-T", "0.25" },
		{ "Voice Filter Cutoff ADSR Sus-L", "0" },
		{ "Master Vol", "-13" },
	};
	add(bass._setting_list, soft_env("0", "0.5", "85", "0.15"));
	d.push_back(bass);

	ProgramDesign lead;
	lead._name = "Glide Lead";
	lead._polyphony = 1;
	lead._sample_arr[0] = "saw_bright.wav";
	lead._sample_arr[1] = "saw_bright.wav";
	lead._setting_list = {
		{ "Osc 2 Master Transp Coarse", "12" },
		{ "Osc 2 Master Transp Fine", "5" },
		{ "Voice Filter Cutoff", "2800" },
		{ "Voice Filter Reso", "4" },
		{ "Portamento time", "60" },
		{ "B1 Dist Lvl", "25" },
		{ "Master Vol", "-10" },
	};
	add(lead._setting_list, soft_env("0.02", "0.5", "90", "0.3"));
	d.push_back(lead);

	ProgramDesign keys;
	keys._name = "Bell Keys";
	keys._sample_arr[0] = "bell_fm.wav";
	keys._sample_arr[1] = "sine_soft.wav";
	keys._setting_list = {
		{ "Voice Filter Cutoff", "5000" },
		{ "Master Vol", "-13" },
	};
	add(keys._setting_list, soft_env("0", "1.5", "35", "0.6"));
	d.push_back(keys);

	ProgramDesign pluck;
	pluck._name = "Glass Pluck";
	pluck._sample_arr[0] = "bell_fm.wav";
	pluck._sample_arr[1] = "saw_bright.wav";
	pluck._setting_list = {
		{ "Osc 2 Master Transp Coarse", "12" },
		{ "Voice Filter Cutoff", "900" },
		{ "Voice Filter Cutoff ADSR Amt", "60" },
		{ "Voice Filter Cutoff ADSR Dcy-T", "0.3" },
		{ "Voice Filter Cutoff ADSR Sus-L", "0" },
		{ "Master Vol", "-11" },
	};
	add(pluck._setting_list, soft_env("0", "0.6", "0", "0.4"));
	d.push_back(pluck);

	ProgramDesign drone;
	drone._name = "Dark Drone";
	drone._sample_arr[0] = "organ_stereo.wav";
	drone._sample_arr[1] = "noise_breath.wav";
	drone._setting_list = {
		{ "Osc 1 Master Transp Coarse", "-12" },
		{ "Voice Filter Cutoff", "700" },
		{ "Voice Filter Reso", "8" },
		{ "Voice Filter Cutoff LFO Per", "8" },
		{ "Voice Filter Cutoff LFO Amt", "30" },
		{ "Mix Bus2-B2", "-24" },
		{ "Master Vol", "-6" },
	};
	add(drone._setting_list, soft_env("3", "2", "100", "4"));
	d.push_back(drone);

	ProgramDesign organ;
	organ._name = "Parlour Organ";
	organ._sample_arr[0] = "organ_stereo.wav";
	organ._sample_arr[1] = "organ_stereo.wav";
	organ._setting_list = {
		{ "Osc 2 Master Transp Coarse", "12" },
		{ "Mix Bus2-B2", "-18" },
		{ "Voice Filter Cutoff", "6000" },
		{ "Master Vol", "-10" },
	};
	add(organ._setting_list, soft_env("0.02", "0", "100", "0.1"));
	d.push_back(organ);

	ProgramDesign flute;
	flute._name = "Breath Flute";
	flute._sample_arr[0] = "sine_soft.wav";
	flute._sample_arr[1] = "noise_breath.wav";
	flute._setting_list = {
		{ "Osc 1 Master Transp Coarse", "12" },
		{ "Mix Bus2-B2", "-26" },
		{ "Voice Filter Cutoff", "3000" },
		{ "VCA LFO Per", "0.5" },
		{ "VCA LFO Amt", "6" },
		{ "Master Vol", "-6" },
	};
	add(flute._setting_list, soft_env("0.15", "0.5", "85", "0.4"));
	d.push_back(flute);

	ProgramDesign sub;
	sub._name = "Sub Bass";
	sub._sample_arr[0] = "sine_soft.wav";
	sub._setting_list = {
		{ "Osc 1 Master Transp Coarse", "-12" },
		{ "Osc Sub Gain", "-8" },
		{ "Voice Filter Cutoff", "300" },
		{ "Master Vol", "-4" },
	};
	add(sub._setting_list, soft_env("0.01", "0.5", "90", "0.2"));
	d.push_back(sub);

	ProgramDesign bells;
	bells._name = "Bell Choir";
	bells._sample_arr[0] = "bell_fm.wav";
	bells._sample_arr[1] = "organ_stereo.wav";
	bells._setting_list = {
		{ "Osc 2 Master Transp Coarse", "-12" },
		{ "Mix Bus2-B2", "-20" },
		{ "Voice Filter Cutoff", "4000" },
		{ "Osc Spread", "40" },
		{ "Master Vol", "-9" },
	};
	add(bells._setting_list, soft_env("0.3", "2", "50", "3"));
	d.push_back(bells);

	ProgramDesign wind;
	wind._name = "Wind Sweep";
	wind._sample_arr[0] = "noise_white_stereo.wav";
	wind._sample_arr[1] = "noise_breath.wav";
	wind._setting_list = {
		{ "Voice Filter Cutoff", "900" },
		{ "Voice Filter Reso", "12" },
		{ "Voice Filter Cutoff LFO Per", "4" },
		{ "Voice Filter Cutoff LFO Amt", "45" },
		{ "Master Vol", "-12" },
	};
	add(wind._setting_list, soft_env("2", "1", "100", "3"));
	d.push_back(wind);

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
