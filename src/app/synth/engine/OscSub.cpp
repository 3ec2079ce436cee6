#include "synth/engine/OscSub.h"

#include "synth/effects/CpuOpt.h"
#include "synth/effects/SubBlockSpan.h"

#include "dsp/InterpFncFiniteAsym.h"
#include "dsp/KernelIsa.h"
#include "dsp/LanesAvx2.h"
#include "dsp/ShaperSteps.h"
#include "dsp/fast_exp2.h"

#include <algorithm>
#include <cmath>
#include <cstring>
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
	update_step_consts();
	set_brightness(_gains._brightness);
}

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
	_phase_left = 0;
	_filter.clear_buffers();
	_level_det.clear_buffers();
	kill_ramps();
}

void OscSub::kill_ramps()
{
	_shape._drive = 0.75f + 0.25f * _gains._bright_gain;
	_shape._level = (_shape._drive > 1) ? 0.5f : 1 - 0.5f * _shape._drive;
	_gains._amp_old = _gains._amp;
	_shape._half_x = std::numeric_limits<float>::quiet_NaN();
}

void OscSub::generate_sound(long nbr_spl, bool osc1_flag)
{
	generate_sound(
		(*_buf_ptr)[ScratchBufArray::Buf_SUB].data(), (*_buf_ptr)[ScratchBufArray::Buf_OSC_1].data(),
		nbr_spl, osc1_flag
	);
}

void OscSub::follow_osc_1(float out_ptr[], const float osc1[], long nbr_spl, float& base, float& m)
{
	update_filter();
	_filter.process_block_nd(out_ptr, osc1, nbr_spl);
	_level_det.analyse_block(out_ptr, nbr_spl);
	m = float(_level_det.get_mean_sq());
	base = 1 - m;
}

void OscSub::shape_in_parts(float* buf_ptr, float x_arr[], float const sin_arr[], long nbr_spl, float d, float drive_step, float level_step)
{
	const int n = int(nbr_spl);
	const dsp::ShaperSteps::MeanSteps st { _shape._half_gain, OFFSET, d, drive_step, 0.5f, _shape._level, level_step };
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

namespace
{

// BlockRamp::ramp_to in each lane.
PLX_TARGET_AVX2 inline __m256 ramp_lanes(__m256 a, __m256 b, OscSub::BlockRamp const& ramp)
{
	return ramp._end_flag ? b : _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), _mm256_set1_ps(ramp._frac)));
}

}  // namespace

// Each lane does the steps of the one-sub set-up on its own sub's values;
// the spare lanes work out lane 0's again, and render_lanes parks them.
PLX_TARGET_AVX2 unsigned int OscSub::begin_lanes_avx2(
	Lanes& lanes, OscSub* const sub_arr[], float* const out_arr[], unsigned int osc1_mask, int nbr,
	BlockRamp const& ramp
)
{
	constexpr int L = NBR_LANES;
	dsp::InterpFncFiniteAsymAvx2::MeanStepsCross& st = lanes._st;
	dsp::OscSinCosEulerBase::Lanes& ph = lanes._phasors;
	__m256 r[L];
	__m128 g[L];
	dsp::OscSinCosEulerBase const* osc_arr[L];
	for (int k = 0; k < L; ++k)
	{
		OscSub const& sub = *sub_arr[k < nbr ? k : 0];
		r[k] = _mm256_loadu_ps(reinterpret_cast<const float*>(&sub._shape));
		g[k] = _mm_loadu_ps(reinterpret_cast<const float*>(&sub._gains));
		osc_arr[k] = &sub._osc;
		if (k < nbr)
		{
			st._dst[k] = out_arr[k];
		}
	}
	ph.take_phasors(osc_arr);
	// gv[0] the drive factors, then the brightnesses and both levels, in
	// Gains' order.
	__m256 gv[4];
	for (int t = 0; t < 4; ++t)
	{
		gv[t] = _mm256_insertf128_ps(_mm256_castps128_ps256(g[t]), g[t + 4], 1);
	}
	dsp::lanes_transpose_4x4_halves(gv);
	// r[0] the drives, r[1] the levels, and so on in Shape's order.
	dsp::lanes_transpose_8x8(r);
	const __m256 drive = r[0];
	const __m256 level = r[1];
	const __m256 half_x = r[2];
	const __m256 one = _mm256_set1_ps(1);
	const __m256 half = _mm256_set1_ps(0.5f);
	const __m256i bit = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
	const __m256 osc1 = _mm256_castsi256_ps(_mm256_cmpeq_epi32(
		_mm256_and_si256(_mm256_set1_epi32(int(osc1_mask)), bit), bit
	));
	const __m256 base = _mm256_blendv_ps(_mm256_set1_ps(0.75f), one, osc1);
	const __m256 m = _mm256_blendv_ps(_mm256_set1_ps(0.25f), _mm256_setzero_ps(), osc1);
	const __m256 drive_target = _mm256_add_ps(_mm256_mul_ps(m, gv[0]), base);
	// std::min(drive_target, 1): 1 where 1 < drive_target.
	const __m256 level_target = _mm256_sub_ps(one, _mm256_mul_ps(half, _mm256_min_ps(one, drive_target)));
	const __m256 inv_len = _mm256_set1_ps(ramp._inv_len);
	const __m256 drive_end = ramp_lanes(drive, drive_target, ramp);
	const __m256 level_end = ramp_lanes(level, level_target, ramp);
	const __m256 drive_step = _mm256_mul_ps(_mm256_sub_ps(drive_end, drive), inv_len);
	const __m256 level_step = _mm256_mul_ps(_mm256_sub_ps(level_end, level), inv_len);
	// find_x_prev
	const __m256 s_prev = _mm256_sub_ps(
		_mm256_mul_ps(_mm256_load_ps(ph._sin), r[5]), _mm256_mul_ps(_mm256_load_ps(ph._cos), r[6])
	);
	const __m256 x_reset = _mm256_mul_ps(_mm256_add_ps(s_prev, _mm256_set1_ps(OFFSET)), drive);
	_mm256_store_ps(st._x0, _mm256_blendv_ps(half_x, x_reset, _mm256_cmp_ps(half_x, half_x, _CMP_UNORD_Q)));
	_mm256_store_ps(st._in_gain, r[7]);
	_mm256_store_ps(st._in_mul, _mm256_add_ps(drive, _mm256_mul_ps(half, drive_step)));
	_mm256_store_ps(st._in_mul_step, drive_step);
	_mm256_store_ps(st._out_mul, level);
	_mm256_store_ps(st._out_mul_step, level_step);
	_mm256_store_ps(ph._cos_4, r[3]);
	_mm256_store_ps(ph._sin_4, r[4]);
	// mix_sub_into_osc_1's tests, in its order: a level that holds and is
	// too low is left out.
	const __m256 amp_old = gv[3];
	const __m256 amp_end = ramp_lanes(amp_old, gv[2], ramp);
	const __m256 held = _mm256_cmp_ps(amp_end, amp_old, _CMP_EQ_OQ);
	const __m256 loud = _mm256_cmp_ps(_mm256_add_ps(amp_end, amp_end), _mm256_set1_ps(1e-6f), _CMP_GT_OQ);
	const unsigned int used_mask = (1u << nbr) - 1;
	const unsigned int quiet_mask = unsigned(_mm256_movemask_ps(_mm256_andnot_ps(loud, held))) & used_mask;
	// Each sub's drive and level as a pair: lanes 0, 1, 4, 5 in the first
	// half, 2, 3, 6, 7 in the second.
	alignas(32) float pair_arr[2 * L];
	alignas(32) float amp_arr[L];
	_mm256_store_ps(pair_arr, _mm256_unpacklo_ps(drive_end, level_end));
	_mm256_store_ps(pair_arr + L, _mm256_unpackhi_ps(drive_end, level_end));
	_mm256_store_ps(amp_arr, amp_end);
	static constexpr int pair_pos_arr[L] = { 0, 2, 8, 10, 4, 6, 12, 14 };
	// One 8-byte store for each pair, into a shape that is trivially copyable.
	static_assert(std::is_trivially_copyable_v<Shape>);
	for (int k = 0; k < nbr; ++k)
	{
		OscSub& sub = *sub_arr[k];
		std::memcpy(static_cast<void*>(&sub._shape), pair_arr + pair_pos_arr[k], 2 * sizeof(float));
		if ((quiet_mask >> k) & 1)
		{
			sub._gains._amp_old = amp_arr[k];
		}
	}
	return used_mask & ~quiet_mask;
}

#endif

void OscSub::mix_sub_into_osc_1(long nbr_spl)
{
	mix_sub_into_osc_1(
		(*_buf_ptr)[ScratchBufArray::Buf_OSC_1].data(), (*_buf_ptr)[ScratchBufArray::Buf_SUB].data(), nbr_spl
	);
}

