#include "FactoryBank.h"

#include "FactoryEngine.h"

#include "synth/presets/JxvPreset.h"
#include "synth/presets/JxvPresetCodec.h"

#include "synth/presets/PresetConsistency.h"
#include "synth/presets/StateChunk.h"

#include "mppi/hidden/HPDspCmdInterface.h"
#include "mppi/hidden/HPMainMgr.h"
#include "mppi/midi/MPCMgr.h"
#include "mppi/midi/MPCMidiSrcType.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/host/ProgramSlot.h"
#include "sys/FileOp.h"

#include <cstdio>

namespace bank_maker
{

namespace
{

typedef ProgramDesign::Setting S;
typedef ProgramDesign::MidiControl Mc;

// The maker, as the plug-in names itself.
const char* const FACTORY_AUTHOR = "Brantel";

// The amplitude envelope as its parameters show it: times in beats (0.5 s at
// 120 BPM), the sustain level in percent, and the sustain time, after which
// the sustain has fallen to 0; 256 beats holds it while the key is down.
class Envelope
{
public:
	const char* _atk;
	const char* _dcy;
	const char* _sus;
	const char* _rel;
	const char* _sus_time = "256";
	// How far the level follows the square of the velocity, in percent: at
	// 100 the softest note lay 84 dB under the hardest (-110 dBFS, silent);
	// at 92 it lies some 33 dB under, quiet but heard.
	const char* _vel = "92";
};

// The mod wheel opens the voice filter by up to two octaves.
const Mc wheel_opens_filter { "Voice Filter Cutoff", mppi::MPCMidiSrcType::SrcType_MOD_WHEEL, 0.24 };
// The mod wheel brings up the second oscillator's layer.
const Mc wheel_raises_layer { "Mix Bus2-B2", mppi::MPCMidiSrcType::SrcType_MOD_WHEEL, 0.3 };
// The mod wheel brings in a tremolo, as the motor of a vibraphone does.
const Mc wheel_tremolo { "VCA LFO Amt", mppi::MPCMidiSrcType::SrcType_MOD_WHEEL, 0.5 };

// Struck harder, the filter's envelope opens further: the velocity, on the
// squared curve, adds to the envelope's amount up to twice sens (0.2: 40 %
// at 127, 4 % at 40), so that soft notes stay dark and only the hardest
// open the filter all the way.
Mc velocity_opens_filter_env(double sens)
{
	return { "Voice Filter Cutoff ADSR Amt", mppi::MPCMidiSrcType::SrcType_KEY_VELO, sens, 3 };
}

// The filter follows the key a semitone a semitone (centred on E4), so a
// filter set low for the middle keys leaves the high ones their partials.
const Mc filter_follows_key { "Voice Filter Cutoff", mppi::MPCMidiSrcType::SrcType_KEY_PITCH, 0.64, 13 };

// Pressing a held key harder brings in a vibrato on both oscillators, up to
// some 15 cents each way at about 5.5 Hz (0.09 beats at 120 BPM); released,
// the pitch is plain.
const std::vector<S> vibrato_lfo {
	{ "Osc 1 Master Transp Fine LFO Per", "0.09" },
	{ "Osc 2 Master Transp Fine LFO Per", "0.09" },
};
const std::vector<Mc> pressure_vibrato {
	{ "Osc 1 Master Transp Fine LFO Amt", mppi::MPCMidiSrcType::SrcType_CHN_PRESSURE, 0.45 },
	{ "Osc 2 Master Transp Fine LFO Amt", mppi::MPCMidiSrcType::SrcType_CHN_PRESSURE, 0.45 },
};

// Where the synced oscillators restart, in percent of the sample. Over high
// keys a restart comes a small part of the sample's period after the last
// one: the crossfade between the two stretches it joins bends where the
// sample bends, and each bend sounds harmonics above half the rate that fold
// back between the note's. The sample's start is the bright saw's edge, and
// bends in the organ and the bell: a C8 sounded lines 48 to 55 dB under its
// harmonics. These points lie where each sample runs nearly straight.
// Half a period on (sample 131 x 168 + 84): the bright saw's ramp halfway
// down. Layers that sound together move on together, keeping their blend.
const char* const HALF_A_PERIOD_ON = "50.1908";
// 15 samples into a period of both drawbar settings (sample 131 x 168 + 15).
const char* const ORGAN_STRAIGHT = "50.0341";
// 8 samples into a period, where the organ an octave under a drone's key
// restarts without the lines of its edge and without a click when its
// voice is taken.
const char* const DRONE_STRAIGHT = "50.0200";
// 69 ms into the bell (sample 3021), its partials then passing straight.
const char* const BELL_STRAIGHT = "3.4317";

// A filter envelope that opens at once jumps the resonant filter at the edge
// of the note's first sub-block: it opens over 5 ms instead.
const S filter_env_opens { "Voice Filter Cutoff ADSR Atk-T", "0.01" };

template <class T>
std::vector<T> join(std::vector<T> a, std::vector<T> const& b)
{
	a.insert(a.end(), b.begin(), b.end());
	return a;
}

// One program: the settings that make it its own sound, then its envelope.
// Bands 1 and 2 carry oscillators 1 and 2 (panned left and right), band 3 the
// sub oscillator, band 4 the ring modulation of the voices' sub oscillators,
// which no program uses: it would tie each voice to the others.
ProgramDesign make_design(const char* name, const char* spl_1, const char* spl_2, int polyphony, double level_db,
                          std::vector<S> settings, Envelope const& env, std::vector<Mc> midi)
{
	ProgramDesign d;
	d._name = name;
	d._sample_arr[0] = spl_1;
	d._sample_arr[1] = spl_2;
	d._polyphony = polyphony;
	d._level_db = level_db;
	// The synced oscillators restart crossfaded unless the program says
	// otherwise: restarted at once, a C8 sounded lines between its harmonics
	// some 30 dB under them.
	d._setting_list = { { "Osc 1 Sync Style", "Fade" }, { "Osc 2 Sync Style", "Fade" } };
	d._setting_list.insert(d._setting_list.end(), settings.begin(), settings.end());
	d._setting_list.insert(d._setting_list.end(), {
		{ "Mix RM-B4", "-oo" },
		{ "VCA ADSR Amt", "100" },
		{ "VCA ADSR Vel", env._vel },
		{ "VCA ADSR Atk-T", env._atk },
		{ "VCA ADSR Dcy-T", env._dcy },
		{ "VCA ADSR Sus-L", env._sus },
		{ "VCA ADSR Sus-T", env._sus_time },
		{ "VCA ADSR Rel-T", env._rel },
	});
	d._midi_list = std::move(midi);
	return d;
}

int apply_midi(FactoryEngine& eng, ProgramDesign const& design, std::string& err_msg)
{
	mppi::MPCMgr& mpc = eng.dsp().use_mpc_mgr();
	mpc.disconnect_all_params();
	for (ProgramDesign::MidiControl const& m : design._midi_list)
	{
		const int index = eng.find_param(m._param);
		if (index < 0 || ! mpc.is_param_midi(index))
		{
			err_msg = design._name + ": \"" + m._param + "\" takes no MIDI control";
			return -1;
		}
		mpc.set_param_src(index, m._src);
		mpc.set_param_sens(index, m._sens);
		mpc.set_param_curve(index, m._curve);
	}
	return 0;
}

}  // namespace

std::vector<ProgramDesign> make_designs()
{
	std::vector<ProgramDesign> d;
	d.push_back(make_design("Warm Pad", "saw_bright.wav", "saw_bright.wav", 32, -21.4, join<S>({
		{ "Osc 2 Master Transp Fine", "7" },
		{ "Osc 1 Master Transp Fine", "-7" },
		// Restarted on the edge, the saws sounded lines at C8 51 dB under
		// their harmonics.
		{ "Osc 1 Sync Pos", HALF_A_PERIOD_ON },
		{ "Osc 2 Sync Pos", HALF_A_PERIOD_ON },
		{ "Voice Filter Cutoff", "1400" },
		{ "Voice Filter Cutoff LFO Per", "8" },
		{ "Voice Filter Cutoff LFO Amt", "15" },
		{ "Osc Spread", "60" },
	}, vibrato_lfo), { "3", "2", "80", "4" }, join({ wheel_opens_filter }, pressure_vibrato)));
	d.push_back(make_design("Round Bass", "saw_bright.wav", "sine_soft.wav", 4, -24.2, {
		{ "Osc 1 Master Transp Coarse", "-12" },
		{ "Osc 2 Master Transp Coarse", "-12" },
		{ "Osc 1 Sync Pos", HALF_A_PERIOD_ON },
		{ "Osc 2 Sync Pos", HALF_A_PERIOD_ON },
		{ "Voice Filter Cutoff", "500" },
		{ "Voice Filter Reso", "6" },
		// The pluck of the filter grows with the velocity twice: the envelope
		// scaled by it, and its amount raised by it. Part of it stays open
		// while the key is held, so a hard note's body is brighter too: with
		// the envelope closing to nothing, every velocity held the same tone.
		{ "Voice Filter Cutoff ADSR Amt", "30" },
		filter_env_opens,
		{ "Voice Filter Cutoff ADSR Dcy-T", "0.5" },
		{ "Voice Filter Cutoff ADSR Sus-L", "20" },
		{ "Voice Filter Cutoff ADSR Vel", "100" },
	}, { "0", "1", "85", "0.3" }, { wheel_opens_filter, velocity_opens_filter_env(0.2) }));
	// The octave layer, restarted by its sync every period an octave over
	// the key, reads the rising saw: restarted on the falling saw's edge, a
	// C8 sounded a line 36 dB under its harmonics.
	d.push_back(make_design("Glide Lead", "saw_bright.wav", "saw_ramp.wav", 1, -19.5, join<S>({
		{ "Osc 2 Master Transp Coarse", "12" },
		{ "Osc 2 Master Transp Fine", "5" },
		{ "Voice Filter Cutoff", "2800" },
		{ "Voice Filter Reso", "4" },
		{ "Osc 1 Sync Pos", HALF_A_PERIOD_ON },
		{ "Portamento time", "60" },
		// The shaped level kept as it is: the band's automatic gain, taken
		// once per sub-block, otherwise sounded a line at the sub-block
		// rate on the saw restarted mid-ramp.
		{ "B1 Dist Lvl", "12" },
		{ "B1 Dist Fat", "100" },
	}, vibrato_lfo), { "0.04", "1", "90", "0.6" }, join({ wheel_opens_filter }, pressure_vibrato)));
	// Keys, plucks and bells decay while held, as struck strings do. Their
	// strikes rise over 20 ms: struck at once, every note clicked, and the
	// first periods of a full chord's voices added up in phase; the start of
	// a shorter rise still stood over the body above 8 kHz.
	// The bell's tone follows the hand: its filter stands just over the
	// fundamental and the velocity opens it, on an envelope that falls as
	// the bell's own partials do (with the amplitude's decay and sustain
	// time); the envelope's own velocity scaling is off, the velocity acts
	// through its amount alone. Behind a filter fixed at 5 kHz the bell
	// sounded alike at every velocity. The sine layer under it is quieter,
	// so the bell stays in front of the dark soft notes.
	d.push_back(make_design("Bell Keys", "bell_fm.wav", "sine_soft.wav", 32, -17.2, {
		{ "Osc 1 Sync Pos", BELL_STRAIGHT },
		{ "Voice Filter Cutoff", "290" },
		{ "VCA LFO Per", "0.18" },
		{ "Mix Bus2-B2", "-22" },
		{ "Voice Filter Cutoff ADSR Amt", "4" },
		{ "Voice Filter Cutoff ADSR Atk-T", "0" },
		{ "Voice Filter Cutoff ADSR Dcy-T", "3" },
		{ "Voice Filter Cutoff ADSR Sus-L", "50" },
		{ "Voice Filter Cutoff ADSR Sus-T", "12" },
		{ "Voice Filter Cutoff ADSR Rel-T", "1.2" },
		{ "Voice Filter Cutoff ADSR Vel", "0" },
	}, { "0.04", "3", "35", "1.2", "12", "88" }, { wheel_tremolo, filter_follows_key, velocity_opens_filter_env(0.2) }));
	// A glass struck: the bell restarted where its partials pass straight,
	// an octave of sine over it; bright at the strike, then a long fall
	// that still rings a second on. How bright follows the velocity through
	// the envelope's amount alone, and half of it rings on with the note:
	// scaled by the velocity as well, the strike of a note at 127 opened the
	// filter to 20 kHz for its first milliseconds and burst 24 dB over its
	// ring above 8 kHz, while the ring itself was the same at every velocity.
	d.push_back(make_design("Glass Pluck", "bell_fm.wav", "sine_soft.wav", 32, -15.6, {
		{ "Osc 1 Sync Pos", BELL_STRAIGHT },
		{ "Osc 2 Master Transp Coarse", "12" },
		{ "Mix Bus2-B2", "-18" },
		{ "Voice Filter Cutoff", "360" },
		{ "Voice Filter Cutoff ADSR Amt", "5" },
		filter_env_opens,
		{ "Voice Filter Cutoff ADSR Dcy-T", "0.6" },
		{ "Voice Filter Cutoff ADSR Sus-L", "50" },
		// Released while still closing, the filter closes over the note's
		// release instead of jumping shut.
		{ "Voice Filter Cutoff ADSR Rel-T", "0.6" },
		{ "Voice Filter Cutoff ADSR Atk-T", "0" },
		{ "Voice Filter Cutoff ADSR Sus-T", "8" },
		{ "Voice Filter Cutoff ADSR Vel", "0" },
	}, { "0.04", "0.6", "60", "0.8", "8", "85" }, {
		filter_follows_key,
		velocity_opens_filter_env(0.18),
		// The wheel brings up the octave and keeps the strike's brightness
		// ringing, a brighter glass: opening the filter's base, it moved the
		// ring's level by under 1 dB.
		{ "Voice Filter Cutoff ADSR Sus-L", mppi::MPCMidiSrcType::SrcType_MOD_WHEEL, 0.5 },
		{ "Mix Bus2-B2", mppi::MPCMidiSrcType::SrcType_MOD_WHEEL, 0.45 },
	}));
	d.push_back(make_design("Dark Drone", "organ_stereo.wav", "noise_breath.wav", 32, -26.8, {
		{ "Osc 1 Master Transp Coarse", "-12" },
		{ "Osc 1 Sync Pos", DRONE_STRAIGHT },
		{ "Voice Filter Cutoff", "700" },
		{ "Voice Filter Reso", "8" },
		{ "Voice Filter Cutoff LFO Per", "16" },
		{ "Voice Filter Cutoff LFO Amt", "30" },
		{ "Mix Bus2-B2", "-24" },
		{ "VCA LFO Per", "0.5" },
	}, { "6", "4", "100", "8" }, {
		// The wheel makes the drone pulse.
		wheel_tremolo,
		// Pressure deepens the slow sweep of the filter.
		{ "Voice Filter Cutoff LFO Amt", mppi::MPCMidiSrcType::SrcType_CHN_PRESSURE, 0.3 },
	}));
	d.push_back(make_design("Parlour Organ", "organ_stereo.wav", "organ_stereo.wav", 32, -23.6, join<S>({
		{ "Osc 2 Master Transp Coarse", "12" },
		{ "Osc 1 Sync Pos", ORGAN_STRAIGHT },
		{ "Osc 2 Sync Pos", ORGAN_STRAIGHT },
		{ "Mix Bus2-B2", "-18" },
		// The pipes speak brighter the harder the key goes down: an
		// envelope held while the key is, its amount raised by the velocity,
		// opens the filter over 50 ms as a pipe's speech builds. Fixed at
		// 6 kHz, every velocity had the same tone, and in a passage the
		// harmonics over 8 kHz of a note's first 10 ms stood up to 7 dB over
		// its body.
		{ "Voice Filter Cutoff", "400" },
		{ "Voice Filter Cutoff ADSR Amt", "6" },
		{ "Voice Filter Cutoff ADSR Atk-T", "0.1" },
		{ "Voice Filter Cutoff ADSR Sus-L", "100" },
		{ "Voice Filter Cutoff ADSR Sus-T", "256" },
		{ "Voice Filter Cutoff ADSR Rel-T", "0.2" },
	}, vibrato_lfo), { "0.04", "0", "100", "0.2" }, join({ wheel_opens_filter, wheel_raises_layer,
		velocity_opens_filter_env(0.2) }, pressure_vibrato)));
	d.push_back(make_design("Breath Flute", "sine_soft.wav", "noise_breath.wav", 32, -15.4, join<S>({
		{ "Osc 1 Master Transp Coarse", "12" },
		{ "Mix Bus2-B2", "-26" },
		{ "Voice Filter Cutoff", "3000" },
		{ "VCA LFO Per", "0.5" },
		{ "VCA LFO Amt", "6" },
	}, vibrato_lfo), { "0.3", "1", "85", "0.8" }, join({
		// The wheel deepens the breath's flutter and brings up the air: over
		// a soft sine, opening the filter moved nothing a player hears.
		wheel_tremolo,
		wheel_raises_layer,
		// Blowing harder on a breath controller brings up the air in the tone.
		{ "Noise Gain", mppi::MPCMidiSrcType::SrcType_BREATH, 0.3 },
	}, pressure_vibrato)));
	// Under the sine and the sub a saw an octave down, quiet, behind a low
	// filter that the velocity opens: soft notes are the round sub, hard ones
	// growl. The sines alone sounded the same at every velocity and took no
	// brightness from the wheel.
	d.push_back(make_design("Sub Bass", "sine_soft.wav", "saw_bright.wav", 4, -21.5, {
		{ "Osc 1 Master Transp Coarse", "-12" },
		{ "Osc 2 Master Transp Coarse", "-12" },
		{ "Osc 2 Sync Pos", HALF_A_PERIOD_ON },
		{ "Mix Bus2-B2", "-18" },
		{ "Osc Sub Gain", "-8" },
		{ "Voice Filter Cutoff", "250" },
	}, { "0.04", "1", "90", "0.4" }, {
		// Up to three octaves and more at 127, on the squared curve.
		{ "Voice Filter Cutoff", mppi::MPCMidiSrcType::SrcType_KEY_VELO, 0.4, 3 },
		// The wheel brings up the sub oscillator under the tone, and the saw.
		{ "Osc Sub Gain", mppi::MPCMidiSrcType::SrcType_MOD_WHEEL, 0.5 },
		{ "Mix Bus2-B2", mppi::MPCMidiSrcType::SrcType_MOD_WHEEL, 0.3 },
	}));
	d.push_back(make_design("Bell Choir", "bell_fm.wav", "organ_stereo.wav", 32, -20.2, join<S>({
		{ "Osc 2 Master Transp Coarse", "-12" },
		{ "Osc 1 Sync Pos", BELL_STRAIGHT },
		{ "Osc 2 Sync Pos", ORGAN_STRAIGHT },
		{ "Mix Bus2-B2", "-20" },
		{ "Osc Spread", "40" },
		// The choir swells brighter the harder it is struck: the filter,
		// low, opens with the swell of the amplitude, as far as the velocity
		// raises the envelope's amount. Fixed at 4 kHz, it had one tone.
		{ "Voice Filter Cutoff", "250" },
		{ "Voice Filter Cutoff ADSR Amt", "10" },
		{ "Voice Filter Cutoff ADSR Atk-T", "0.3" },
		{ "Voice Filter Cutoff ADSR Sus-L", "100" },
		{ "Voice Filter Cutoff ADSR Sus-T", "256" },
		{ "Voice Filter Cutoff ADSR Rel-T", "6" },
	}, vibrato_lfo), { "0.6", "4", "50", "6" }, join({ wheel_opens_filter, wheel_raises_layer,
		velocity_opens_filter_env(0.2) }, pressure_vibrato)));
	d.push_back(make_design("Wind Sweep", "noise_white_stereo.wav", "noise_breath.wav", 32, -20.0, {
		{ "Voice Filter Cutoff", "900" },
		{ "Voice Filter Reso", "12" },
		{ "Voice Filter Cutoff LFO Per", "8" },
		{ "Voice Filter Cutoff LFO Amt", "45" },
	}, { "4", "2", "100", "6" }, {
		wheel_opens_filter,
		// Pressure makes the swept resonance whistle.
		{ "Voice Filter Reso", mppi::MPCMidiSrcType::SrcType_CHN_PRESSURE, 0.2 },
	}));
	// The engine's default sound, held while the key is down, rising over
	// 20 ms: at once, its sub oscillator started with a step.
	// Its filter stands open and its sub oscillator sounds alone: the wheel
	// brings in a vibrato of the sub oscillator. Only the sub's band stands
	// at the level the sub alone needs; the bands of the oscillators and the
	// ring modulation stand where the sampled programs have theirs, so that
	// samples chosen for it, a Varnix morph from a sampled program (whose
	// samples play on) and a mutation that opens them sound at that level:
	// at the sub's, a morph from the organ's chord to Init peaked at +4 dBFS.
	// The wheel's vibrato alone moved neither level nor tone: it also
	// brightens the sub.
	d.push_back(make_design("Init", "", "", 32, -7.4, {
		{ "Osc Sub Pitch Transp Fine LFO Per", "0.09" },
		{ "B1 Gain", "-24" },
		{ "B2 Gain", "-24" },
		{ "B4 Gain", "-24" },
	},
		{ "0.04", "0", "100", "0.2" }, {
		{ "Osc Sub Pitch Transp Fine LFO Amt", mppi::MPCMidiSrcType::SrcType_MOD_WHEEL, 0.45 },
		{ "Osc Sub Brightness Amount", mppi::MPCMidiSrcType::SrcType_MOD_WHEEL, 0.3 },
	}));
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
	// The band gains first: a design may set a band of its own.
	std::vector<S> setting_list;
	char level_0[32];
	std::snprintf(level_0, sizeof(level_0), "%.2f", design._level_db);
	for (const char* band : { "B1 Gain", "B2 Gain", "B3 Gain", "B4 Gain" })
	{
		setting_list.push_back({ band, level_0 });
	}
	setting_list.insert(setting_list.end(), design._setting_list.begin(), design._setting_list.end());
	for (ProgramDesign::Setting const& s : setting_list)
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
	if (apply_midi(eng, design, err_msg) != 0)
	{
		return -1;
	}
	mppi::NormalizedParamInterface& poly = dsp.use_hp_main_mgr().use_param_ref(JXVarnixDsp::HiddenParam_POLYPHONY);
	dsp.use_hp_dsp_cmd().set_param(JXVarnixDsp::HiddenParam_POLYPHONY, poly.normalize_val(design._polyphony));

	prog.set_name(design._name);
	dsp.get_program(prog);

	JxvPresetCodec codec;
	JxvPreset preset;
	codec.program_slot_to_jxv_preset(prog, preset, 0);
	// The browser shows it beside every factory program.
	preset.set_auth_name(FACTORY_AUTHOR);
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
	// The check's second pass only rounds what the first one wrote.
	PresetConsistency check;
	for (int pass = 0; pass < 3; ++pass)
	{
		check.check_preset(prog);
	}
	return 0;
}

int build_bank(FactoryEngine& eng, std::vector<ProgramDesign> const& designs, mppi::BankManager& bank, std::string& err_msg)
{
	if (designs.size() != size_t(StateChunk::NBR_PROG))
	{
		err_msg = std::to_string(designs.size()) + " programs designed, but a bank holds "
			+ std::to_string(StateChunk::NBR_PROG);
		return -1;
	}
	mppi::BankManager built(StateChunk::NBR_PROG);
	for (size_t i = 0; i < designs.size(); ++i)
	{
		if (build_program(eng, designs[i], built[int(i)], err_msg) != 0)
		{
			return -1;
		}
	}
	bank = built;
	return 0;
}

}  // namespace bank_maker
