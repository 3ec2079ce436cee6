#pragma once

#include "synth/engine/ChangeMaskBit.h"
#include "synth/engine/OscNoise.h"
#include "synth/engine/OscSub.h"
#include "synth/engine/OscWrapperMulti.h"
#include "synth/params/ParamFilterType.h"
#include "synth/params/ParamOscPbkMode.h"
#include "synth/params/ParamOscSyncStyle.h"
#include "synth/params/ParamPhantomAdditive.h"
#include "synth/params/ParamPhantomMulExp.h"
#include "synth/params/ParamPhantomVca.h"
#include "synth/params/PhantomTickSet.h"
#include "synth/effects/ScratchBufArray.h"

#include "dsp/AdsrRC.h"
#include "dsp/DcBiquad2ch.h"
#include "dsp/DcBiquadLanes.h"
#include "dsp/KernelIsa.h"
#include "dsp/VoiceBusMix.h"
#include "dsp/Filter2p.h"
#include "dsp/ParamInertia.h"
#include "dsp/StereoLevel.h"
#include "mppi/midi/SVoiceEvalInterface.h"

#include <algorithm>
#include <cstdint>

class FullJxvParamBase;
class SynthCore;
class SynthGroup;
namespace mppi
{
class PluginInternal;
}

// One note: two sample oscillators, a sub oscillator and noise, a filter per
// oscillator, the volume envelope and amplifier, and per-voice copies of the
// twelve voice-level modulated parameters. Each block it renders into scratch
// rows 0 to 2 and 9, 10 and adds its result into the voice buses 3 to 6.
//
// Audio thread only, once wired by the synth core; nothing here allocates,
// locks or waits.
class Voice : public mppi::SVoiceEvalInterface
{
public:
	enum Category
	{
		Category_OSC_1 = 0,
		Category_OSC_2,
		Category_VOICE
	};

	// The voice-level copies, in the order of their master parameters.
	enum ParamIndex
	{
		ParamIndex_CUTOFF = 0,
		ParamIndex_RESO,
		ParamIndex_SUB_BRIGHTNESS,
		ParamIndex_SUB_GAIN,
		ParamIndex_SUB_TRANSP_COARSE,
		ParamIndex_SUB_TRANSP_FINE,
		ParamIndex_NOISE_GAIN,
		ParamIndex_NOISE_COLOR,
		ParamIndex_NOISE_BAL,
		ParamIndex_OSC_SPREAD,
		ParamIndex_OSC_BAL,
		ParamIndex_VCA,

		ParamIndex_NBR_ELT
	};

	static constexpr int NBR_OSC = 2;
	// MIDI note of the "A 440 Hz" reference, on the note scale of note 0 = 8.18 Hz.
	static constexpr float NOTE_OFFSET = 36.376312f;
	// A voice taken from a sounding note fades that note out over this time
	// before the new one starts: a cut would click. Short enough for one
	// sub-block at 44.1 and 48 kHz.
	static constexpr float STEAL_FADE_S = 0.0025f;
	// A sounding voice given another sample fades out over this time: the
	// program that brings the sample brings its settings too, which the old
	// sample should not play with for long. The shortest release.
	static constexpr float SAMPLE_FADE_S = 0.001f;

	typedef OscWrapperMulti::SampleData SampleData;
	typedef OscWrapperMulti::StepTable StepTable;

	Voice();
	Voice(Voice const&) = delete;
	Voice& operator=(Voice const&) = delete;
	~Voice() override = default;

	// Wiring, once, before the first note.
	void set_core(SynthCore& core, int index);
	// Needs the core: it serves the noise.
	void set_buffers(ScratchBufArray& bufs);
	void set_steptable(StepTable const& table);
	// osc1, osc2: 8 masters each (OscWrapperMulti::PhantomIndex order);
	// voice: 12 masters in ParamIndex order.
	void init_phantom_params(mppi::PluginInternal& pi, FullJxvParamBase** osc1, FullJxvParamBase** osc2, FullJxvParamBase** voice);
	// The sums of the change counts of the same masters, kept by the core
	// before the voices tick (PhantomTickSet::set_master_sum). Optional.
	void set_master_sums(unsigned int const& osc1, unsigned int const& osc2, unsigned int const& voice);
	// Every copy of the voice is looked at in its next tick, as without any skip.
	void wake_phantoms();
	void set_sample_freq(float fs);
	void clear_buffers();
	void clear_buffers_filters();

	// mppi::SVoiceEvalInterface
	// Final: the core asks it of every voice in every sub-block.
	bool is_active() const final { return _active_flag; }
	bool is_key_on() const override { return _key_on_flag; }

	float get_velo() const { return _velo; }
	void set_velo(float) {}
	int get_note_id() const { return _note_id; }
	int get_group_id() const { return _group_id; }
	SynthGroup& use_group();
	// The glide's pitch, without the bend.
	float get_cur_base_pitch() const { return _glide.get_val(); }

	// On a sounding voice that the note restarts, the note starts once the
	// old one has faded out (STEAL_FADE_S).
	void set_note_on(int group, int note, float pitch, float porta_time, float velo, bool retrig_flag);
	// The release velocity is not used.
	void set_note_off(float velo);
	void set_pitch_bend(float semitones);
	void update_pitch();
	// Silent at once, without release; states stay until cleared.
	void deactivate();

	// A sample that replaces the one a sounding voice plays waits for the
	// voice: it fades out over the steal time on the sample it had, and the
	// new one comes in with the next note. A jump from one sample to another
	// under a note would ring in the filters. The old sample stays alive
	// until its store calls end_sample_fade().
	// The waiting samples come in at once: the old ones are about to go.
	void end_sample_fade() { apply_sample_swaps(); }
	bool has_sample_waiting() const { return _swap_arr[0]._pending_flag || _swap_arr[1]._pending_flag; }

	// A voice's signal rows while it renders: its two oscillators and its sub.
	// Left unset by default: the synth core fills the rows of each group's
	// voices only, and zeroing them all per group costs a short block much.
	class Rows
	{
	public:
		float* _osc1;
		float* _osc2;
		float* _sub;
		// The oscillators' integer samples, before their output stages
		// (render_osc_begin and _end; render_osc has its own). Each may lie
		// over its float row: the output stage reads every sample before it
		// writes it.
		int* _spl1;
		int* _spl2;
	};

	// 1 <= nbr_spl <= 128.
	void process_block(long nbr_spl);
	// No steal fade runs: the next process_block() may be cut in three, so
	// that the filters of several voices run side by side between the cuts:
	// render_osc, then the voice's two filters on the rows _osc1 and _osc2
	// (their lanes of enter_filter_lanes), then render_amp, all on the same
	// rows, give process_block() bit for bit.
	bool is_plain_block() const { return _steal_left <= 0; }
	void render_osc(Rows const& rows, long nbr_spl, long ofs = 0);
	// render_osc cut in two, so that the oscillators' output-stage filters
	// of several voices run side by side: render_osc_begin, then the filters
	// of use_dc_lanes (OnePole::process_block_lanes_int), then render_osc_end
	// give render_osc bit for bit.
	// ofs: where the render starts in the synth core's block.
	void render_osc_begin(Rows const& rows, long nbr_spl, long ofs = 0);
	// Appends the filters of the oscillators that play, their rows and scales.
	// Inline: render_osc takes them in every block, and a call would cost
	// more than the few stores.
	void use_dc_lanes(
		Rows const& rows, dsp::OnePole* f_arr[], float* dst_arr[], const int* src_arr[], float scale_arr[], int& nbr
	)
	{
		float* const out_arr[NBR_OSC] = { rows._osc1, rows._osc2 };
		const int* const spl_arr[NBR_OSC] = { rows._spl1, rows._spl2 };
		for (int osc = 0; osc < NBR_OSC; ++osc)
		{
			if (_osc_flag_arr[osc])
			{
				OscCompressor& comp = _osc_arr[osc].use_autogain();
				f_arr[nbr] = &comp.use_dc_filter();
				dst_arr[nbr] = out_arr[osc];
				src_arr[nbr] = spl_arr[osc];
				scale_arr[nbr] = comp.get_scale();
				++nbr;
			}
		}
	}
	void render_osc_end(Rows const& rows, long nbr_spl);
	// After render_osc_begin, of a voice that renders alone: the output
	// stages' DC filters, the mix, the sub and the voice filters in one pass
	// where the block allows it (both oscillators sounding, no auto-gain, no
	// noise, steady mix and sub levels, a sub that does not follow the first
	// oscillator), the same bits as use_dc_lanes' kernel, render_osc_end and
	// the voice filters' kernel. False, having done nothing, where it does not.
	// amp_flag: the pass also ran the envelope and render_amp_env's mix
	// (where the block keeps to one of its sections under a steady gain).
	bool render_osc_pass(Rows const& rows, long nbr_spl, bool& amp_flag);
	// What the core's side-by-side subs did with a voice's sub: not made,
	// made, or made with its mix into the first oscillator still to run.
	enum SubLane : uint8_t
	{
		SubLane_NONE = 0,
		SubLane_MADE,
		SubLane_MIX
	};
	// render_osc_end of a group's voices; lane_arr tells which subs the core
	// made in lanes (use_sub_lane). One call a group: the voices' ends share
	// a frame.
	static void render_osc_end_lanes(
		Voice* const voice_arr[], Rows const rows_arr[], SubLane const lane_arr[], int nbr, long nbr_spl
	);
	// render_osc_end's sub in parts (OscSub::begin_lanes), after
	// render_osc_begin at the core's offset 0, so that the subs of several
	// voices run side by side, where the core uses the sub: null where this
	// sub cannot; osc1_flag tells whether the first oscillator sounds.
	OscSub* use_sub_lane(long rest, bool& osc1_flag)
	{
		osc1_flag = _osc_flag_arr[0];
		if (! _sub.can_shape_in_lanes(osc1_flag) || _ramp_rest != rest)
		{
			return nullptr;
		}
		return &_sub;
	}
	// The core's groups keep their voices' filter and output-stage DC filter
	// histories in lanes from block to block (dsp::Biquad::LaneState,
	// dsp::OnePole::LaneState): from enter_filter_lanes to leave_filter_lanes
	// the voice's filters keep their settings and coefficients, which the
	// lanes take at every change, and the lanes their histories. The DC
	// filter of an oscillator that does not play (after render_osc_begin)
	// stays out of its lane, which passes the oscillator's zeros: whether an
	// oscillator plays changes only with its sample, which a voice takes
	// from silence (clear_buffers_filters) or in a fade, rendered alone.
	// id: the core's name of the lanes; -1 while none hold them.
	int get_filter_lane() const { return _filter_lane; }
	// Lanes pos and pos + 1 of lanes and dc_lanes; dc_arr tells whose DC
	// filters went in.
	void enter_filter_lanes(
		dsp::Biquad::LaneState& lanes, dsp::OnePole::LaneState& dc_lanes, int pos, int id, bool dc_arr[NBR_OSC]
	)
	{
		lanes.put(pos, _filter_arr[0]);
		lanes.put(pos + 1, _filter_arr[1]);
		for (int osc = 0; osc < NBR_OSC; ++osc)
		{
			dc_arr[osc] = _osc_flag_arr[osc];
			if (dc_arr[osc])
			{
				dc_lanes.put(pos + osc, _osc_arr[osc].use_autogain().use_dc_filter());
			}
			else
			{
				dc_lanes.park(pos + osc);
			}
		}
		_filter_lane = id;
		_filter_lanes_ptr = &lanes;
	}
	void leave_filter_lanes(dsp::OnePole::LaneState& dc_lanes, int pos, bool const dc_arr[NBR_OSC])
	{
		_filter_lanes_ptr->take(pos, _filter_arr[0]);
		_filter_lanes_ptr->take(pos + 1, _filter_arr[1]);
		for (int osc = 0; osc < NBR_OSC; ++osc)
		{
			if (dc_arr[osc])
			{
				dc_lanes.take(pos + osc, _osc_arr[osc].use_autogain().use_dc_filter());
			}
		}
		_filter_lane = -1;
		_filter_lanes_ptr = nullptr;
	}
	// The output stages' rows and scales of both oscillators, for the DC
	// filters' lanes of enter_filter_lanes; an oscillator that does not play
	// left zeros in its rows.
	void use_dc_lane_rows(Rows const& rows, float* dst_arr[], const int* src_arr[], float scale_arr[]) const
	{
		dst_arr[0] = rows._osc1;
		dst_arr[1] = rows._osc2;
		src_arr[0] = rows._spl1;
		src_arr[1] = rows._spl2;
		scale_arr[0] = _osc_arr[0].use_autogain().get_scale();
		scale_arr[1] = _osc_arr[1].use_autogain().get_scale();
	}
	// Whether render_osc_end would do no more than the oscillators' steady
	// mix, given what the core's subs did (lane) and whether it uses them:
	// no auto-gain, no noise, no sub left to make or to mix in. mix_ptr then
	// holds the mix, null where there is none, which the core runs inside
	// the pass of the output stages and the filters (dsp::DcBiquadLanes).
	bool find_plain_end(SubLane lane, bool sub_flag, dsp::StereoLevel const*& mix_ptr) const
	{
		if (   _osc_arr[0].use_autogain().is_autogain_on() || _osc_arr[1].use_autogain().is_autogain_on()
			|| (sub_flag && lane != SubLane_MADE) || ! _noise.is_silent())
		{
			return false;
		}
		mix_ptr = nullptr;
		if ((_osc_flag_arr[0] || _osc_flag_arr[1]) && ! (_mix_old.is_identity() && _mix_end.is_identity()))
		{
			if (! _mix_old.is_same(_mix_end))
			{
				return false;
			}
			mix_ptr = &_mix_end;
		}
		return true;
	}
	// What find_ramp_end found: render_osc_end would do more than the
	// pass can; no more than the oscillators' steady mix; or a mix that
	// ramps or the sub's level into the first oscillator (ramp filled).
	enum PlainEnd : uint8_t
	{
		PlainEnd_NONE = 0,
		PlainEnd_STEADY,
		PlainEnd_RAMP
	};
	// find_plain_end where the mix may ramp and the sub mix into the first
	// oscillator (lane SubLane_MIX), the pass taking them (ramp) on a block
	// of a multiple of 4 samples, on a processor that runs the pass's ramps.
	// Changes nothing: a sub's mix is then ended by end_plain_end.
	PlainEnd find_ramp_end(
		SubLane lane, bool sub_flag, long nbr_spl, const float* sub_row, dsp::StereoLevel const*& mix_ptr,
		dsp::DcBiquadLanes::PairRamp& ramp
	) const;
	// Whether find_ramp_end may find more than PlainEnd_NONE: no auto-gain,
	// no noise.
	bool may_ramp_end() const
	{
		return ! (   _osc_arr[0].use_autogain().is_autogain_on() || _osc_arr[1].use_autogain().is_autogain_on()
		          || ! _noise.is_silent());
	}
	// After the pass of a voice whose find_ramp_end found PlainEnd_RAMP.
	void end_plain_end(SubLane lane, long nbr_spl)
	{
		if (lane == SubLane_MIX)
		{
			_sub.end_mix(nbr_spl, _ramp_rest);
		}
	}
	void render_amp(Rows const& rows, long ofs, long nbr_spl);
	// render_amp on env, which holds what the envelope of use_env_lanes gave
	// for the block (the envelopes of several voices run side by side).
	void render_amp_env(Rows const& rows, long ofs, long nbr_spl, float env[]);
	// Whether render_amp_env would mix under a steady gain (no gain ramp, no
	// steal fade).
	bool is_amp_steady() const { return _steal_left <= 0 && _amp_gain_old == _amp_gain_end; }
	// render_amp_env of a run of voices that are all steady, at offset 0, in
	// one pass over the buses: each sample takes the voices' products in
	// their order, so the sums are the same bits as one voice after another.
	static void render_amp_env_steady(Voice* const voice_arr[], Rows const rows_arr[], float* const env_arr[], int nbr, long nbr_spl);
	// The envelope's section that render_amp_steady_env makes the voice's
	// values from in this block, null where it cannot take the voice: a
	// steady gain and an envelope that stays in one section over the block
	// (on a processor that runs the pass).
	dsp::EnvRCSection const* find_env_mix(long nbr_spl) const
	{
		return (is_amp_steady() && dsp::KernelIsa::is_avx2()) ? _env.find_run(nbr_spl) : nullptr;
	}
	// find_env_mix where the gain may also ramp over a block of a multiple
	// of 8 samples.
	dsp::EnvRCSection const* find_env_ramp_mix(long nbr_spl) const
	{
		const bool gain_flag = _steal_left <= 0 && (_amp_gain_old == _amp_gain_end || (nbr_spl & 7) == 0);
		return (gain_flag && dsp::KernelIsa::is_avx2()) ? _env.find_run(nbr_spl) : nullptr;
	}
	bool can_mix_env(long nbr_spl) const { return find_env_mix(nbr_spl) != nullptr; }
	static constexpr int MAX_ENV_MIX_VOICES = dsp::VoiceBusMix::MAX_ENV_LANES;
	// Where 2 to MAX_ENV_MIX_VOICES voices all can_mix_env:
	// render_amp_env of them, the envelopes made in the same pass, the same
	// bits as their envelopes' own blocks and gain ramps first. Otherwise false,
	// having done nothing. The voices are checked while their lanes are
	// gathered: a group walks its voices once.
	static bool render_amp_steady_env(Voice* const voice_arr[], Rows const rows_arr[], int nbr, long nbr_spl);
	dsp::AdsrRC& use_env_lanes() { return _env; }

	// Handlers of the voice-level copies, run from tick.
	// The cutoff, the resonance or both moved.
	void update_filter(bool cutoff_flag, bool reso_flag);
	void update_sub_brightness();
	void update_sub_gain();
	void update_sub_transp_coarse();
	void update_sub_transp_fine();
	void update_sub_osc_freq();
	void update_noise_gain();
	void update_noise_color();
	void update_noise_bal();
	void update_osc_spread();
	void update_osc_bal();
	void update_sb_matrix();
	void update_vca();

	void update_env(Category cat, int index);
	void update_lfo(Category cat, int index);
	// A master's LFO or envelope settings moved: the voice reads them at
	// apply_mod_changes(), at the latest when its next note starts.
	void mark_mod_change(Category cat, int index, bool lfo_flag, bool env_flag)
	{
		const uint32_t bit = uint32_t(1) << mod_bit(cat, index);
		_lfo_todo |= lfo_flag ? bit : 0;
		_env_todo |= env_flag ? bit : 0;
	}
	void apply_mod_changes();
	// Modulated masters per category in the marks.
	static constexpr int MOD_BITS_PER_OSC = 8;

	// Settings from the synth core. osc: 0 or 1.
	void set_filter_type(ParamFilterType::Mode mode);
	void set_sub_filter_type(ParamFilterType::Mode mode);
	void set_noise_stereo(bool stereo_flag);
	void set_autogain(int osc, double amount);
	void set_loop(int osc, bool loop_flag);
	void set_playback_mode(int osc, ParamOscPbkMode::Mode mode);
	void set_sync_style(int osc, ParamOscSyncStyle::Mode style);
	void set_sample_data(int osc, SampleData const& data, float sample_freq);
	// Any loaded sample object with use_sample_data() and get_sample_freq().
	template <class O>
	void set_sample_data(int osc, O const& obj) { set_sample_data(osc, obj.use_sample_data(), float(obj.get_sample_freq())); }
	void remove_sample_data(int osc);

	int get_index() const { return _index; }
	float get_note_freq() const { return _note_freq; }
	float get_amp_gain() const { return _amp_gain; }
	float get_pitch_bend() const { return _pitch_bend; }
	dsp::StereoLevel const& use_mix_matrix() const { return _mix_cur; }
	OscWrapperMulti& use_osc(int osc) { return _osc_arr[osc]; }
	OscWrapperMulti const& use_osc(int osc) const { return _osc_arr[osc]; }
	OscSub const& use_sub() const { return _sub; }
	OscNoise const& use_noise() const { return _noise; }
	dsp::AdsrRC const& use_env() const { return _env; }
	// Its settings and coefficients: while the core's lanes hold the filter
	// (get_filter_lane), its histories here are those it had when they took
	// it.
	dsp::Filter2p const& use_filter(int chn) const { return _filter_arr[chn]; }
	ParamPhantomBase& use_phantom(int index) { return *_phantom_arr[index]; }

private:
	// A note waiting for the stolen voice's fade.
	class NoteStart
	{
	public:
		int _group = -1;
		int _note = -1;
		float _pitch = 0;
		float _porta_time = 0;
		float _velo = 1;
		bool _retrig_flag = false;
		bool _off_flag = false;
	};

	// A sample waiting for the voice's fade; null data: none.
	class SampleSwap
	{
	public:
		bool _pending_flag = false;
		SampleData const* _data_ptr = nullptr;
		float _sample_freq = 0;
	};

	// mppi::SVoiceEvalInterface
	float do_evaluate_activity() override;

	void fade_out_for_sample(int osc, SampleData const* data_ptr, float sample_freq);
	void apply_sample_swaps();

	bool is_restart(int group, bool retrig_flag) const;
	void start_note(NoteStart const& n);
	static int mod_bit(Category cat, int index) { return int(cat) * MOD_BITS_PER_OSC + index; }
	static Category mod_bit_cat(int bit) { return Category(std::min(bit / MOD_BITS_PER_OSC, int(Category_VOICE))); }
	static int mod_bit_index(int bit) { return bit - int(mod_bit_cat(bit)) * MOD_BITS_PER_OSC; }
	// Also told to the core, which walks only the voices that play.
	void set_active(bool flag);
	// Renders nbr_spl samples into the buses from offset ofs.
	void render(long ofs, long nbr_spl);

	void tick(long nbr_spl);
	// tick once per span of the synth core (SubBlockSpan). Inlined: most
	// blocks only find the span taken.
	[[gnu::always_inline]] inline void tick_in_span(long ofs, long nbr_spl);
	void copy_filter_1_to_2();
	// Before the voice's own filters run or change their histories: their
	// state comes back from the core's lanes. Inline: a lone voice asks at
	// every block.
	void take_filter_lanes()
	{
		if (_filter_lane >= 0)
		{
			free_filter_lanes();
		}
	}
	void free_filter_lanes();
	// After the filters' coefficients changed.
	void put_filter_eq_to_lanes();
	// Filter 1 designed for its settings, filter 2 its copy.
	void design_filter();
	// Envelope times the amplifier ramp, one value per sample.
	void compute_vol_env(float env[], long nbr_spl);
	// The ramp and the steal fade on the envelope's values.
	void shape_vol_env(float env[], long nbr_spl);
	void release();
	float get_phantom_val(ParamIndex index) const { return float(_phantom_arr[index]->get_val()); }
	float* use_buf(int index) { return (*_buf_ptr)[index].data(); }
	// The four buses from offset ofs, and whether the sub sounds and makes
	// the ring modulation: the core's choice, the same for every voice.
	class Buses
	{
	public:
		float* _bus1;
		float* _bus2;
		float* _bus_sub;
		float* _bus_rm;
		bool _sub_flag;
		bool _rm_flag;
	};
	// Inlined: every mixing call starts with it.
	[[gnu::always_inline]] inline Buses use_buses(long ofs = 0);
#if defined(__x86_64__)
	// render_amp_steady_env where some voices' gains ramp.
	static void end_env_lanes(Voice* const voice_arr[], double const st_arr[], int nbr, long nbr_spl);
	[[gnu::noinline]] static bool render_amp_ramp_env(
		Voice* const voice_arr[], Rows const rows_arr[], int nbr, long nbr_spl
	);
	// render_amp_steady_env's pass into the buses the core uses.
	template <bool RAMP>
	static void mix_env_lanes_into(
		Buses const& b, dsp::VoiceBusMix::EnvLane const lane_arr[], dsp::EnvRCSection const* const sec_arr[],
		double st_arr[], int nbr, long nbr_spl, const float gain_beg_arr[]
	);
#endif
	// render_osc_pass's amplifier: sec running over the block, the buses at 0.
	void use_amp_pass(Rows const& rows, dsp::EnvRCSection const& sec, dsp::DcBiquad2ch::Amp& amp);
	ChangeMaskBit& use_change_bit(int index)
	{
		return (index == ParamIndex_CUTOFF) ? _cutoff_change_bit : _change_bit_arr[index - 1];
	}
	Rows use_scratch_rows();
	// After the amplifier's mix: the release once the envelope is done, and
	// the ramps' ends taken as their next starts. Inlined: a steady group
	// ends every voice's block with it.
	[[gnu::always_inline]] inline void end_amp();
	template <bool SUB_MADE>
	[[gnu::always_inline]] inline void render_osc_end_body(Rows const& rows, long nbr_spl, bool sub_mix_flag);

	// Voices mixed in one pass by render_amp_env_steady.
	static constexpr int MAX_AMP_LANES = 8;

	// What every block reads of the voice itself, on the object's first two
	// cache lines: the core, the render's state and ramps, the mix.
	SynthCore* _core_ptr = nullptr;
	// Samples left of a steal's fade; 0: none running.
	long _steal_left = 0;
	// Samples from this render's start to the span's end.
	long _ramp_rest = 0;
	// How far the oscillators' controls move in this render; -1: not at all.
	long _osc_tick_len = 0;
	// The copies that told a new value since the last tick, a bit per ParamIndex.
	uint32_t _change_mask = 0;
	// The span the controls were last taken in; a note started since.
	uint32_t _span_cnt = ~uint32_t(0);
	float _amp_gain = 1;
	float _amp_gain_old = 1;
	// Where the gain and the mix ramp of this render end: at their targets
	// at the span's end, on the way there before it.
	float _amp_gain_end = 1;
	bool _key_on_flag = false;
	bool _active_flag = false;
	bool _ramps_pending_flag = true;
	bool _note_fresh_flag = true;
	// Which oscillators render_osc_begin found playing.
	bool _osc_flag_arr[NBR_OSC] = {};
	// _glide.is_ramping(), kept here: a block need not read the glide.
	bool _glide_flag = false;
	// The mix and its ramp's start and end, which a render reads.
	dsp::StereoLevel _mix_cur;
	dsp::StereoLevel _mix_old;
	dsp::StereoLevel _mix_end;
	int32_t _index = -1;
	// The core's lanes that hold the filters' histories; -1: the filters do.
	int32_t _filter_lane = -1;
	// A render that ramps or fades takes the buses through it.
	ScratchBufArray* _buf_ptr = nullptr;
	float _sample_freq = 44100;
	int32_t _group_id = -1;
	int32_t _note_id = -1;
	float _velo = 1;
	float _velo_sq = 1;
	dsp::ParamInertia _glide;
	// The cutoff's change bit, then the set's resting looks and first member
	// (the cutoff's), on one line of their own: a moving cutoff ticks and
	// tells through them every block.
	alignas(64) ChangeMaskBit _cutoff_change_bit;
	PhantomTickSet _tick_set;

	alignas(64) ParamPhantomMulExp<100, 12> _cutoff;
	ParamPhantomMulExp<2, 1> _reso;
	ParamPhantomAdditive<1, 1> _sub_brightness;
	ParamPhantomAdditive<1, 1> _sub_gain;
	ParamPhantomAdditive<1, 1> _sub_transp_fine;
	ParamPhantomAdditive<50, 1> _sub_transp_coarse;
	ParamPhantomAdditive<1, 1> _noise_gain;
	ParamPhantomAdditive<1, 1> _noise_color;
	ParamPhantomAdditive<1, 1> _noise_bal;
	ParamPhantomAdditive<1, 1> _osc_spread;
	ParamPhantomAdditive<1, 1> _osc_bal;
	ParamPhantomVca _vca;

	// The other copies' change bits, from ParamIndex_RESO on.
	ChangeMaskBit _change_bit_arr[ParamIndex_NBR_ELT - 1];
	ParamPhantomBase* _phantom_arr[ParamIndex_NBR_ELT] = {};

	alignas(64) dsp::AdsrRC _env;
	OscWrapperMulti _osc_arr[NBR_OSC];
	// On a cache line's start: a block's share of the two is on two lines.
	alignas(64) OscSub _sub;
	OscNoise _noise;
	dsp::Filter2p _filter_arr[NBR_OSC];
	// The filters' lanes of _filter_lane. Nothing else here: one more
	// field would take the object's size to another cache line.
	dsp::Biquad::LaneState* _filter_lanes_ptr = nullptr;
	dsp::StereoLevel _bal_matrix;
	float _sub_coarse = 1;
	float _sub_fine = 1;
	float _note_freq = 1000;
	float _pitch_bend = 0;
	NoteStart _next_note;
	// A note waits for the fade; without one the fade ends in silence.
	bool _note_waiting_flag = false;
	SampleSwap _swap_arr[NBR_OSC];
	long _steal_len = 1;
	long _sample_fade_len = 1;
	// The length of the fade that runs: a steal's or a sample change's.
	long _fade_len = 1;
	// A bit per master (mod_bit()) whose LFO or envelope settings the voice
	// has still to read.
	uint32_t _lfo_todo = 0;
	uint32_t _env_todo = 0;
};
