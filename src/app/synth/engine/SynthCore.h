#pragma once

#include "basic/Array.h"
#include "dsp/Downsampler2x.h"
#include "dsp/GenWhiteNoiseFast.h"
#include "dsp/WavetablePolyphaseData.h"
#include "mppi/midi/MidiReceiverSyncInterface.h"
#include "mppi/host/NotificationFlag.h"
#include "mppi/host/NotificationFlagCascade.h"
#include "mppi/midi/SVoiceAllocAlgoStealLast.h"
#include "mppi/midi/SVoiceAllocator.h"
#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamTickSet.h"
#include "synth/engine/KeyboardMono.h"
#include "synth/engine/MasterChangeFlag.h"
#include "synth/engine/NoiseMgrInterface.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/engine/SynthGroup.h"
#include "synth/engine/Voice.h"
#include "synth/engine/FilterDesignMemo.h"
#include "synth/engine/VoiceMixer.h"

#include <atomic>

namespace mppi
{
class FreqUnit;
class HPDspMgrInterface;
class MidiKbdOutbox;
class MidiModFilterTrigBase;
class ModChannel;
class MPCDspPart;
class PluginInternal;
}
class ParamFilterType;
class ParamNoiseStereo;
class ParamOscAutoGain;
class ParamOscLoop;
class ParamOscPbkMode;
class ParamOscSyncStyle;
class ParamPolyMode;
class ParamPolyphony;
class ParamPortaTime;

// The note-playing half of the engine: 16 channel groups sharing 32 voices
// through a steal-last allocator, the synth-level parameters (host numbers 1
// to 405 after the tempo, and the hidden polyphony), the shared noise, the
// hard-sync step table and the decimators of the oversampled voice buses.
// The last receiver of the DSP root's MIDI chain.
//
// Threads: construction, init, set_default_state and set_sample_freq run
// while no audio is processed; everything else on the audio thread, where
// nothing allocates, locks or waits. Parameter changes made elsewhere arrive
// as notification flags, each taken by exchange at the next tick.
class SynthCore
:	public mppi::MidiReceiverSyncInterface
,	public NoiseMgrInterface
{
public:
	static constexpr int NBR_GROUPS = 16;
	static constexpr int NBR_VOICES = 32;
	static_assert(NBR_VOICES <= 32, "one bit per voice in a 32-bit mask");
	static constexpr int NBR_OSC = 2;
	static constexpr int MAX_OVRSPL = 2;
	static constexpr int POLYPHONY_DEF = 8;
	// The parameter numbers the core takes, after the tempo.
	static constexpr int PARAM_BEG = 1;
	static constexpr int PARAM_END = 406;

	typedef dsp::WavetablePolyphaseData<16, 8, short> StepTable;

	// The voice-level modulated parameters, in the order of the voices'
	// copies.
	enum VoiceParam
	{
		VoiceParam_CUTOFF = 0,
		VoiceParam_RESO,
		VoiceParam_SUB_BRIGHT,
		VoiceParam_SUB_GAIN,
		VoiceParam_SUB_COARSE,
		VoiceParam_SUB_FINE,
		VoiceParam_NOISE_GAIN,
		VoiceParam_NOISE_COLOR,
		VoiceParam_NOISE_BAL,
		VoiceParam_SPREAD,
		VoiceParam_BAL,
		VoiceParam_VCA,

		VoiceParam_NBR_ELT
	};

	// The groups of voice-level settings, each with its own flag.
	enum VoiceGroup
	{
		VoiceGroup_FILTER = 0,
		VoiceGroup_SUB_TONE,
		VoiceGroup_SUB_PITCH,
		VoiceGroup_NOISE,
		VoiceGroup_MIX,

		VoiceGroup_NBR_ELT
	};

	// The plain voice-level settings, each in one group.
	enum VoicePlain
	{
		VoicePlain_FILTER_TYPE = 0,
		VoicePlain_SUB_FILTER_TYPE,
		VoicePlain_NOISE_STEREO,
		VoicePlain_PORTA_TIME,
		VoicePlain_POLY_MODE,

		VoicePlain_NBR_ELT
	};

	// The parameters of one sample oscillator with their flag tree: one
	// flag per parameter, a group flag for the modulated ones and one for
	// the plain ones, and the record's flag on top.
	class OscParam
	{
	public:
		enum Mod
		{
			Mod_TRANSP_COARSE_MASTER = 0,
			Mod_TRANSP_FINE_MASTER,
			Mod_TRANSP_COARSE_SLAVE,
			Mod_TRANSP_FINE_SLAVE,
			Mod_SYNC_POS,
			Mod_SYNC_SPEED,
			Mod_LINK_PITCH,
			Mod_LINK_SPEED,

			Mod_NBR_ELT
		};
		// Flag order after the modulated ones.
		enum Plain
		{
			Plain_AUTO_GAIN = 0,
			Plain_LOOP,
			Plain_SYNC_STYLE,
			Plain_PBK_MODE,

			Plain_NBR_ELT
		};

		OscParam();
		OscParam(OscParam const& other) = delete;
		OscParam& operator=(OscParam const& other) = delete;
		virtual ~OscParam() = default;

		FullJxvParamBase& use_mod(int index) { return *_mod_ptr_arr[index]; }
		FullJxvParamBase** use_mod_list() { return _mod_ptr_arr; }

		FullJxvParam<ParModAdditive<50, 1> > _transp_coarse_master;
		FullJxvParam<ParModAdditive<1, 1> > _transp_fine_master;
		FullJxvParam<ParModAdditive<50, 1> > _transp_coarse_slave;
		FullJxvParam<ParModAdditive<1, 1> > _transp_fine_slave;
		FullJxvParam<ParModAdditive<1, 1> > _sync_pos;
		FullJxvParam<ParModAdditive<1, 1> > _sync_speed;
		FullJxvParam<ParModAdditive<1, 1> > _link_pitch;
		FullJxvParam<ParModAdditive<1, 1> > _link_speed;
		ParamOscAutoGain* _auto_gain_ptr = nullptr;
		ParamOscLoop* _loop_ptr = nullptr;
		ParamOscSyncStyle* _sync_style_ptr = nullptr;
		ParamOscPbkMode* _pbk_mode_ptr = nullptr;
		// Raised by changes from outside only, not by running modulators.
		MasterChangeFlag _mod_flag_arr[Mod_NBR_ELT];
		mppi::NotificationFlagCascade _plain_flag_arr[Plain_NBR_ELT];
		mppi::NotificationFlagCascade _mod_group_flag;
		mppi::NotificationFlagCascade _plain_group_flag;
		mppi::NotificationFlag _flag;
		// The modulated ones, in the order of Mod.
		ParamTickSet _tick_set;
		// Their change counts' sum after the last tick, for the voices' copies.
		unsigned int _change_sum = 0;

	private:
		FullJxvParamBase* _mod_ptr_arr[Mod_NBR_ELT];
	};

	SynthCore(mppi::PluginInternal& registry, mppi::FreqUnit& freq_unit, ScratchBufArray& buf_arr);
	SynthCore(SynthCore const& other) = delete;
	SynthCore& operator=(SynthCore const& other) = delete;
	~SynthCore() override = default;

	// Once. Creates and registers the parameters, binds every voice's copies
	// and fills the step table. Returns 0.
	int init(mppi::ModChannel& chn, mppi::HPDspMgrInterface& hp_mgr);
	void restore() {}
	void set_default_state();
	// The host rate; the core runs at factor x rate.
	void set_sample_freq(float fs);
	float get_sample_freq() const { return _sample_freq; }
	// The factor is kept within 1 to 2, the scratch rows' room. Clears.
	void set_ovrspl(int factor);
	int get_ovrspl() const { return _ovrspl; }
	void update_sample_freq();
	void set_tempo(float /*tempo*/) {}

	// nbr_spl output samples, at most 64. Renders factor x nbr_spl into the
	// voice buses and brings them back to nbr_spl.
	void process_block(long nbr_spl);
	void tick(long nbr_spl);
	// Silences and clears every voice, parameter and decimator.
	void clear_buffers();

	bool has_generated_sound() const { return _generated_sound_flag; }
	// After process_block: no voice played in it and the buses hold only the
	// offsets of an empty block, the same for every block of one length.
	bool are_buses_silent() const { return _buses_silent_flag; }
	void reset_generated_sound_flag() { _generated_sound_flag = false; }
	// Set by the DSP root before each block from the mix stage's use of the
	// "Sub" and "RM" buses.
	void set_sub_usage_from_mixer(bool flag) { _sub_used_by_mixer_flag = flag; }
	// The same for the "RM" bus alone (MixStage::is_using_rm).
	void set_rm_usage_from_mixer(bool flag) { _rm_used_by_mixer_flag = flag; }
	// Whether the voices render their sub oscillators in this block.
	bool is_using_sub() const { return _use_sub_flag; }
	// Whether the "RM" bus is made (by the subs where they are rendered);
	// without it the bus holds zeros.
	bool is_using_rm() const { return _use_rm_flag; }
	// The span of this block, at the core's rate (SubBlockSpan): counted
	// up at each new one; how far a voice that played before it moves its
	// controls; samples from this block's start to its end.
	uint32_t get_span_cnt() const { return _span_cnt; }
	// Done by process_block before the voices, which it answers whether to
	// tick for; voices driven one by one take their span from here. len: the
	// block at the core's rate.
	bool take_span(long len);
	long get_span_tick_len() const { return _span_tick_len; }
	long get_span_rest() const { return _span_rest; }

	// Notes, polyphony and silencing.
	void apply_note_off_now(int chn, int note, float velo);
	void set_all_notes_off();
	void set_all_sounds_off();
	void release_all_notes_auto();
	void set_polyphony(int nbr_voices);
	void update_polyphony();
	int get_polyphony() const { return int(_polyphony); }
	void update_poly_mode(bool force_flag);
	int get_poly_mode() const { return _poly_mode; }
	float get_porta_time() const { return _porta_time; }
	bool is_no_glide() const { return _no_glide_flag; }
	KeyboardMono const& use_keyboard() const { return _keyboard; }

	Voice& use_voice(int index) { return _voice_arr[index]; }
	// From the voice itself, when it starts or stops playing.
	void note_voice_active(int index, bool flag)
	{
		const uint32_t bit = uint32_t(1) << index;
		_active_voice_mask = flag ? (_active_voice_mask | bit) : (_active_voice_mask & ~bit);
	}
	Voice const& use_voice(int index) const { return _voice_arr[index]; }
	SynthGroup& use_group(int index) { return _group_arr[index]; }
	// Audio thread: the voices' filter designs.
	FilterDesignMemo& use_filter_memo() { return _filter_memo; }
	// A voice's filters out of the group lanes that hold their histories
	// (Voice::get_filter_lane), their state back in the voice's filters.
	void free_filter_lanes(Voice& voice);
	// Where voice filter 0 of the lanes id lies in its half of them.
	static int get_filter_lane_pos(int id) { return FilterBank::pos(id % NBR_LANE_VOICES); }
	SynthGroup const& use_group(int index) const { return _group_arr[index]; }
	mppi::SVoiceAllocator const& use_allocator() const { return _allocator; }

	// The editor's keyboard; null while no editor is open. The caller keeps
	// it alive until it has set null and the current block has ended.
	// Where the bends and releases go for the editor's keyboard; set before
	// the audio runs, it outlives the core.
	void set_kbd_outbox(mppi::MidiKbdOutbox* box_ptr) { _kbd_box_ptr = box_ptr; }
	// Told at each change of the polyphony mode, when set.
	void set_trig_mode_targets(mppi::MidiModFilterTrigBase* trig_ptr, mppi::MPCDspPart* mpc_ptr);

	// The LFO and envelope settings taken at the next two ticks reach the
	// playing voices a quarter per tick of the grid, all within 4 ticks, and
	// the silent ones at their next note; any other tick gives them to every
	// voice at once.
	void spread_next_mod_updates() { _spread_tick_cnt = SPREAD_TICKS; }

	// One setting to every voice in use.
	void update_sync_style(int osc);
	void update_pbk_mode(int osc);
	void update_loop(int osc);
	void update_auto_gain(int osc);
	void update_filter_type(bool force_flag);
	void update_sub_filter_type(bool force_flag);
	void update_noise_stereo(bool force_flag);
	void update_porta_time();
	void update_voice_env(Voice::Category cat, int index);
	void update_voice_lfo(Voice::Category cat, int index);

	// Every one of the 32 voices, in use or not.
	template <class O>
	void set_sample_data(int osc, O const& obj);
	void remove_sample_data(int osc);
	// Voices fading on a replaced sample take the new one at once.
	void end_sample_fades();

	void reset_noise_buffers();

	OscParam& use_osc_param(int osc) { return _osc_param_arr[osc]; }
	FullJxvParamBase& use_voice_param(int index) { return *_voice_param_ptr_arr[index]; }
	ParamPolyphony* use_polyphony_param() const { return _polyphony_ptr; }
	StepTable const& use_step_table() const { return _step_table; }

	// The hard-sync correction: a raised-cosine step over 16 samples minus
	// the ideal unit step at its middle, 256 sub-sample phases of 16 taps.
	static void fill_step_table(StepTable& table);
	// The decimators' all-pass coefficients.
	static const float DECIM_COEF_ARR[8];

private:
	// mppi::MidiReceiverInterface
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool retrig_flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_velo(int chn, int note, float velo) override;
	int do_send_midi_pitch_bend(int chn, float bend) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;
	// NoiseMgrInterface
	void do_prepare_noise_buf(int chn, long nbr_spl) override;

	void init_osc_param(int osc, mppi::ModChannel& chn);
	void init_voice_param(mppi::ModChannel& chn, mppi::HPDspMgrInterface& hp_mgr);
	void tick_osc(int osc, long nbr_spl);
	void tick_voice_level();
	void update_change_sums();
	void render_voices(long nbr_spl);
	// A group of voices in plain blocks, their filters side by side.
	void render_voice_lanes(Voice* const voice_arr[], int nbr, long nbr_spl);
	// render_voice_lanes' parts: the oscillators' output stages and the voice
	// filters in lanes, then the envelopes and the mixing into the buses.
	void render_osc_lanes(Voice* const voice_arr[], Voice::Rows const rows_arr[], int nbr, long nbr_spl);
	// The group's lanes of filters: voice k of the group holds its lanes
	// 2 k and 2 k + 1, and no one holds the lanes after the group's voices.
	class FilterBank;
	FilterBank& hold_filter_lanes(Voice* const voice_arr[], int nbr);
	// render_osc_lanes' one pass where some voices' mixes ramp or their subs
	// mix into their first oscillators. Out of line: the steady blocks'
	// pass keeps its frame small.
	[[gnu::noinline]] bool render_osc_ramp_lanes(
		FilterBank& bank, Voice* const voice_arr[], Voice::Rows const rows_arr[], Voice::SubLane const lane_arr[],
		float* const dst_arr[], const int* const dc_src_arr[], const float dc_scale_arr[], int nbr, long nbr_spl
	);
	void hold_filter_lane(FilterBank& bank, int k, Voice& voice);
	void render_env_lanes(Voice* const voice_arr[], Voice::Rows const rows_arr[], int nbr, long stride, long nbr_spl);
	// The subs of a group after render_osc_begin, side by side; lane_arr
	// tells which voices' subs it made. Out of line: its rows on the stack
	// stay out of the callers' frames.
	[[gnu::noinline]] void make_sub_lanes(Voice* const voice_arr[], Voice::Rows const rows_arr[], int nbr, long nbr_spl, Voice::SubLane lane_arr[]);
	// read_and_reset of one of the engine's flags, whose reset does nothing
	// more: a flag not raised costs one load and no look at its reset. The
	// ticks look at a dozen of them.
	static bool take(mppi::NotificationFlag& flag) { return flag.get_state() && flag.read_and_reset(); }
	// The LFO and envelope settings of a master that changed, to every
	// playing voice at once; the silent ones read them at their next note.
	// Spread: the playing voices whose turn it is read them at once, the
	// others at their turn (apply_mod_turn), so a key that moves many
	// settings costs a quarter of the voices per tick.
	void update_voice_mod_if_changed(FullJxvParamBase& param, Voice::Category cat, int index);
	void apply_mod_turn();
	uint32_t get_mod_turn_mask() const { return _active_voice_mask & (TURN_MASK << (_mod_turn * TURN_VOICES)); }
	// A setting's LFO and envelope settings are looked at only once it
	// told. Inline: tick_voice_level looks at each setting of a group.
	void update_voice_mod_if_told(FullJxvParamBase& param, VoiceParam index)
	{
		if (take(_voice_param_flag_arr[index]))
		{
			update_voice_mod_if_changed(param, Voice::Category_VOICE, index);
		}
	}
	void update_voice_mod(Voice::Category cat, int index);
	void apply_osc_plain(int osc);
	void deactivate_voice(int index);
	void refresh_voices_in_use();
	int read_rounded(mppi::NormalizedParamInterface const& param) const;

	mppi::PluginInternal& _registry;
	mppi::FreqUnit& _freq_unit;
	ScratchBufArray& _buf_arr;
	basic::Array<SynthGroup, NBR_GROUPS> _group_arr;
	basic::Array<Voice, NBR_VOICES> _voice_arr;
	// A bit per voice that plays: a block in silence reads none of them.
	uint32_t _active_voice_mask = 0;
	// The quarter of the voices whose turn it is to read settings that
	// moved; it moves on at each tick of the grid.
	static constexpr int TURN_VOICES = NBR_VOICES / 4;
	static constexpr uint32_t TURN_MASK = (uint32_t(1) << TURN_VOICES) - 1;
	int _mod_turn = 0;
	// Ticks that spread what they take: a change notified while a tick
	// looks at the flags is found at the one after.
	static constexpr int SPREAD_TICKS = 2;
	int _spread_tick_cnt = 0;
	bool _spread_now_flag = false;
	float _sample_freq = 44100;
	int _ovrspl = 1;
	mppi::SVoiceAllocAlgoStealLast _alloc_algo;
	mppi::SVoiceAllocator _allocator;
	long long _polyphony = NBR_VOICES;
	basic::Array<OscParam, NBR_OSC> _osc_param_arr;

	ParamFilterType* _filter_type_ptr = nullptr;
	FullJxvParam<ParModMulExp<100, 12> > _cutoff;
	FullJxvParam<ParModMulExp<2, 1> > _reso;
	ParamFilterType* _sub_filter_type_ptr = nullptr;
	FullJxvParam<ParModAdditive<1, 1> > _sub_bright;
	FullJxvParam<ParModAdditive<1, 1> > _sub_gain;
	FullJxvParam<ParModAdditive<50, 1> > _sub_coarse;
	FullJxvParam<ParModAdditive<1, 1> > _sub_fine;
	FullJxvParam<ParModAdditive<1, 1> > _noise_gain;
	FullJxvParam<ParModAdditive<1, 1> > _noise_color;
	FullJxvParam<ParModAdditive<1, 1> > _noise_bal;
	ParamNoiseStereo* _noise_stereo_ptr = nullptr;
	FullJxvParam<ParModAdditive<1, 1> > _spread;
	FullJxvParam<ParModAdditive<1, 1> > _bal;
	FullJxvParam<ParModAdditive<1, 1> > _vca;
	ParamPortaTime* _porta_time_ptr = nullptr;
	ParamPolyMode* _poly_mode_ptr = nullptr;
	ParamPolyphony* _polyphony_ptr = nullptr;
	FullJxvParamBase* _voice_param_ptr_arr[VoiceParam_NBR_ELT];
	// The same, in that order.
	ParamTickSet _voice_tick_set;
	unsigned int _voice_change_sum = 0;
	mppi::NotificationFlagCascade _group_flag_arr[VoiceGroup_NBR_ELT];
	// One flag per setting, passed on to its group's and raised by changes
	// from outside only: a group that tells reads only the settings that
	// told, and an LFO moving the cutoff tells nothing.
	MasterChangeFlag _voice_param_flag_arr[VoiceParam_NBR_ELT];
	mppi::NotificationFlagCascade _voice_plain_flag_arr[VoicePlain_NBR_ELT];
	mppi::NotificationFlag _voice_flag;
	mppi::NotificationFlag _polyphony_flag;

	// Voices rendered side by side, and their rows while they render: their
	// filters fill the lanes of two vectors, their envelopes those of two,
	// and they mix into the buses in one pass.
	static constexpr int NBR_LANE_VOICES = dsp::Biquad::MAX_LANES;
	// The longest block whose subs shape side by side (make_sub_lanes):
	// the 64-sample tick, where the lanes take about a tenth fewer
	// instructions of 8 and 32 held notes than a sub after another.
	static constexpr long MAX_SUB_LANE_LEN = 64;
	static constexpr int NBR_LANE_ROWS = 3;
	// Floats: each row starts on a cache line.
	static constexpr long ROW_ALIGN = 16;
	alignas(64) float _lane_row_arr[NBR_LANE_VOICES * NBR_LANE_ROWS * ScratchBufArray::MAX_LEN] = {};
	// The subs' lanes of make_sub_lanes, kept here: on the stack, each
	// group would first set every lane to its defaults.
	OscSub::Lanes _sub_lanes;
	// The voice filters' and output stages' histories and coefficients of
	// each group, kept from block to block while the groups hold the same
	// voices: a group loads them as vectors. A voice keeps its lanes until
	// another voice takes them or it renders on its own. A group's lanes are
	// those of its first voice's index.
	class FilterBank
	{
	public:
		// Voice k's two filters: lanes pos(k) and pos(k) + 1 of its half.
		static constexpr int HALF_VOICES = dsp::Biquad::MAX_LANES / 2;
		static_assert(NBR_LANE_VOICES == 2 * HALF_VOICES, "a group's filters fill two halves");
		dsp::Biquad::LaneState& use_half(int k) { return _half_arr[k / HALF_VOICES]; }
		dsp::OnePole::LaneState& use_dc_half(int k) { return _dc_half_arr[k / HALF_VOICES]; }
		static int pos(int k) { return (k % HALF_VOICES) * 2; }

		dsp::Biquad::LaneState _half_arr[2];
		dsp::OnePole::LaneState _dc_half_arr[2];
		Voice* _owner_arr[NBR_LANE_VOICES] = {};
		// The oscillators whose DC filters each voice's lanes took.
		bool _dc_arr[NBR_LANE_VOICES][Voice::NBR_OSC] = {};
	};
	static constexpr int NBR_FILTER_BANKS = NBR_VOICES;
	FilterBank _filter_bank_arr[NBR_FILTER_BANKS];

	VoiceMixer _voice_mixer;
	FilterDesignMemo _filter_memo;
	StepTable _step_table;
	dsp::Downsampler2x<8> _decim_arr[ScratchBufArray::NBR_VOICE_BUS];

	float _porta_time = 0;
	bool _no_glide_flag = true;
	int _filter_type = 0;
	int _sub_filter_type = 1;
	int _poly_mode = 0;
	KeyboardMono _keyboard;
	// One run of noise per channel. From one run, the second channel took
	// the draws after the first's in each block: a host block that ended
	// inside a cell of the grid, or an event in a later block that ended a
	// stretch early, changed the noise of both from there on.
	dsp::GenWhiteNoiseFast _noise_gen_arr[2];
	// Half the generator's period of 2^30 draws: the second channel's run
	// as far from the first's as it gets.
	static constexpr long NOISE_GEN_1_AHEAD = 1L << 29;
	bool _noise_ready_arr[2] = { false, false };
	bool _noise_stereo_flag = false;
	bool _sub_used_by_mixer_flag = true;
	bool _rm_used_by_mixer_flag = true;
	bool _use_sub_flag = true;
	bool _use_rm_flag = true;
	bool _generated_sound_flag = false;
	bool _buses_silent_flag = false;
	uint32_t _span_cnt = 0;
	long _span_tick_len = 0;
	long _span_rest = 0;
	mppi::MidiKbdOutbox* _kbd_box_ptr = nullptr;
	mppi::MidiModFilterTrigBase* _trig_ptr = nullptr;
	mppi::MPCDspPart* _mpc_ptr = nullptr;
};

template <class O>
void SynthCore::set_sample_data(int osc, O const& obj)
{
	for (int v = 0; v < NBR_VOICES; ++v)
	{
		_voice_arr[v].set_sample_data(osc, obj);
	}
}
