/*
 * Keeps the sub oscillator's settings in step with the values derived from them, and sets up its
 * blocks where the inline code of the header hands over. Frequency and rate changes go to the
 * phasor first and then to the half-step constants read back from it; filter changes only raise a
 * flag that follow_osc_1 settles. A block's drive comes either from a fixed mix or from the first
 * oscillator's filtered level. begin_lanes gathers several subs' records so that one vector pass
 * can shape them together.
 */
#include "synth/engine/OscSub.h"

#include "synth/effects/CpuOpt.h"
#include "synth/effects/SubBlockSpan.h"

#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/KernelIsa.h"
#include "dsp/ShaperLaneSetup.h"
#include "dsp/ShaperSteps.h"
#include "dsp/fast_exp2.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

double OscSub::DistTanh::operator()(double x) const
{
	return std::tanh(x);
}

OscSub::OscSub()
{
	Shaper::init_coef();
	_osc.set_sample_freq(_sample_freq);
	_osc.set_freq(_freq);
	_filter.set_type(dsp::Filter2p::Type_HIGH_PASS);
	_filter.set_reso(0.75f);
	_filter.set_q(1.0f);
	_filter.update_eq();
	_level_det.set_analysis_time(0.03f);
	// This comes after set_freq, since the constants are computed from the phasor's current step.
	update_step_consts();
	set_brightness(_gains._brightness);
}

// Half-angle formulas avoid further trigonometric calls: cos(w/2) is the root of (1 + cos w) / 2,
// and sin(w/2) is sin w / (2 cos(w/2)). For a step of 90 degrees all three values come out at
// 0.7071. The floor of 0.0025 holds the cosine at 0.05 or more, so the gain stays at 10 or less
// near half the sample rate, where the division would otherwise blow up.
void OscSub::update_step_consts()
{
	dsp::OscSinCosEulerBase::compute_step_4(_osc.get_step_cos(), _osc.get_step_sin(), _shape._step_4[0], _shape._step_4[1]);
	_shape._cos_half = std::sqrt(std::max(0.5f * (1 + _osc.get_step_cos()), 0.0025f));
	_shape._half_gain = 0.5f / _shape._cos_half;
	_shape._sin_half = 0.5f * _osc.get_step_sin() / _shape._cos_half;
}

void OscSub::set_brightness(float brightness)
{
	_gains._brightness = brightness;
	// About two to the power of six times the brightness: 0 gives 1, 0.5 gives 8 and 1 gives 64.
	_gains._bright_gain = dsp::fast_exp2(6 * _gains._brightness);
}

void OscSub::set_sample_freq(float fs)
{
	_sample_freq = fs;
	_osc.set_sample_freq(fs);
	update_step_consts();
	_filter.set_sample_freq(fs);
	_filter_dirty_flag = true;
	_level_det.set_sample_freq(fs);
}

void OscSub::set_osc_freq(float freq)
{
	if (freq != _freq)
	{
		_freq = freq;
		_osc.set_freq(freq);
		update_step_consts();
	}
}

// The design waits for the next block that needs the filter: the voice moves
// the cutoff far more often than the brightness path runs.
void OscSub::set_filter_freq(float freq)
{
	_filter.set_freq(freq);
	_filter_dirty_flag = true;
}

void OscSub::set_filter_type(dsp::Filter2p::Type type)
{
	_filter.set_type(type);
	_filter_dirty_flag = true;
}

void OscSub::update_filter()
{
	if (_filter_dirty_flag)
	{
		_filter_dirty_flag = false;
		_filter.update_eq();
	}
}

void OscSub::clear_buffers()
{
	_osc.clear_buffers();
	// With nothing left of a span, the next begin_phase records the cleared phasor as a new start
	// instead of going on with the old span.
	_phase_left = 0;
	_filter.clear_buffers();
	_level_det.clear_buffers();
	_follow_m = 0;
	kill_ramps();
}

void OscSub::kill_ramps()
{
	// The same drive that generate_sound aims at when the first oscillator is silent, with its
	// matching level: brightness 0 gives drive 1 and level 0.5.
	_shape._drive = 0.75f + 0.25f * _gains._bright_gain;
	_shape._level = (_shape._drive > 1) ? 0.5f : 1 - 0.5f * _shape._drive;
	_gains._amp_old = _gains._amp;
	// The stored half-sample input was scaled by the old drive; NaN makes find_x_prev work it out
	// again from the phasor.
	_shape._half_x = std::numeric_limits<float>::quiet_NaN();
}

void OscSub::generate_sound(long nbr_spl, bool osc1_flag)
{
	generate_sound(
		(*_buf_ptr)[ScratchBufArray::Buf_SUB].data(), (*_buf_ptr)[ScratchBufArray::Buf_OSC_1].data(),
		nbr_spl, osc1_flag
	);
}

// The level is read where a span ends (end_phase): a host block that ends
// inside a span renders it in parts, and a level read at each part's end
// would move the drive with the host's blocks.
void OscSub::follow_osc_1(float out_ptr[], const float osc1[], long nbr_spl, float& base, float& m)
{
	update_filter();
	// The output row serves as scratch for the filtered signal; the shaper overwrites it
	// afterwards, and osc1 stays as it was.
	_filter.process_block_nd(out_ptr, osc1, nbr_spl);
	_level_det.analyse_block(out_ptr, nbr_spl);
	m = _follow_m;
	// The caller's drive target becomes 1 + m * (bright gain - 1): with m at 0.25 and a gain of 4
	// it is 1.75.
	base = 1 - m;
}

void OscSub::shape_in_parts(float* buf_ptr, float x_arr[], float const sin_arr[], long nbr_spl, float d, float drive_step, float level_step)
{
	const int n = int(nbr_spl);
	const dsp::ShaperSteps::MeanSteps st { _shape._half_gain, OFFSET, d, drive_step, 0.5f, _shape._level, level_step };
	// x_arr[0] already holds the input half a sample before the block, so the new ones start at
	// index 1. The array needs nbr_spl + 1 floats, and end_shape keeps the last for the next
	// block.
	dsp::ShaperSteps::make_inputs(x_arr + 1, sin_arr, n, st);
	Shaper::compute_mean_block(buf_ptr, x_arr, nbr_spl);
	dsp::ShaperSteps::step_outputs(buf_ptr, n, st);
}

unsigned int OscSub::begin_lanes(
	Lanes& lanes, OscSub* const sub_arr[], float* const out_arr[], unsigned int osc1_mask, int nbr,
	BlockRamp const& ramp
)
{
	lanes._nbr_spl = ramp._nbr_spl;
	for (int k = 0; k < nbr; ++k)
	{
		// Must precede the set-up, so that the phasor recorded for a cut span is the one at the
		// span's start.
		sub_arr[k]->begin_phase(ramp._nbr_spl, ramp._rest);
	}
#if defined(__x86_64__)
	return begin_lanes_avx2(lanes, sub_arr, out_arr, osc1_mask, nbr, ramp);
#else
	(void) lanes, (void) sub_arr, (void) out_arr, (void) osc1_mask, (void) nbr, (void) ramp;
	return 0;
#endif
}

#if defined(__x86_64__)

// Each lane does the steps of the one-sub set-up on its own sub's values;
// the spare lanes work out lane 0's again, and render_lanes parks them.
unsigned int OscSub::begin_lanes_avx2(
	Lanes& lanes, OscSub* const sub_arr[], float* const out_arr[], unsigned int osc1_mask, int nbr,
	BlockRamp const& ramp
)
{
	constexpr int L = NBR_LANES;
	// The set-up reads both records as plain float arrays. These checks catch a changed size, but
	// not fields that swapped places.
	static_assert(sizeof(Shape) == dsp::ShaperLaneSetup::Shape_NBR_ELT * sizeof(float));
	static_assert(sizeof(Gains) == dsp::ShaperLaneSetup::Gain_NBR_ELT * sizeof(float));
	static_assert(std::is_trivially_copyable_v<Shape> && std::is_trivially_copyable_v<Gains>);
	float* shape_arr[L];
	float* gain_arr[L];
	dsp::OscSinCosEulerBase const* osc_arr[L];
	for (int k = 0; k < L; ++k)
	{
		OscSub& sub = *sub_arr[k < nbr ? k : 0];
		shape_arr[k] = reinterpret_cast<float*>(&sub._shape);
		gain_arr[k] = reinterpret_cast<float*>(&sub._gains);
		osc_arr[k] = &sub._osc;
		if (k < nbr)
		{
			lanes._st._dst[k] = out_arr[k];
		}
	}
	lanes._phasors.take_phasors(osc_arr);
	const dsp::ShaperLaneSetup::Ramp r { ramp._end_flag, ramp._frac, ramp._inv_len };
	return dsp::ShaperLaneSetup::begin(lanes._st, lanes._phasors, shape_arr, gain_arr, osc1_mask, nbr, r, OFFSET);
}

#endif

void OscSub::mix_sub_into_osc_1(long nbr_spl)
{
	mix_sub_into_osc_1(
		(*_buf_ptr)[ScratchBufArray::Buf_OSC_1].data(), (*_buf_ptr)[ScratchBufArray::Buf_SUB].data(), nbr_spl
	);
}

