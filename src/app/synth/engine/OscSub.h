#pragma once

#include "synth/effects/CpuOpt.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/effects/SubBlockSpan.h"

#include "dsp/Filter2p.h"
#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/KernelIsa.h"
#include "dsp/OscSinCosEuler.h"
#include "dsp/RmsDetector.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The sub oscillator: a sine with an offset through a tanh curve whose drive
// follows the brightness and the level of the first oscillator's filtered
// signal. Writes scratch row 2; mix_sub_into_osc_1 adds it to row 0 (or the
// rows given).
// Each output is the curve's mean between the shaped input half a sample
// before and half a sample after it: the harmonics the curve adds above half
// the sample rate would otherwise fold back between the note's harmonics.
class OscSub
{
public:
	// Added to the sine before the curve.
	static constexpr float OFFSET = 0.707f;

	class DistTanh
	{
	public:
		double operator()(double x) const;
	};

	OscSub();
	virtual ~OscSub() = default;

	void set_buffers(ScratchBufArray& bufs) { _buf_ptr = &bufs; }
	void set_sample_freq(float fs);
	void set_osc_freq(float freq);
	float get_osc_freq() const { return _freq; }
	void set_brightness(float brightness);
	void set_amp(float amp) { _gains._amp = amp; }
	void set_filter_freq(float freq);
	void set_filter_type(dsp::Filter2p::Type type);
	void clear_buffers();
	void kill_ramps();
	void generate_sound(long nbr_spl, bool osc1_flag);
	// The same from and into other rows: osc1 the first oscillator's.
	// rest: samples to the end of the span the ramps run over
	// (SubBlockSpan), nbr_spl when the render is the whole span.
	// Inline: the voice calls it once per block, where the call costs a
	// short block much.
	[[gnu::always_inline]] inline void generate_sound(float out[], const float osc1[], long nbr_spl, bool osc1_flag, long rest);
	void generate_sound(float out[], const float osc1[], long nbr_spl, bool osc1_flag)
	{
		generate_sound(out, osc1, nbr_spl, osc1_flag, nbr_spl);
	}
	// generate_sound in parts, so that several subs run side by side, each
	// in a lane of each vector, where the sub does not follow the first
	// oscillator (can_shape_in_lanes): begin_lanes sets up the lanes of a
	// group's Lanes (the shaper's constants are set there once) and takes
	// its subs' ramps' ends, render_lanes makes every lane's block, end_lane
	// ends each sub's block: the same bits as generate_sound.
	static constexpr int NBR_LANES = dsp::InterpFncFiniteAsymAvx2::CROSS_LANES;
	static_assert(NBR_LANES == dsp::OscSinCosEulerBase::LANES);
	class Lanes
	{
	public:
		Lanes()
		{
			std::fill(_st._in_add, _st._in_add + NBR_LANES, OFFSET);
			std::fill(_st._out_sub, _st._out_sub + NBR_LANES, 0.5f);
		}
		dsp::InterpFncFiniteAsymAvx2::MeanStepsCross _st;
		dsp::OscSinCosEulerBase::Lanes _phasors;
		alignas(32) float _x_end[NBR_LANES] = {};
		// The block's length, for end_lane.
		long _nbr_spl = 0;
	};
	// Where the ramps of a block stand at its end, as SubBlockSpan::ramp_to,
	// and their step per sample: the same for every voice of a group, so
	// worked out once for it.
	class BlockRamp
	{
	public:
		BlockRamp(long nbr_spl, long rest)
		:	_end_flag(nbr_spl >= rest)
		,	_frac(_end_flag ? 1.0f : float(nbr_spl) / float(rest))
		,	_inv_len(1.0f / float(nbr_spl))
		,	_nbr_spl(nbr_spl)
		,	_rest(rest)
		{}
		float ramp_to(float a, float b) const { return _end_flag ? b : a + (b - a) * _frac; }
		bool _end_flag;
		float _frac;
		float _inv_len;
		long _nbr_spl;
		long _rest;
	};
	bool can_shape_in_lanes(bool osc1_flag) const { return ! osc1_flag || _gains._brightness < BRIGHTNESS_MIN; }
	// The first nbr lanes (1 to NBR_LANES) take sub_arr's subs, each making
	// its block into out_arr's row, bit k of osc1_mask telling whether lane
	// k's first oscillator sounds. Also ends the block of mix_sub_into_osc_1
	// where its level holds too low to mix: the lanes whose mix is still to
	// run come back as bits. The subs' set-ups are worked out side by side,
	// with each sub's own operations.
	static unsigned int begin_lanes(
		Lanes& lanes, OscSub* const sub_arr[], float* const out_arr[], unsigned int osc1_mask, int nbr,
		BlockRamp const& ramp
	);
	// The first nbr lanes' blocks of nbr_spl, a multiple of 8 (AVX2 only):
	// sin_rows takes (nbr_spl + 1) * NBR_LANES floats.
	static void render_lanes(Lanes& lanes, int nbr, long nbr_spl, float sin_rows[])
	{
		// The spare lanes' curves rest at 0, in one piece: a lane that crossed
		// pieces would take the pass's slower steps.
		for (int k = nbr; k < NBR_LANES; ++k)
		{
			lanes._st._x0[k] = 0;
			lanes._st._in_mul[k] = 0;
			lanes._st._in_mul_step[k] = 0;
		}
		dsp::OscSinCosEulerBase::process_blocks_sin_lanes(lanes._phasors, sin_rows, nbr_spl);
		Shaper::compute_mean_block_steps_cross(lanes._st, sin_rows, nbr, nbr_spl, lanes._x_end);
	}
	[[gnu::always_inline]] inline void end_lane(Lanes const& lanes, int lane);
	// Before and after each block: see end_phase.
	[[gnu::always_inline]] inline void begin_phase(long nbr_spl, long rest);
	[[gnu::always_inline]] inline void end_phase(long nbr_spl);

	void mix_sub_into_osc_1(long nbr_spl);
	// Inline, as generate_sound.
	[[gnu::always_inline]] inline void mix_sub_into_osc_1(float osc1[], const float sub[], long nbr_spl, long rest);
	// Whether mix_sub_into_osc_1 would mix at one level over the block, amp
	// that level; it changes nothing.
	bool find_steady_mix(long nbr_spl, long rest, float& amp) const
	{
		amp = SubBlockSpan::ramp_to(_gains._amp_old, _gains._amp, nbr_spl, rest);
		return amp == _gains._amp_old;
	}
	// What mix_sub_into_osc_1 would add over the block: false for nothing,
	// else its level from beg to end (the same: a steady level). Changes
	// nothing; end_mix then ends the block as mix_sub_into_osc_1 does.
	bool find_mix(long nbr_spl, long rest, float& beg, float& end) const
	{
		beg = _gains._amp_old;
		end = SubBlockSpan::ramp_to(beg, _gains._amp, nbr_spl, rest);
		return (end == beg) ? (end + end > 1e-6f) : (end + beg > 1e-6f);
	}
	void end_mix(long nbr_spl, long rest)
	{
		_gains._amp_old = SubBlockSpan::ramp_to(_gains._amp_old, _gains._amp, nbr_spl, rest);
	}
	void mix_sub_into_osc_1(float osc1[], const float sub[], long nbr_spl)
	{
		mix_sub_into_osc_1(osc1, sub, nbr_spl, nbr_spl);
	}

	float get_drive() const { return _shape._drive; }
	float get_level() const { return _shape._level; }
	dsp::Filter2p const& use_filter() const { return _filter; }

private:
	typedef dsp::InterpFncFiniteAsym<-4, 4, DistTanh> Shaper;

	static constexpr float BRIGHTNESS_MIN = 0.001f;

#if defined(__x86_64__)
	// The lanes' records gathered for the library's AVX2 set-up.
	static unsigned int begin_lanes_avx2(
		Lanes& lanes, OscSub* const sub_arr[], float* const out_arr[], unsigned int osc1_mask, int nbr,
		BlockRamp const& ramp
	);
#endif

	// The ramps of a block's shaping, besides its pass's steps.
	class ShapeRamps
	{
	public:
		float _drive_end;
		float _level_end;
		float _d;
		float _drive_step;
		float _level_step;
	};

	// The drive target from the first oscillator's filtered level, as it
	// stood where the span before ended.
	void follow_osc_1(float out_ptr[], const float osc1[], long nbr_spl, float& base, float& m);
	void update_filter();
	void update_step_consts();
	// A block's drive and level ramps, but for their start d.
	[[gnu::always_inline]] inline void begin_ramps(ShapeRamps& ramps, long nbr_spl, float drive_target, long rest) const;
	// The shaped input half a sample before the block, from the phasor at
	// its start where the last block left none.
	[[gnu::always_inline]] inline float find_x_prev(float sin_start, float cos_start) const;
	// The block's phasor and the shaper's inputs and steps, up to its pass;
	// then the block's end, the pass made or not.
	[[gnu::always_inline]] inline void begin_shape(
		ShapeRamps& ramps, dsp::InterpFncFiniteAsymAvx2::MeanSteps& st, float sin_arr[], float x_arr[], long nbr_spl,
		float drive_target, long rest
	);
	[[gnu::always_inline]] inline void end_shape(
		float* buf_ptr, float x_arr[], float const sin_arr[], ShapeRamps const& ramps, long nbr_spl, bool shaped_flag
	);
	// shape() where the wide passes do not make the whole block.
	void shape_in_parts(float* buf_ptr, float x_arr[], float const sin_arr[], long nbr_spl, float d, float drive_step, float level_step);

	// What a block reads and writes comes last, in two cache lines with the
	// noise's gains after it (the object placed so in the voice): the
	// filter's cutoff (its last floats, from the second line on), the ramps,
	// the phasor and the rest. The level detector and the filter's
	// coefficients are read only where the brightness follows the first
	// oscillator.
	dsp::RmsDetector _level_det;
	ScratchBufArray* _buf_ptr = nullptr;
	float _sample_freq = 44100;
	alignas(8) dsp::Filter2p _filter;
	// A block's ramps and the phasor's constants, side by side: a group's
	// subs in lanes load each sub's whole (begin_lanes).
	struct Shape
	{
		float _drive = 1;
		float _level = 1;
		// The shaped input half a sample before the next output; NaN after a
		// reset, taken from the phasor then.
		float _half_x = std::numeric_limits<float>::quiet_NaN();
		// Worked out when the phasor's step changes, not in every block: the
		// rotation by four samples, the half step's cosine and sine with the
		// gain that turns a sum of neighbouring sines into the sine half a
		// sample between them.
		float _step_4[2] = { 1, 0 };
		float _cos_half = 1;
		float _sin_half = 0;
		float _half_gain = 0.5f;
	};
	static_assert(sizeof(Shape) == NBR_LANES * sizeof(float), "one vector a sub");
	Shape _shape;
	dsp::OscSinCosEuler _osc;
	// The brightness and its drive factor, and the level into the first
	// oscillator: loaded whole by begin_lanes as well.
	struct Gains
	{
		float _bright_gain = 1;
		float _brightness = 0;
		float _amp = 1;
		float _amp_old = 1;
	};
	Gains _gains;
	float _freq = 1000;
	// The phasor where the span began, the span's length and what is left
	// of it, and whether the span comes in parts.
	float _phase_cos = 1;
	float _phase_sin = 0;
	long _phase_len = 0;
	long _phase_left = 0;
	// The first oscillator's filtered mean square where the last span ended.
	float _follow_m = 0;
	bool _phase_cut_flag = false;
	bool _filter_dirty_flag = false;
};

void OscSub::generate_sound(float out_ptr[], const float osc1[], long nbr_spl, bool osc1_flag, long rest)
{
	begin_phase(nbr_spl, rest);
	float base = 1;
	float m = 0;
	if (! osc1_flag)
	{
		base = 0.75f;
		m = 0.25f;
	}
	else if (_gains._brightness >= BRIGHTNESS_MIN)
	{
		follow_osc_1(out_ptr, osc1, nbr_spl, base, m);
	}

	alignas(32) float sin_arr[ScratchBufArray::MAX_LEN + 1];
	alignas(16) float x_arr[ScratchBufArray::MAX_LEN + 1];
	ShapeRamps ramps;
	dsp::InterpFncFiniteAsymAvx2::MeanSteps st;
	begin_shape(ramps, st, sin_arr, x_arr, nbr_spl, m * _gains._bright_gain + base, rest);
	const bool shaped_flag = Shaper::compute_mean_block_steps(out_ptr, x_arr, sin_arr, nbr_spl, st);
	end_shape(out_ptr, x_arr, sin_arr, ramps, nbr_spl, shaped_flag);
	end_phase(nbr_spl);
}

void OscSub::begin_ramps(ShapeRamps& ramps, long nbr_spl, float drive_target, long rest) const
{
	const float level_target = 1 - 0.5f * std::min(drive_target, 1.0f);
	ramps._drive_end = SubBlockSpan::ramp_to(_shape._drive, drive_target, nbr_spl, rest);
	ramps._level_end = SubBlockSpan::ramp_to(_shape._level, level_target, nbr_spl, rest);
	const float inv_len = 1.0f / float(nbr_spl);
	ramps._drive_step = (ramps._drive_end - _shape._drive) * inv_len;
	ramps._level_step = (ramps._level_end - _shape._level) * inv_len;
}

float OscSub::find_x_prev(float sin_start, float cos_start) const
{
	float x_prev = _shape._half_x;
	if (std::isnan(x_prev))
	{
		const float s_prev = sin_start * _shape._cos_half - cos_start * _shape._sin_half;
		x_prev = (s_prev + OFFSET) * _shape._drive;
	}
	return x_prev;
}

// The sines half a sample apart come from neighbouring samples,
// sin(a) + sin(b) = 2 cos((b - a) / 2) sin((a + b) / 2); sin_arr ends with
// the sample after the block.
void OscSub::begin_shape(
	ShapeRamps& ramps, dsp::InterpFncFiniteAsymAvx2::MeanSteps& st, float sin_arr[], float x_arr[], long nbr_spl,
	float drive_target, long rest
)
{
	begin_ramps(ramps, nbr_spl, drive_target, rest);
	const float cos_start = _osc.get_cos();
	_osc.process_block_sin(sin_arr, nbr_spl, _shape._step_4[0], _shape._step_4[1]);
	sin_arr[nbr_spl] = _osc.get_sin();
	x_arr[0] = find_x_prev(sin_arr[0], cos_start);
	ramps._d = _shape._drive + 0.5f * ramps._drive_step;
	st = dsp::InterpFncFiniteAsymAvx2::MeanSteps {
		_shape._half_gain, OFFSET, ramps._d, ramps._drive_step, 0.5f, _shape._level, ramps._level_step
	};
}

void OscSub::end_shape(
	float* buf_ptr, float x_arr[], float const sin_arr[], ShapeRamps const& ramps, long nbr_spl, bool shaped_flag
)
{
	if (! shaped_flag)
	{
		shape_in_parts(buf_ptr, x_arr, sin_arr, nbr_spl, ramps._d, ramps._drive_step, ramps._level_step);
	}
	_shape._half_x = x_arr[int(nbr_spl)];
	_osc.normalize();
	_shape._drive = ramps._drive_end;
	_shape._level = ramps._level_end;
}

void OscSub::end_lane(Lanes const& lanes, int lane)
{
	_shape._half_x = lanes._x_end[lane];
	lanes._phasors.give(lane, _osc);
	end_phase(lanes._nbr_spl);
}

// The phasor's rounding depends on the lengths it turns by, and its length
// is set right once a span: a span that the host's blocks cut is turned
// again at its end as one block from where it began.
void OscSub::begin_phase(long nbr_spl, long rest)
{
	if (_phase_left <= 0 || rest != _phase_left)
	{
		_phase_cos = _osc.get_cos();
		_phase_sin = _osc.get_sin();
		_phase_len = rest;
		_phase_left = rest;
		_phase_cut_flag = (nbr_spl < rest);
	}
}

void OscSub::end_phase(long nbr_spl)
{
	_phase_left -= nbr_spl;
	if (_phase_left <= 0)
	{
		_follow_m = float(_level_det.get_mean_sq());
	}
	if (_phase_left <= 0 && _phase_cut_flag)
	{
		alignas(16) float tmp_arr[ScratchBufArray::MAX_LEN + 1];
		_osc.set_cos_sin(_phase_cos, _phase_sin);
		_osc.process_block_sin(tmp_arr, std::min(_phase_len, long(ScratchBufArray::MAX_LEN)), _shape._step_4[0], _shape._step_4[1]);
		_osc.normalize();
	}
}

void OscSub::mix_sub_into_osc_1(float osc1[], const float sub[], long nbr_spl, long rest)
{
	const float amp_end = SubBlockSpan::ramp_to(_gains._amp_old, _gains._amp, nbr_spl, rest);
	// A steady level, the usual case, skips the ramp's dispatch.
	if (amp_end == _gains._amp_old)
	{
		if (amp_end + amp_end > 1e-6f)
		{
			CpuOpt::mix_1_1_v(osc1, sub, nbr_spl, amp_end);
		}
	}
	else if (amp_end + _gains._amp_old > 1e-6f)
	{
		CpuOpt::mix_1_1_vlrauto(osc1, sub, nbr_spl, _gains._amp_old, amp_end);
	}
	_gains._amp_old = amp_end;
}
