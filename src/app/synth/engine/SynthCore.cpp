#include "synth/engine/SynthCore.h"

#include "basic/round_int.h"
#include "dsp/DcBiquadLanes.h"
#include "mppi/hidden/HPDspMgrInterface.h"
#include "mppi/midi/MidiKbdOutbox.h"
#include "mppi/midi/MidiModFilterTrigBase.h"
#include "mppi/midi/MPCDspPart.h"
#include "mppi/host/PluginInternal.h"
#include "synth/params/ParamFilterCutoff.h"
#include "synth/params/ParamFilterReso.h"
#include "synth/params/ParamFilterType.h"
#include "synth/params/ParamNoiseAmount.h"
#include "synth/params/ParamNoiseBalance.h"
#include "synth/params/ParamNoiseColor.h"
#include "synth/params/ParamNoiseStereo.h"
#include "synth/params/ParamOscAutoGain.h"
#include "synth/params/ParamOscBal.h"
#include "synth/params/ParamOscLinkP2Pr.h"
#include "synth/params/ParamOscLinkP2Spsl.h"
#include "synth/params/ParamOscLoop.h"
#include "synth/params/ParamOscPbkMode.h"
#include "synth/params/ParamOscSpread.h"
#include "synth/params/ParamOscSubBrightness.h"
#include "synth/params/ParamOscSubGain.h"
#include "synth/params/ParamOscSubTranspCoarse.h"
#include "synth/params/ParamOscSubTranspFine.h"
#include "synth/params/ParamOscSyncPos.h"
#include "synth/params/ParamOscSyncPosSpeed.h"
#include "synth/params/ParamOscSyncStyle.h"
#include "synth/params/ParamOscTranspCoarse.h"
#include "synth/params/ParamOscTranspFine.h"
#include "synth/params/ParamPolyMode.h"
#include "synth/params/ParamPolyphony.h"
#include "synth/params/ParamPortaTime.h"
#include "synth/params/ParamVoiceVol.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <bit>

namespace
{

// Oscillator parameters glide to a new value; voice-level ones jump.
constexpr float OSC_INERTIA_TIME = 0.05f;
// "VCA" as created: -12 dB. Its default state is 0 dB.
const double VCA_CREATED = std::exp(-1.3815510557964275);
constexpr double VCA_DEF = 1.0;
constexpr double CUTOFF_DEF = 1000.0;
constexpr double RESO_DEF = 1.0;
// Below this the sub gain is off.
constexpr double SUB_GAIN_MIN = 0.001;

// The modulated parameters of an oscillator: created value, default value.
struct OscModDef
{
	double _created;
	double _def;
};
constexpr OscModDef OSC_MOD_DEF_ARR[SynthCore::OscParam::Mod_NBR_ELT] =
{
	{ 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 }, { 0, 0 },
	{ 1, 0 },  // Link Pitch
	{ 1, 0 }   // Link Speed
};
// Auto-gain, loop, sync style, playback mode: created and default alike.
constexpr double OSC_PLAIN_DEF_ARR[SynthCore::OscParam::Plain_NBR_ELT] = { 0, 1, 1, 1 };

constexpr int POLY_MODE_POLY = 0;
constexpr int POLY_MODE_LEGATO = 1;
constexpr int POLY_MODE_MONO = 2;

// MIDI channel command and controller numbers.
constexpr int CHN_CMD_CTRL = 11;
constexpr int CTRL_ALL_SOUND_OFF = 120;
constexpr int CTRL_ALL_NOTES_OFF = 123;

template <class T>
T* make_param(FullJxvParamBase::ParamSPtr& sptr, T* param_ptr, double val)
{
	sptr = FullJxvParamBase::ParamSPtr(param_ptr);
	param_ptr->init(val, 0);
	return param_ptr;
}

// Plain settings: default and current value at once, told to their flags.
void set_plain_default(mppi::NormalizedParamInterface& param, double val)
{
	param.init(val, param.get_automation_level());
	param.set_val(val);
}

}  // namespace

const float SynthCore::DECIM_COEF_ARR[8] =
{
	0.046505354f, 0.17018425f, 0.3341874f, 0.50177765f,
	0.65022165f, 0.772369f, 0.8718102f, 0.9579739f
};

SynthCore::OscParam::OscParam()
:	_mod_ptr_arr
	{
		&_transp_coarse_master, &_transp_fine_master,
		&_transp_coarse_slave, &_transp_fine_slave,
		&_sync_pos, &_sync_speed, &_link_pitch, &_link_speed
	}
{
	for (int k = 0; k < Mod_NBR_ELT; ++k)
	{
		_mod_flag_arr[k].set_notified(&_mod_group_flag);
		_tick_set.add(*_mod_ptr_arr[k]);
	}
	for (int k = 0; k < Plain_NBR_ELT; ++k)
	{
		_plain_flag_arr[k].set_notified(&_plain_group_flag);
	}
	_mod_group_flag.set_notified(&_flag);
	_plain_group_flag.set_notified(&_flag);
}

SynthCore::SynthCore(mppi::PluginInternal& registry, mppi::FreqUnit& freq_unit, ScratchBufArray& buf_arr)
:	_registry(registry)
,	_freq_unit(freq_unit)
,	_buf_arr(buf_arr)
,	_allocator(NBR_VOICES)
,	_voice_param_ptr_arr
	{
		&_cutoff, &_reso, &_sub_bright, &_sub_gain, &_sub_coarse, &_sub_fine,
		&_noise_gain, &_noise_color, &_noise_bal, &_spread, &_bal, &_vca
	}
,	_voice_mixer(registry, buf_arr)
{
	_allocator.set_algo(_alloc_algo);
	_allocator.set_polyphony(NBR_VOICES);
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		_voice_arr[v].set_core(*this, v);
		_allocator.set_voice(v, _voice_arr[v]);
	}
	for (int g = 0; g < NBR_GROUPS; ++g)
	{
		_group_arr[g].set_core(*this);
		_group_arr[g].set_polyphony(NBR_VOICES);
	}
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		_voice_arr[v].set_buffers(buf_arr);
	}
	for (auto& decim : _decim_arr)
	{
		decim.set_coefs(DECIM_COEF_ARR);
	}
	for (int g = 0; g < VoiceGroup_NBR_ELT; ++g)
	{
		_group_flag_arr[g].set_notified(&_voice_flag);
	}
	for (FullJxvParamBase* param_ptr : _voice_param_ptr_arr)
	{
		_voice_tick_set.add(*param_ptr);
	}
}

int SynthCore::init(mppi::ModChannel& chn, mppi::HPDspMgrInterface& hp_mgr)
{
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		init_osc_param(osc, chn);
	}
	init_voice_param(chn, hp_mgr);
	fill_step_table(_step_table);
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		Voice& voice = _voice_arr[v];
		voice.init_phantom_params(
			_registry,
			_osc_param_arr[0].use_mod_list(),
			_osc_param_arr[1].use_mod_list(),
			_voice_param_ptr_arr
		);
		voice.set_master_sums(_osc_param_arr[0]._change_sum, _osc_param_arr[1]._change_sum, _voice_change_sum);
		voice.set_steptable(_step_table);
	}

	auto poly_ptr = new ParamPolyphony;
	FullJxvParamBase::ParamSPtr poly_sptr(poly_ptr);
	poly_ptr->init(POLYPHONY_DEF, 0);
	hp_mgr.register_param(poly_sptr);
	poly_ptr->set_observer(&_polyphony_flag);
	_polyphony_ptr = poly_ptr;

	for (auto& gen : _noise_gen_arr)
	{
		gen.set_rough_level(1.0f);
	}
	// The second channel's run is the first's, hours ahead.
	_noise_gen_arr[1].skip(NOISE_GEN_1_AHEAD);
	return 0;
}

void SynthCore::init_osc_param(int osc, mppi::ModChannel& chn)
{
	OscParam& rec = _osc_param_arr[osc];
	FullJxvParamBase::ParamSPtr mod_sptr_arr[OscParam::Mod_NBR_ELT];
	const OscModDef* def_ptr = OSC_MOD_DEF_ARR;
	make_param(mod_sptr_arr[0], new ParamOscTranspCoarse(osc, "Master"), def_ptr[0]._created);
	make_param(mod_sptr_arr[1], new ParamOscTranspFine(osc, "Master"), def_ptr[1]._created);
	make_param(mod_sptr_arr[2], new ParamOscTranspCoarse(osc, "Slave"), def_ptr[2]._created);
	make_param(mod_sptr_arr[3], new ParamOscTranspFine(osc, "Slave"), def_ptr[3]._created);
	make_param(mod_sptr_arr[4], new ParamOscSyncPos(osc), def_ptr[4]._created);
	make_param(mod_sptr_arr[5], new ParamOscSyncPosSpeed(osc), def_ptr[5]._created);
	make_param(mod_sptr_arr[6], new ParamOscLinkP2Pr(osc), def_ptr[6]._created);
	make_param(mod_sptr_arr[7], new ParamOscLinkP2Spsl(osc), def_ptr[7]._created);

	FullJxvParamBase::ParamSPtr plain_sptr_arr[OscParam::Plain_NBR_ELT];
	const double* plain_ptr = OSC_PLAIN_DEF_ARR;
	rec._auto_gain_ptr = make_param(plain_sptr_arr[OscParam::Plain_AUTO_GAIN], new ParamOscAutoGain(osc), plain_ptr[OscParam::Plain_AUTO_GAIN]);
	rec._loop_ptr = make_param(plain_sptr_arr[OscParam::Plain_LOOP], new ParamOscLoop(osc), plain_ptr[OscParam::Plain_LOOP]);
	rec._sync_style_ptr = make_param(plain_sptr_arr[OscParam::Plain_SYNC_STYLE], new ParamOscSyncStyle(osc), plain_ptr[OscParam::Plain_SYNC_STYLE]);
	rec._pbk_mode_ptr = make_param(plain_sptr_arr[OscParam::Plain_PBK_MODE], new ParamOscPbkMode(osc), plain_ptr[OscParam::Plain_PBK_MODE]);

	rec._transp_coarse_master.init(mod_sptr_arr[0], _registry, FullJxvParamBase::LEVEL_OFFSET, chn);
	rec._transp_fine_master.init(mod_sptr_arr[1], _registry, FullJxvParamBase::LEVEL_OFFSET, chn);
	rec._transp_coarse_slave.init(mod_sptr_arr[2], _registry, FullJxvParamBase::LEVEL_OFFSET, chn);
	rec._transp_fine_slave.init(mod_sptr_arr[3], _registry, FullJxvParamBase::LEVEL_OFFSET, chn);
	rec._sync_pos.init(mod_sptr_arr[4], _registry, FullJxvParamBase::LEVEL_OFFSET, chn);
	rec._sync_speed.init(mod_sptr_arr[5], _registry, FullJxvParamBase::LEVEL_OFFSET, chn);
	rec._link_pitch.init(mod_sptr_arr[6], _registry, FullJxvParamBase::LEVEL_OFFSET, chn);
	rec._link_speed.init(mod_sptr_arr[7], _registry, FullJxvParamBase::LEVEL_OFFSET, chn);

	// Host order of the plain ones: auto-gain, sync style, playback mode, loop.
	_registry.register_param(plain_sptr_arr[OscParam::Plain_AUTO_GAIN]);
	_registry.register_param(plain_sptr_arr[OscParam::Plain_SYNC_STYLE]);
	_registry.register_param(plain_sptr_arr[OscParam::Plain_PBK_MODE]);
	_registry.register_param(plain_sptr_arr[OscParam::Plain_LOOP]);

	for (int k = 0; k < OscParam::Mod_NBR_ELT; ++k)
	{
		FullJxvParamBase& param = rec.use_mod(k);
		rec._mod_flag_arr[k].watch(param);
		param.set_observer(&rec._mod_flag_arr[k]);
		param.set_inertia_time(OSC_INERTIA_TIME);
		param.set_poly_mode(true);
		// The voices' copies read the LFO itself, the flag only counted changes.
		param.set_value_unread(true);
	}
	for (int k = 0; k < OscParam::Plain_NBR_ELT; ++k)
	{
		plain_sptr_arr[k]->set_observer(&rec._plain_flag_arr[k]);
	}
}

void SynthCore::init_voice_param(mppi::ModChannel& chn, mppi::HPDspMgrInterface& /*hp_mgr*/)
{
	FullJxvParamBase::ParamSPtr sptr;
	const int lvl = FullJxvParamBase::LEVEL_OFFSET;
	mppi::NotificationFlagCascade* flag_arr = _voice_plain_flag_arr;
	static constexpr VoiceGroup plain_group_arr[VoicePlain_NBR_ELT] =
	{
		VoiceGroup_FILTER, VoiceGroup_SUB_TONE, VoiceGroup_NOISE, VoiceGroup_MIX, VoiceGroup_MIX
	};
	for (int k = 0; k < VoicePlain_NBR_ELT; ++k)
	{
		flag_arr[k].set_notified(&_group_flag_arr[plain_group_arr[k]]);
	}

	_filter_type_ptr = make_param(sptr, new ParamFilterType("Voice Filter type"), ParamFilterType::Mode_LOW_PASS);
	_registry.register_param(sptr);
	_filter_type_ptr->set_observer(&flag_arr[VoicePlain_FILTER_TYPE]);
	_filter_type_ptr->set_notified_for_mod_change(&flag_arr[VoicePlain_FILTER_TYPE]);
	make_param(sptr, new ParamFilterCutoff(_freq_unit), CUTOFF_DEF);
	_cutoff.init(sptr, _registry, lvl, chn);
	make_param(sptr, new ParamFilterReso, RESO_DEF);
	_reso.init(sptr, _registry, lvl, chn);

	_sub_filter_type_ptr = make_param(sptr, new ParamFilterType("Osc Sub Brightness Type"), ParamFilterType::Mode_HIGH_PASS);
	_registry.register_param(sptr);
	_sub_filter_type_ptr->set_observer(&flag_arr[VoicePlain_SUB_FILTER_TYPE]);
	_sub_filter_type_ptr->set_notified_for_mod_change(&flag_arr[VoicePlain_SUB_FILTER_TYPE]);
	make_param(sptr, new ParamOscSubBrightness, 0);
	_sub_bright.init(sptr, _registry, lvl, chn);
	make_param(sptr, new ParamOscSubGain, 0);
	_sub_gain.init(sptr, _registry, lvl, chn);

	make_param(sptr, new ParamOscSubTranspCoarse, 0);
	_sub_coarse.init(sptr, _registry, lvl, chn);
	make_param(sptr, new ParamOscSubTranspFine, 0);
	_sub_fine.init(sptr, _registry, lvl, chn);

	make_param(sptr, new ParamNoiseAmount, 0);
	_noise_gain.init(sptr, _registry, lvl, chn);
	make_param(sptr, new ParamNoiseColor, 0);
	_noise_color.init(sptr, _registry, lvl, chn);
	make_param(sptr, new ParamNoiseBalance, 0);
	_noise_bal.init(sptr, _registry, lvl, chn);
	_noise_stereo_ptr = make_param(sptr, new ParamNoiseStereo, 0);
	_registry.register_param(sptr);
	_noise_stereo_ptr->set_observer(&flag_arr[VoicePlain_NOISE_STEREO]);
	_noise_stereo_ptr->set_notified_for_mod_change(&flag_arr[VoicePlain_NOISE_STEREO]);

	make_param(sptr, new ParamOscSpread, 0);
	_spread.init(sptr, _registry, lvl, chn);
	make_param(sptr, new ParamOscBal, 0);
	_bal.init(sptr, _registry, lvl, chn);
	make_param(sptr, new ParamVoiceVol, VCA_CREATED);
	_vca.init(sptr, _registry, lvl, chn);
	_porta_time_ptr = make_param(sptr, new ParamPortaTime, 0);
	_registry.register_param(sptr);
	_porta_time_ptr->set_observer(&flag_arr[VoicePlain_PORTA_TIME]);
	_porta_time_ptr->set_notified_for_mod_change(&flag_arr[VoicePlain_PORTA_TIME]);
	_poly_mode_ptr = make_param(sptr, new ParamPolyMode, POLY_MODE_POLY);
	_registry.register_param(sptr);
	_poly_mode_ptr->set_observer(&flag_arr[VoicePlain_POLY_MODE]);

	static constexpr VoiceGroup group_arr[VoiceParam_NBR_ELT] =
	{
		VoiceGroup_FILTER, VoiceGroup_FILTER,
		VoiceGroup_SUB_TONE, VoiceGroup_SUB_TONE,
		VoiceGroup_SUB_PITCH, VoiceGroup_SUB_PITCH,
		VoiceGroup_NOISE, VoiceGroup_NOISE, VoiceGroup_NOISE,
		VoiceGroup_MIX, VoiceGroup_MIX, VoiceGroup_MIX
	};
	for (int k = 0; k < VoiceParam_NBR_ELT; ++k)
	{
		FullJxvParamBase& param = *_voice_param_ptr_arr[k];
		_voice_param_flag_arr[k].set_notified(&_group_flag_arr[group_arr[k]]);
		_voice_param_flag_arr[k].watch(param);
		param.set_observer(&_voice_param_flag_arr[k]);
		param.set_poly_mode(true);
		// Every block reads the sub gain's value: does the sub play?
		param.set_value_unread(&param != &_sub_gain);
	}
}

void SynthCore::set_default_state()
{
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		OscParam& rec = _osc_param_arr[osc];
		for (int k = 0; k < OscParam::Mod_NBR_ELT; ++k)
		{
			rec.use_mod(k).set_default_state(OSC_MOD_DEF_ARR[k]._def);
		}
		set_plain_default(*rec._auto_gain_ptr, OSC_PLAIN_DEF_ARR[OscParam::Plain_AUTO_GAIN]);
		set_plain_default(*rec._sync_style_ptr, OSC_PLAIN_DEF_ARR[OscParam::Plain_SYNC_STYLE]);
		set_plain_default(*rec._pbk_mode_ptr, OSC_PLAIN_DEF_ARR[OscParam::Plain_PBK_MODE]);
		set_plain_default(*rec._loop_ptr, OSC_PLAIN_DEF_ARR[OscParam::Plain_LOOP]);
	}
	set_plain_default(*_filter_type_ptr, ParamFilterType::Mode_LOW_PASS);
	_cutoff.set_default_state(CUTOFF_DEF);
	_reso.set_default_state(RESO_DEF);
	set_plain_default(*_sub_filter_type_ptr, ParamFilterType::Mode_HIGH_PASS);
	_sub_bright.set_default_state(0);
	_sub_gain.set_default_state(0);
	_sub_coarse.set_default_state(0);
	_sub_fine.set_default_state(0);
	_noise_gain.set_default_state(0);
	_noise_color.set_default_state(0);
	_noise_bal.set_default_state(0);
	set_plain_default(*_noise_stereo_ptr, 0);
	_spread.set_default_state(0);
	_bal.set_default_state(0);
	_vca.set_default_state(VCA_DEF);
	set_plain_default(*_porta_time_ptr, 0);
	set_plain_default(*_poly_mode_ptr, POLY_MODE_POLY);
	set_plain_default(*_polyphony_ptr, POLYPHONY_DEF);
}

void SynthCore::set_sample_freq(float fs)
{
	_sample_freq = fs;
	update_sample_freq();
}

void SynthCore::set_ovrspl(int factor)
{
	_ovrspl = std::clamp(factor, 1, MAX_OVRSPL);
	update_sample_freq();
	clear_buffers();
}

void SynthCore::update_sample_freq()
{
	const float fs = _sample_freq * float(_ovrspl);
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		_voice_arr[v].set_sample_freq(fs);
	}
	_voice_mixer.set_sample_freq(fs);
	_voice_mixer.set_ovrspl(_ovrspl);
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		for (int k = 0; k < OscParam::Mod_NBR_ELT; ++k)
		{
			_osc_param_arr[osc].use_mod(k).set_sample_freq(fs);
		}
	}
	for (FullJxvParamBase* param_ptr : _voice_param_ptr_arr)
	{
		param_ptr->set_sample_freq(fs);
	}
}

void SynthCore::process_block(long nbr_spl)
{
	const long len = nbr_spl * _ovrspl;
	reset_noise_buffers();
	if (take_span(len))
	{
		tick(_span_tick_len);
	}
	_use_sub_flag = (
		   _sub_used_by_mixer_flag
		|| _sub_gain.get_mod_val() > SUB_GAIN_MIN
		|| _sub_gain.is_mod_active()
	);
	_use_rm_flag = _rm_used_by_mixer_flag;

	_voice_mixer.process_block_start(len, _use_rm_flag);
	render_voices(len);
	_buses_silent_flag = (_voice_mixer.get_nbr_voices() == 0 && _ovrspl == 1);
	_voice_mixer.process_block_end();

	if (_ovrspl == 2)
	{
		for (int b = 0; b < ScratchBufArray::NBR_VOICE_BUS; ++b)
		{
			float* buf_ptr = _buf_arr.use_buf(ScratchBufArray::Buf_VOICE_BUS_BEG + b);
			_decim_arr[b].process_block(buf_ptr, buf_ptr, nbr_spl);
		}
		_voice_mixer.forget_rows();
	}
}

// The voices take their controls at their first render in a new span. The
// span is counted at the base rate.
bool SynthCore::take_span(long len)
{
	SubBlockSpan const& span = _buf_arr.use_span();
	const bool driven_flag = span.is_driven();
	const bool fresh_flag = span.is_fresh();
	if (fresh_flag)
	{
		++_span_cnt;
		_span_tick_len = driven_flag ? span.get_tick_len(0) * _ovrspl : len;
	}
	_span_rest = driven_flag ? span.get_rest(0) * _ovrspl : len;
	return fresh_flag;
}

// In voice order, groups of voices in plain blocks side by side; a voice in
// a steal fade alone, after the group before it. Each voice adds into the
// buses in the same order as when rendered one by one.
void SynthCore::render_voices(long nbr_spl)
{
	// Silence costs no lane set-up.
	if (_active_voice_mask == 0)
	{
		return;
	}
	Voice* grp_arr[NBR_LANE_VOICES];
	int nbr = 0;
	bool sums_flag = false;
	// A voice's render changes no other voice's activity.
	for (uint32_t mask = _active_voice_mask; mask != 0; mask &= mask - 1)
	{
		Voice& voice = _voice_arr[std::countr_zero(mask)];
		// Summed once voices play: in silence nothing reads them.
		if (! sums_flag)
		{
			update_change_sums();
			sums_flag = true;
		}
		_voice_mixer.process_block_voice();
		_generated_sound_flag = true;
		if (voice.is_plain_block())
		{
			grp_arr[nbr] = &voice;
			++nbr;
			if (nbr == NBR_LANE_VOICES)
			{
				render_voice_lanes(grp_arr, nbr, nbr_spl);
				nbr = 0;
			}
		}
		else
		{
			render_voice_lanes(grp_arr, nbr, nbr_spl);
			nbr = 0;
			voice.process_block(nbr_spl);
		}
	}
	render_voice_lanes(grp_arr, nbr, nbr_spl);
}

void SynthCore::make_sub_lanes(Voice* const voice_arr[], Voice::Rows const rows_arr[], int nbr, long nbr_spl, Voice::SubLane lane_arr[])
{
	static_assert(NBR_LANE_VOICES <= OscSub::NBR_LANES, "a group's subs take the lanes of one vector");
	OscSub* sub_arr[NBR_LANE_VOICES];
	float* out_arr[NBR_LANE_VOICES];
	int voice_idx_arr[NBR_LANE_VOICES];
	unsigned int osc1_mask = 0;
	int nbr_sub = 0;
	for (int k = 0; k < nbr; ++k)
	{
		bool osc1_flag = false;
		OscSub* const sub_ptr = voice_arr[k]->use_sub_lane(_span_rest, osc1_flag);
		if (sub_ptr != nullptr)
		{
			sub_arr[nbr_sub] = sub_ptr;
			out_arr[nbr_sub] = rows_arr[k]._sub;
			osc1_mask |= unsigned(osc1_flag) << nbr_sub;
			voice_idx_arr[nbr_sub] = k;
			lane_arr[k] = Voice::SubLane_MADE;
			++nbr_sub;
		}
	}
	if (nbr_sub == 0)
	{
		return;
	}
	// The voices start at the core's offset 0: their ramps share the span's rest.
	const OscSub::BlockRamp ramp(nbr_spl, _span_rest);
	// The subs made whose mix is still to run: often none, where the level
	// into the first oscillator holds at 0.
	const unsigned int mix_mask = OscSub::begin_lanes(_sub_lanes, sub_arr, out_arr, osc1_mask, nbr_sub, ramp);
	for (unsigned int m = mix_mask; m != 0; m &= m - 1)
	{
		lane_arr[voice_idx_arr[std::countr_zero(m)]] = Voice::SubLane_MIX;
	}
	alignas(32) float sin_rows[(MAX_SUB_LANE_LEN + 1) * OscSub::NBR_LANES];
	OscSub::render_lanes(_sub_lanes, nbr_sub, nbr_spl, sin_rows);
	for (int k = 0; k < nbr_sub; ++k)
	{
		sub_arr[k]->end_lane(_sub_lanes, k);
	}
}

void SynthCore::render_voice_lanes(Voice* const voice_arr[], int nbr, long nbr_spl)
{
	if (nbr <= 0)
	{
		return;
	}
	static_assert(
		   NBR_LANE_VOICES * Voice::NBR_OSC <= 2 * dsp::OnePole::MAX_LANES
		&& NBR_LANE_VOICES * 2 <= 2 * dsp::Biquad::MAX_LANES
		&& NBR_LANE_VOICES <= 2 * dsp::EnvRCSection::LANES,
		"two kernel calls take a group's lanes"
	);
	Voice::Rows rows_arr[NBR_LANE_VOICES];
	// The rows lie one after the other at the block's length: at the full
	// row length they would start every 512 bytes and share half the cache's
	// sets.
	const long stride = (nbr_spl + ROW_ALIGN - 1) & ~(ROW_ALIGN - 1);
	// Each oscillator's integers go into its float row, which its output
	// stage writes over them: a group's rows stay fewer than the cache holds
	// beside its voices.
	for (int k = 0; k < nbr; ++k)
	{
		Voice::Rows& rows = rows_arr[k];
		float* const row_ptr = _lane_row_arr + k * NBR_LANE_ROWS * stride;
		rows._osc1 = row_ptr;
		rows._osc2 = row_ptr + stride;
		rows._sub = row_ptr + 2 * stride;
		rows._spl1 = reinterpret_cast<int*>(rows._osc1);
		rows._spl2 = reinterpret_cast<int*>(rows._osc2);
		voice_arr[k]->render_osc_begin(rows, nbr_spl);
	}
	// A voice alone waits on each of its recursions in turn in separate
	// passes; in one pass their waits overlap.
	bool amp_flag = false;
	if (! (nbr == 1 && voice_arr[0]->render_osc_pass(rows_arr[0], nbr_spl, amp_flag)))
	{
		render_osc_lanes(voice_arr, rows_arr, nbr, nbr_spl);
	}
	if (! amp_flag)
	{
		render_env_lanes(voice_arr, rows_arr, nbr, stride, nbr_spl);
	}
}

// The oscillators' output stages side by side, then the voice filters.
void SynthCore::render_osc_lanes(Voice* const voice_arr[], Voice::Rows const rows_arr[], int nbr, long nbr_spl)
{
	static_assert(Voice::NBR_OSC == 2, "a voice's output stages take the lanes of its two filters");
	FilterBank& bank = hold_filter_lanes(voice_arr, nbr);
	// A voice's two output stages and its two filters share its lanes and
	// its oscillators' rows.
	float* dst_arr[NBR_LANE_VOICES * Voice::NBR_OSC];
	const int* dc_src_arr[NBR_LANE_VOICES * Voice::NBR_OSC];
	float dc_scale_arr[NBR_LANE_VOICES * Voice::NBR_OSC];
	for (int k = 0; k < nbr; ++k)
	{
		voice_arr[k]->use_dc_lane_rows(rows_arr[k], dst_arr + 2 * k, dc_src_arr + 2 * k, dc_scale_arr + 2 * k);
	}
	const int nbr_lanes = 2 * nbr;
	constexpr int LANES = dsp::OnePole::MAX_LANES;
	static_assert(LANES == dsp::Biquad::MAX_LANES, "the output stages and the filters share their halves");
	// Up to a tick of the grid the subs' shapers cost most in their set-up,
	// and their inputs' rows side by side stay few; a longer block keeps each
	// sub's inputs in one place, used again by the next, in the cache. The
	// subs made side by side read no oscillator: made first.
	const bool sub_lanes_flag = (
		_use_sub_flag && nbr_spl <= MAX_SUB_LANE_LEN && (nbr_spl & 7) == 0 && dsp::KernelIsa::is_avx2()
	);
	Voice::SubLane lane_arr[NBR_LANE_VOICES] = {};
	if (sub_lanes_flag)
	{
		make_sub_lanes(voice_arr, rows_arr, nbr, nbr_spl, lane_arr);
	}
	// Where every voice's end is its steady mix at most, the mixes run
	// inside one pass of the output stages and the filters.
	dsp::StereoLevel const* mix_arr[NBR_LANE_VOICES];
	bool plain_flag = true;
	int k_end = 0;
	for (; k_end < nbr && plain_flag; ++k_end)
	{
		plain_flag = voice_arr[k_end]->find_plain_end(lane_arr[k_end], _use_sub_flag, mix_arr[k_end]);
	}
	if (plain_flag)
	{
		dsp::DcBiquadLanes::process_block_int(
			bank._dc_half_arr[0], bank._half_arr[0], dst_arr, dc_src_arr, dc_scale_arr, mix_arr,
			std::min(nbr_lanes, LANES), nbr_spl
		);
		if (nbr_lanes > LANES)
		{
			dsp::DcBiquadLanes::process_block_int(
				bank._dc_half_arr[1], bank._half_arr[1], dst_arr + LANES, dc_src_arr + LANES, dc_scale_arr + LANES,
				mix_arr + LANES / 2, nbr_lanes - LANES, nbr_spl
			);
		}
		return;
	}
	// A morph's ramps, most often: where the voice that ended the steady
	// look has no auto-gain nor noise, and its sub, if used, was made.
	if (   voice_arr[k_end - 1]->may_ramp_end() && ! (_use_sub_flag && lane_arr[k_end - 1] == Voice::SubLane_NONE)
		&& render_osc_ramp_lanes(bank, voice_arr, rows_arr, lane_arr, dst_arr, dc_src_arr, dc_scale_arr, nbr, nbr_spl))
	{
		return;
	}
	dsp::OnePole::process_block_lanes_int(
		bank._dc_half_arr[0], dst_arr, dc_src_arr, dc_scale_arr, std::min(nbr_lanes, LANES), nbr_spl
	);
	if (nbr_lanes > LANES)
	{
		dsp::OnePole::process_block_lanes_int(
			bank._dc_half_arr[1], dst_arr + LANES, dc_src_arr + LANES, dc_scale_arr + LANES, nbr_lanes - LANES, nbr_spl
		);
	}
	if (sub_lanes_flag)
	{
		Voice::render_osc_end_lanes(voice_arr, rows_arr, lane_arr, nbr, nbr_spl);
	}
	else
	{
		for (int k = 0; k < nbr; ++k)
		{
			voice_arr[k]->render_osc_end(rows_arr[k], nbr_spl);
		}
	}
	dsp::Biquad::process_block_lanes(bank._half_arr[0], dst_arr, std::min(nbr_lanes, LANES), nbr_spl);
	if (nbr_lanes > LANES)
	{
		dsp::Biquad::process_block_lanes(bank._half_arr[1], dst_arr + LANES, nbr_lanes - LANES, nbr_spl);
	}
}

// The pass of render_osc_lanes where some voices' mixes ramp or their subs
// mix into their first oscillators; false, having done nothing, where a
// voice needs more.
bool SynthCore::render_osc_ramp_lanes(
	FilterBank& bank, Voice* const voice_arr[], Voice::Rows const rows_arr[], Voice::SubLane const lane_arr[],
	float* const dst_arr[], const int* const dc_src_arr[], const float dc_scale_arr[], int nbr, long nbr_spl
)
{
	constexpr int LANES = dsp::OnePole::MAX_LANES;
	const int nbr_lanes = 2 * nbr;
	dsp::StereoLevel const* mix_arr[NBR_LANE_VOICES];
	dsp::DcBiquadLanes::PairRamp ramp_arr[NBR_LANE_VOICES];
	unsigned int ramp_mask = 0;
	for (int k = 0; k < nbr; ++k)
	{
		const Voice::PlainEnd end =
			voice_arr[k]->find_ramp_end(lane_arr[k], _use_sub_flag, nbr_spl, rows_arr[k]._sub, mix_arr[k], ramp_arr[k]);
		if (end == Voice::PlainEnd_NONE)
		{
			return false;
		}
		ramp_mask |= unsigned(end == Voice::PlainEnd_RAMP) << k;
	}
	dsp::DcBiquadLanes::process_block_int_ramps(
		bank._dc_half_arr[0], bank._half_arr[0], dst_arr, dc_src_arr, dc_scale_arr, mix_arr, ramp_arr,
		std::min(nbr_lanes, LANES), nbr_spl
	);
	if (nbr_lanes > LANES)
	{
		dsp::DcBiquadLanes::process_block_int_ramps(
			bank._dc_half_arr[1], bank._half_arr[1], dst_arr + LANES, dc_src_arr + LANES, dc_scale_arr + LANES,
			mix_arr + LANES / 2, ramp_arr + LANES / 2, nbr_lanes - LANES, nbr_spl
		);
	}
	for (unsigned int m = ramp_mask; m != 0; m &= m - 1)
	{
		const int k = std::countr_zero(m);
		voice_arr[k]->end_plain_end(lane_arr[k], nbr_spl);
	}
	return true;
}

// Groups keep their voices from block to block: the voices are only looked
// at. A group's lanes are those of its first voice's index, which no other
// group of the block has.
SynthCore::FilterBank& SynthCore::hold_filter_lanes(Voice* const voice_arr[], int nbr)
{
	const int grp = voice_arr[0]->get_index();
	FilterBank& bank = _filter_bank_arr[grp];
	const int base = grp * NBR_LANE_VOICES;
	for (int k = 0; k < nbr; ++k)
	{
		if (voice_arr[k]->get_filter_lane() != base + k)
		{
			hold_filter_lane(bank, k, *voice_arr[k]);
		}
	}
	for (int k = nbr; k < NBR_LANE_VOICES; ++k)
	{
		if (bank._owner_arr[k] != nullptr)
		{
			free_filter_lanes(*bank._owner_arr[k]);
		}
	}
	return bank;
}

void SynthCore::hold_filter_lane(FilterBank& bank, int k, Voice& voice)
{
	if (voice.get_filter_lane() >= 0)
	{
		free_filter_lanes(voice);
	}
	if (bank._owner_arr[k] != nullptr)
	{
		free_filter_lanes(*bank._owner_arr[k]);
	}
	const int grp = int(&bank - _filter_bank_arr);
	voice.enter_filter_lanes(
		bank.use_half(k), bank.use_dc_half(k), FilterBank::pos(k), grp * NBR_LANE_VOICES + k, bank._dc_arr[k]
	);
	bank._owner_arr[k] = &voice;
}

void SynthCore::free_filter_lanes(Voice& voice)
{
	const int id = voice.get_filter_lane();
	FilterBank& bank = _filter_bank_arr[id / NBR_LANE_VOICES];
	const int k = id % NBR_LANE_VOICES;
	voice.leave_filter_lanes(bank.use_dc_half(k), FilterBank::pos(k), bank._dc_arr[k]);
	bank._owner_arr[k] = nullptr;
}

void SynthCore::render_env_lanes(Voice* const voice_arr[], Voice::Rows const rows_arr[], int nbr, long stride, long nbr_spl)
{
	// A group of held notes, the usual case, makes its envelopes in the
	// pass that mixes it.
	static_assert(NBR_LANE_VOICES <= Voice::MAX_ENV_MIX_VOICES, "a group's envelopes take one mixing pass");
	if (nbr >= 2 && Voice::render_amp_steady_env(voice_arr, rows_arr, nbr, nbr_spl))
	{
		return;
	}
	// The envelopes side by side too; each voice's own, so their order
	// against the mixing changes nothing.
	alignas(64) float env_arr[NBR_LANE_VOICES * ScratchBufArray::MAX_LEN];
	dsp::AdsrRC* env_ptr_arr[NBR_LANE_VOICES];
	float* env_data_arr[NBR_LANE_VOICES];
	// A group holds one voice at least (render_voice_lanes returns on none).
	// Its first written before the loop, the compiler sees the arrays written
	// wherever the kernels read them, at no cost in the loop.
	env_ptr_arr[0] = &voice_arr[0]->use_env_lanes();
	env_data_arr[0] = env_arr;
	for (int k = 1; k < nbr; ++k)
	{
		env_ptr_arr[k] = &voice_arr[k]->use_env_lanes();
		env_data_arr[k] = env_arr + k * stride;
	}
	constexpr int ENV_LANES = dsp::EnvRCSection::LANES;
	// A span that the host's blocks cut keeps its envelopes' states in double
	// precision from part to part.
	const bool carry_flag = (nbr_spl < _span_rest);
	dsp::AdsrRC::process_block_lanes(env_ptr_arr, env_data_arr, std::min(nbr, ENV_LANES), nbr_spl, carry_flag);
	if (nbr > ENV_LANES)
	{
		dsp::AdsrRC::process_block_lanes(env_ptr_arr + ENV_LANES, env_data_arr + ENV_LANES, nbr - ENV_LANES, nbr_spl, carry_flag);
	}
	// Voices under a steady gain go into the buses together, the others on
	// their own, all in voice order; a steady voice alone takes its own pass,
	// which costs less.
	for (int k = 0; k < nbr; )
	{
		int end = k;
		while (end < nbr && voice_arr[end]->is_amp_steady())
		{
			++end;
		}
		if (end - k >= 2)
		{
			Voice::render_amp_env_steady(voice_arr + k, rows_arr + k, env_data_arr + k, end - k, nbr_spl);
			k = end;
		}
		else
		{
			voice_arr[k]->render_amp_env(rows_arr[k], 0, nbr_spl, env_data_arr[k]);
			++k;
		}
	}
}

// Flags are taken parent first: a notification sets a flag before its
// parent, so one arriving meanwhile is found at the next tick. A parameter's
// flag is raised by changes from outside, not by its running LFO and
// envelope: what the voices re-read is decided by the counts of settings
// changes.
void SynthCore::tick(long nbr_spl)
{
	// The turn follows the grid: ticks at events cover no samples.
	if (nbr_spl > 0)
	{
		_mod_turn = (_mod_turn + 1) % (NBR_VOICES / TURN_VOICES);
		apply_mod_turn();
	}
	_spread_now_flag = (_spread_tick_cnt > 0);
	_spread_tick_cnt = std::max(_spread_tick_cnt - 1, 0);
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		tick_osc(osc, nbr_spl);
	}
	tick_voice_level();
	_voice_tick_set.tick(nbr_spl);
}

// The voices' copies read their masters only when one of these moved.
void SynthCore::update_change_sums()
{
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		OscParam& rec = _osc_param_arr[osc];
		rec._change_sum = rec._tick_set.sum_change_counts();
	}
	_voice_change_sum = _voice_tick_set.sum_change_counts();
}

void SynthCore::tick_osc(int osc, long nbr_spl)
{
	OscParam& rec = _osc_param_arr[osc];
	const bool top_flag = take(rec._flag);
	if (top_flag && take(rec._mod_group_flag))
	{
		for (int k = 0; k < OscParam::Mod_NBR_ELT; ++k)
		{
			if (take(rec._mod_flag_arr[k]))
			{
				update_voice_mod_if_changed(rec.use_mod(k), Voice::Category(osc), k);
			}
		}
	}
	rec._tick_set.tick(nbr_spl);
	if (top_flag && take(rec._plain_group_flag))
	{
		apply_osc_plain(osc);
	}
}

void SynthCore::apply_osc_plain(int osc)
{
	OscParam& rec = _osc_param_arr[osc];
	if (take(rec._plain_flag_arr[OscParam::Plain_AUTO_GAIN]))
	{
		update_auto_gain(osc);
	}
	if (take(rec._plain_flag_arr[OscParam::Plain_SYNC_STYLE]))
	{
		update_sync_style(osc);
	}
	if (take(rec._plain_flag_arr[OscParam::Plain_PBK_MODE]))
	{
		update_pbk_mode(osc);
	}
	if (take(rec._plain_flag_arr[OscParam::Plain_LOOP]))
	{
		update_loop(osc);
	}
}

void SynthCore::tick_voice_level()
{
	if (take(_voice_flag))
	{
		if (take(_group_flag_arr[VoiceGroup_FILTER]))
		{
			if (take(_voice_plain_flag_arr[VoicePlain_FILTER_TYPE]))
			{
				update_filter_type(false);
			}
			update_voice_mod_if_told(_cutoff, VoiceParam_CUTOFF);
			update_voice_mod_if_told(_reso, VoiceParam_RESO);
		}
		if (take(_group_flag_arr[VoiceGroup_SUB_TONE]))
		{
			if (take(_voice_plain_flag_arr[VoicePlain_SUB_FILTER_TYPE]))
			{
				update_sub_filter_type(false);
			}
			update_voice_mod_if_told(_sub_bright, VoiceParam_SUB_BRIGHT);
			update_voice_mod_if_told(_sub_gain, VoiceParam_SUB_GAIN);
		}
		if (take(_group_flag_arr[VoiceGroup_SUB_PITCH]))
		{
			update_voice_mod_if_told(_sub_coarse, VoiceParam_SUB_COARSE);
			update_voice_mod_if_told(_sub_fine, VoiceParam_SUB_FINE);
		}
		if (take(_group_flag_arr[VoiceGroup_NOISE]))
		{
			update_voice_mod_if_told(_noise_gain, VoiceParam_NOISE_GAIN);
			update_voice_mod_if_told(_noise_color, VoiceParam_NOISE_COLOR);
			update_voice_mod_if_told(_noise_bal, VoiceParam_NOISE_BAL);
			if (take(_voice_plain_flag_arr[VoicePlain_NOISE_STEREO]))
			{
				update_noise_stereo(false);
			}
		}
		if (take(_group_flag_arr[VoiceGroup_MIX]))
		{
			update_voice_mod_if_told(_spread, VoiceParam_SPREAD);
			update_voice_mod_if_told(_bal, VoiceParam_BAL);
			update_voice_mod_if_told(_vca, VoiceParam_VCA);
			if (take(_voice_plain_flag_arr[VoicePlain_PORTA_TIME]))
			{
				update_porta_time();
			}
			if (take(_voice_plain_flag_arr[VoicePlain_POLY_MODE]))
			{
				update_poly_mode(false);
			}
		}
	}
	// The hidden polyphony has its own flag, looked at on its own.
	if (take(_polyphony_flag))
	{
		update_polyphony();
	}
}

static_assert(SynthCore::OscParam::Mod_NBR_ELT <= Voice::MOD_BITS_PER_OSC);
static_assert(Voice::MOD_BITS_PER_OSC * Voice::Category_VOICE + SynthCore::VoiceParam_NBR_ELT <= 32);

void SynthCore::update_voice_mod_if_changed(FullJxvParamBase& param, Voice::Category cat, int index)
{
	const bool lfo_flag = param.take_lfo_settings_change();
	const bool env_flag = param.take_adsr_settings_change();
	if (! lfo_flag && ! env_flag)
	{
		return;
	}
	// A silent voice reads them when its next note starts, as it would
	// have read them now: a key that moves many settings costs nothing
	// for the voices that do not play.
	const uint32_t now_mask = _spread_now_flag ? get_mod_turn_mask() : _active_voice_mask;
	for (int v = 0; v < _polyphony; ++v)
	{
		Voice& voice = _voice_arr[v];
		if ((now_mask >> v) & 1)
		{
			if (lfo_flag)
			{
				voice.update_lfo(cat, index);
			}
			if (env_flag)
			{
				voice.update_env(cat, index);
			}
		}
		else
		{
			voice.mark_mod_change(cat, index, lfo_flag, env_flag);
		}
	}
}

void SynthCore::apply_mod_turn()
{
	for (uint32_t mask = get_mod_turn_mask(); mask != 0; mask &= mask - 1)
	{
		_voice_arr[std::countr_zero(mask)].apply_mod_changes();
	}
}

void SynthCore::update_voice_mod(Voice::Category cat, int index)
{
	update_voice_lfo(cat, index);
	update_voice_env(cat, index);
}

void SynthCore::clear_buffers()
{
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		deactivate_voice(v);
		_voice_arr[v].clear_buffers();
	}
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		for (int k = 0; k < OscParam::Mod_NBR_ELT; ++k)
		{
			_osc_param_arr[osc].use_mod(k).clear_buffers();
		}
	}
	for (FullJxvParamBase* param_ptr : _voice_param_ptr_arr)
	{
		param_ptr->clear_buffers();
	}
	for (auto& decim : _decim_arr)
	{
		decim.clear_buffers();
	}
	_voice_mixer.clear_buffers();
}

void SynthCore::deactivate_voice(int index)
{
	_voice_arr[index].deactivate();
}

int SynthCore::read_rounded(mppi::NormalizedParamInterface const& param) const
{
	return basic::round_int(param.get_mod_val(-1));
}

// Notes ---------------------------------------------------------------------

int SynthCore::do_send_midi_note_on(int chn, int note, float pitch, float /*value2*/, float velo, bool retrig_flag)
{
	SynthGroup& group = _group_arr[chn];
	int voice = -1;
	if (_poly_mode == POLY_MODE_POLY)
	{
		voice = _allocator.allocate_voice();
	}
	else
	{
		if (group.is_latest_note_on_voice_available())
		{
			voice = group.get_latest_note_on_voice();
			retrig_flag = (_poly_mode == POLY_MODE_MONO);
		}
		else
		{
			voice = _allocator.allocate_voice();
		}
		const int prev_note = _keyboard.set_note_on(note);
		if (_poly_mode == POLY_MODE_MONO && prev_note >= 0)
		{
			apply_note_off_now(chn, prev_note, velo);
		}
	}
	if (voice < 0)
	{
		return 1;
	}
	const float porta_time = _no_glide_flag ? 0.0f : _porta_time;
	_no_glide_flag = false;
	_voice_arr[voice].set_note_on(chn, note, pitch, porta_time, velo, retrig_flag);
	group.set_latest_note_on_voice(voice);
	return 1;
}

int SynthCore::do_send_midi_note_off(int chn, int note, float velo)
{
	if (_poly_mode == POLY_MODE_POLY)
	{
		apply_note_off_now(chn, note, velo);
		return 1;
	}

	SynthGroup& group = _group_arr[chn];
	int voice = -1;
	float voice_velo = 1.0f;
	int voice_note = -1;
	if (group.is_latest_note_on_voice_available())
	{
		voice = group.get_latest_note_on_voice();
		voice_velo = _voice_arr[voice].get_velo();
		voice_note = _voice_arr[voice].get_note_id();
	}
	const int held_note = _keyboard.set_note_off(note);
	if (_poly_mode == POLY_MODE_MONO || held_note < 0)
	{
		apply_note_off_now(chn, note, velo);
	}
	if (voice < 0)
	{
		voice = _allocator.allocate_voice();
		if (voice < 0)
		{
			return 1;
		}
	}
	if (held_note < 0)
	{
		_no_glide_flag = true;
		return 1;
	}
	// Back to the highest key still held, gliding the whole way.
	const bool retrig_flag = (_poly_mode == POLY_MODE_MONO && voice_note != held_note);
	_voice_arr[voice].set_note_on(chn, held_note, float(held_note), _porta_time, voice_velo, retrig_flag);
	group.set_latest_note_on_voice(voice);
	return 1;
}

int SynthCore::do_send_midi_velo(int /*chn*/, int /*note*/, float /*velo*/)
{
	return 1;
}

int SynthCore::do_send_midi_pitch_bend(int chn, float bend)
{
	_group_arr[chn].set_pitch_bend(bend);
	for (int v = 0; v < _polyphony; ++v)
	{
		Voice& voice = _voice_arr[v];
		if (voice.get_group_id() == chn)
		{
			voice.set_pitch_bend(bend);
		}
	}
	if (_kbd_box_ptr != nullptr)
	{
		_kbd_box_ptr->set_pitch_bend(bend);
	}
	return 1;
}

int SynthCore::do_send_midi_chn_cmd(int /*chn*/, int cmd, int data1, int /*data2*/)
{
	if (cmd == CHN_CMD_CTRL)
	{
		if (data1 == CTRL_ALL_NOTES_OFF)
		{
			set_all_notes_off();
		}
		else if (data1 == CTRL_ALL_SOUND_OFF)
		{
			set_all_sounds_off();
		}
	}
	return 1;
}

// The envelopes of the oscillators' copies keep their sustain: only a new
// start or a silencing resets them.
void SynthCore::apply_note_off_now(int chn, int note, float velo)
{
	for (int v = 0; v < _polyphony; ++v)
	{
		Voice& voice = _voice_arr[v];
		if (voice.get_note_id() == note && voice.get_group_id() == chn && voice.is_key_on())
		{
			voice.set_note_off(velo);
		}
	}
}

void SynthCore::set_all_notes_off()
{
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		Voice& voice = _voice_arr[v];
		if (voice.is_key_on())
		{
			voice.set_note_off(0);
		}
	}
	_keyboard.reset();
	_no_glide_flag = true;
	release_all_notes_auto();
}

void SynthCore::set_all_sounds_off()
{
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		deactivate_voice(v);
	}
	_keyboard.reset();
	_no_glide_flag = true;
	release_all_notes_auto();
}

void SynthCore::release_all_notes_auto()
{
	if (_kbd_box_ptr != nullptr)
	{
		_kbd_box_ptr->all_notes_off();
	}
}


void SynthCore::set_trig_mode_targets(mppi::MidiModFilterTrigBase* trig_ptr, mppi::MPCDspPart* mpc_ptr)
{
	_trig_ptr = trig_ptr;
	_mpc_ptr = mpc_ptr;
}

void SynthCore::update_poly_mode(bool /*force_flag*/)
{
	const int mode = std::clamp(read_rounded(*_poly_mode_ptr), POLY_MODE_POLY, POLY_MODE_MONO);
	if (mode == _poly_mode)
	{
		return;
	}
	// Leaving "Poly" ends its chords; the monophonic modes hand over as is.
	if (_poly_mode == POLY_MODE_POLY)
	{
		set_all_notes_off();
	}
	_poly_mode = mode;
	if (_trig_ptr != nullptr)
	{
		_trig_ptr->set_trig_mode(mode);
	}
	if (_mpc_ptr != nullptr)
	{
		_mpc_ptr->notify_poly_mode_mpc(mode == POLY_MODE_POLY);
	}
}

void SynthCore::update_polyphony()
{
	const int nbr_voices = read_rounded(*_polyphony_ptr);
	if (nbr_voices != _polyphony)
	{
		set_polyphony(nbr_voices);
	}
}

void SynthCore::set_polyphony(int nbr_voices)
{
	nbr_voices = std::clamp(nbr_voices, 1, NBR_VOICES);
	for (int v = nbr_voices; v < _polyphony; ++v)
	{
		deactivate_voice(v);
	}
	_polyphony = nbr_voices;
	// Voices out of use were not kept up to date.
	refresh_voices_in_use();
	update_poly_mode(true);
	clear_buffers();
	_allocator.set_polyphony(nbr_voices);
	for (int g = 0; g < NBR_GROUPS; ++g)
	{
		_group_arr[g].set_polyphony(nbr_voices);
	}
}

void SynthCore::refresh_voices_in_use()
{
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		for (int k = 0; k < OscParam::Mod_NBR_ELT; ++k)
		{
			update_voice_mod(Voice::Category(osc), k);
		}
		update_auto_gain(osc);
		update_sync_style(osc);
		update_pbk_mode(osc);
		update_loop(osc);
	}
	for (int k = 0; k < VoiceParam_NBR_ELT; ++k)
	{
		update_voice_mod(Voice::Category_VOICE, k);
	}
	update_filter_type(true);
	update_sub_filter_type(true);
	update_noise_stereo(true);
}

// Settings to the voices in use ----------------------------------------------

void SynthCore::update_sync_style(int osc)
{
	const int style = read_rounded(*_osc_param_arr[osc]._sync_style_ptr);
	for (int v = 0; v < _polyphony; ++v)
	{
		_voice_arr[v].set_sync_style(osc, ParamOscSyncStyle::Mode(style));
	}
}

void SynthCore::update_pbk_mode(int osc)
{
	const int mode = read_rounded(*_osc_param_arr[osc]._pbk_mode_ptr);
	for (int v = 0; v < _polyphony; ++v)
	{
		_voice_arr[v].set_playback_mode(osc, ParamOscPbkMode::Mode(mode));
	}
}

void SynthCore::update_loop(int osc)
{
	const bool loop_flag = (read_rounded(*_osc_param_arr[osc]._loop_ptr) != 0);
	for (int v = 0; v < _polyphony; ++v)
	{
		_voice_arr[v].set_loop(osc, loop_flag);
	}
}

void SynthCore::update_auto_gain(int osc)
{
	const double amount = _osc_param_arr[osc]._auto_gain_ptr->get_mod_val(-1);
	for (int v = 0; v < _polyphony; ++v)
	{
		_voice_arr[v].set_autogain(osc, amount);
	}
}

void SynthCore::update_filter_type(bool force_flag)
{
	const int type = read_rounded(*_filter_type_ptr);
	if (force_flag || type != _filter_type)
	{
		for (int v = 0; v < _polyphony; ++v)
		{
			_voice_arr[v].set_filter_type(ParamFilterType::Mode(type));
		}
		_filter_type = type;
	}
}

void SynthCore::update_sub_filter_type(bool force_flag)
{
	const int type = read_rounded(*_sub_filter_type_ptr);
	if (force_flag || type != _sub_filter_type)
	{
		for (int v = 0; v < _polyphony; ++v)
		{
			_voice_arr[v].set_sub_filter_type(ParamFilterType::Mode(type));
		}
		_sub_filter_type = type;
	}
}

void SynthCore::update_noise_stereo(bool force_flag)
{
	const bool stereo_flag = (read_rounded(*_noise_stereo_ptr) == 1);
	if (force_flag || stereo_flag != _noise_stereo_flag)
	{
		for (int v = 0; v < _polyphony; ++v)
		{
			_voice_arr[v].set_noise_stereo(stereo_flag);
		}
		_noise_stereo_flag = stereo_flag;
	}
}

void SynthCore::update_porta_time()
{
	_porta_time = float(_porta_time_ptr->get_mod_val(-1));
}

void SynthCore::update_voice_env(Voice::Category cat, int index)
{
	for (int v = 0; v < _polyphony; ++v)
	{
		_voice_arr[v].update_env(cat, index);
	}
}

void SynthCore::update_voice_lfo(Voice::Category cat, int index)
{
	for (int v = 0; v < _polyphony; ++v)
	{
		_voice_arr[v].update_lfo(cat, index);
	}
}

void SynthCore::remove_sample_data(int osc)
{
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		_voice_arr[v].remove_sample_data(osc);
	}
}

void SynthCore::end_sample_fades()
{
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		_voice_arr[v].end_sample_fade();
	}
}

// Noise ----------------------------------------------------------------------

void SynthCore::do_prepare_noise_buf(int chn, long nbr_spl)
{
	if (! _noise_ready_arr[chn])
	{
		_noise_gen_arr[chn].process_block(_buf_arr.use_buf(ScratchBufArray::Buf_NOISE_0 + chn), nbr_spl);
		_noise_ready_arr[chn] = true;
	}
}

void SynthCore::reset_noise_buffers()
{
	_noise_ready_arr[0] = false;
	_noise_ready_arr[1] = false;
}

// Step table -----------------------------------------------------------------

void SynthCore::fill_step_table(StepTable& table)
{
	constexpr int half = StepTable::TABLE_LEN / 2;
	const double pi = 3.14159265358979323846;
	for (int n = 0; n < StepTable::TABLE_LEN; ++n)
	{
		const double t = double(n) * 2 * pi / double(StepTable::TABLE_LEN * 2);
		const double step = (n < half) ? 0.0 : 1.0;
		const double v = 0.5 - 0.5 * std::cos(t) - step;
		table.set_sample(n % StepTable::NBR_PHASES, n / StepTable::NBR_PHASES, short(std::trunc(v * 16384)));
	}
}
