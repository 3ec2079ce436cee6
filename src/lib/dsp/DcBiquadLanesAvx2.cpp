// The fused eight-lane kernel, compiled for AVX2 function by function:
// nothing here runs unless the processor has it.
#include "dsp/DcBiquadLanes.h"
#include "dsp/LanesAvx2.h"
#include "dsp/LanesDriverAvx2.h"

#include <algorithm>
#include <cstdint>

namespace dsp
{

#if defined(__x86_64__)

namespace
{

// Which pairs of lanes mix: none, some (the others pass as they are) or all
// of those below nbr.
enum class Mix
{
	NONE,
	SOME,
	ALL
};

// The steps of the one-pole and biquad lane kernels, their sums grouped as
// there and nothing contracted, with the matrix between them.
class DcBiquadLanes_State
{
public:
	__m256 _scale, _d_b0, _d_b1, _d_a1, _d_x1, _d_y1;
	// Each lane's own matrix gain and its partner's, and which lanes mix.
	__m256 _own, _other, _mix_mask;
	// The lanes from nbr on filter lane 0's row, as the biquad kernel runs
	// them on lane 0's buffer.
	__m256i _src_lane;
	__m256 _b0, _b1, _b2, _a1, _a2;
	__m256 _x1, _x2, _y1, _y2;

	template <Mix MIX, bool PART>
	PLX_TARGET_AVX2 __m256 step(__m256 xi)
	{
		const __m256 x = _mm256_mul_ps(xi, _scale);
		_d_y1 = _mm256_sub_ps(
			_mm256_add_ps(_mm256_mul_ps(_d_b0, x), _mm256_mul_ps(_d_b1, _d_x1)), _mm256_mul_ps(_d_a1, _d_y1)
		);
		_d_x1 = x;
		__m256 m = _d_y1;
		if constexpr (MIX != Mix::NONE)
		{
			// Lane 2k + 1 adds r r2r and l l2r the other way round: the
			// same sum.
			const __m256 partner = _mm256_permute_ps(m, _MM_SHUFFLE(2, 3, 0, 1));
			const __m256 mixed = _mm256_add_ps(_mm256_mul_ps(m, _own), _mm256_mul_ps(partner, _other));
			m = (MIX == Mix::ALL) ? mixed : _mm256_blendv_ps(m, mixed, _mix_mask);
		}
		if constexpr (PART)
		{
			m = _mm256_permutevar8x32_ps(m, _src_lane);
		}
		const __m256 ff = _mm256_add_ps(
			_mm256_mul_ps(_b0, m), _mm256_add_ps(_mm256_mul_ps(_b1, _x1), _mm256_mul_ps(_b2, _x2))
		);
		const __m256 y = _mm256_sub_ps(ff, _mm256_add_ps(_mm256_mul_ps(_a1, _y1), _mm256_mul_ps(_a2, _y2)));
		_x2 = _x1;
		_x1 = m;
		_y2 = _y1;
		_y1 = y;
		return y;
	}
};

// The block driver's step, for the block's matrix case and lane count.
template <Mix MIX, bool PART>
class DcBiquadLanes_Step
{
public:
	PLX_TARGET_AVX2 static __m256 step(DcBiquadLanes_State& st, __m256 xi) { return st.step<MIX, PART>(xi); }
};

template <Mix MIX, bool PART>
using DcBiquadLanes_Driver = LanesDriverAvx2<DcBiquadLanes_Step<MIX, PART> >;

// The matrix gains of the pairs that mix. Lanes from nbr on take what
// lane 0 gives, whatever they make.
PLX_TARGET_AVX2 inline Mix DcBiquadLanes_set_mix(DcBiquadLanes_State& st, StereoLevel const* const mix_arr[], int nbr)
{
	alignas(32) float own[8] = {};
	alignas(32) float other[8] = {};
	alignas(32) int32_t mask[8] = {};
	int nbr_mix = 0;
	for (int k = 0; mix_arr != nullptr && k + 1 < nbr; k += 2)
	{
		StereoLevel const* const mix_ptr = mix_arr[k / 2];
		if (mix_ptr != nullptr)
		{
			own[k] = mix_ptr->_l2l;
			other[k] = mix_ptr->_r2l;
			own[k + 1] = mix_ptr->_r2r;
			other[k + 1] = mix_ptr->_l2r;
			mask[k] = -1;
			mask[k + 1] = -1;
			++nbr_mix;
		}
	}
	st._own = _mm256_load_ps(own);
	st._other = _mm256_load_ps(other);
	st._mix_mask = _mm256_castsi256_ps(_mm256_load_si256(reinterpret_cast<__m256i const*>(mask)));
	return (nbr_mix == 0) ? Mix::NONE : (2 * nbr_mix == nbr) ? Mix::ALL : Mix::SOME;
}

template <bool PART>
PLX_TARGET_AVX2 inline void DcBiquadLanes_dispatch(
	Mix mix, DcBiquadLanes_State& st, const int* const row_arr[8], float* const dst_arr[], int nbr, long nbr_spl
)
{
	switch (mix)
	{
	case Mix::NONE:
		DcBiquadLanes_Driver<Mix::NONE, PART>::run(st, row_arr, dst_arr, nbr, nbr_spl);
		break;
	case Mix::SOME:
		DcBiquadLanes_Driver<Mix::SOME, PART>::run(st, row_arr, dst_arr, nbr, nbr_spl);
		break;
	case Mix::ALL:
		DcBiquadLanes_Driver<Mix::ALL, PART>::run(st, row_arr, dst_arr, nbr, nbr_spl);
		break;
	}
}

// The pass with moving parts. A table made before the pass holds each
// frame's matrix gains where a matrix ramps and lane 2k's add where a pair
// adds, so that the pass keeps the registers of the steady one. The gains
// come from rings of four, as the SSE ramps step them: frame 4q + j takes
// gain j after q steps of four frames. A gain that holds steps by -0, which
// leaves it as it is; lanes that add nothing add -0.
constexpr long DcBiquadLanes_CHUNK = 64;

template <bool MAT_RAMP, bool ADD>
class DcBiquadLanes_Tab
{
public:
	static constexpr int OWN = 0;
	static constexpr int OTHER = MAT_RAMP ? 8 : 0;
	static constexpr int ADD_OFS = MAT_RAMP ? 16 : 0;
	static constexpr int WIDTH = (MAT_RAMP ? 16 : 0) + (ADD ? 8 : 0);
};

// A ring's starts and steps, lane by lane: a ramp of step s from b as the
// SSE ramps make its lane values, s * j + b, and steps them four frames on,
// 4 s; a value held is the ramp of step -0 from it.
class DcBiquadLanes_Ring
{
public:
	alignas(32) float _g[4][8];
	alignas(32) float _inc[8];

	PLX_TARGET_AVX2 void set(float const b[8], float const s[8])
	{
		const __m256 bv = _mm256_load_ps(b);
		const __m256 sv = _mm256_load_ps(s);
		for (int j = 0; j < 4; ++j)
		{
			_mm256_store_ps(_g[j], _mm256_add_ps(_mm256_mul_ps(sv, _mm256_set1_ps(float(j))), bv));
		}
		_mm256_store_ps(_inc, _mm256_mul_ps(sv, _mm256_set1_ps(4.0f)));
	}
};

// The ring's gains of frames 0 to len - 1 (a multiple of 4) into the
// table at ofs, then the ring four steps on for each four frames.
template <int W>
PLX_TARGET_AVX2 void DcBiquadLanes_fill_gains(DcBiquadLanes_Ring& ring, float* tab, int ofs, long len)
{
	__m256 g0 = _mm256_load_ps(ring._g[0]);
	__m256 g1 = _mm256_load_ps(ring._g[1]);
	__m256 g2 = _mm256_load_ps(ring._g[2]);
	__m256 g3 = _mm256_load_ps(ring._g[3]);
	const __m256 inc = _mm256_load_ps(ring._inc);
	for (long i = 0; i < len; i += 4)
	{
		float* const t = tab + i * W + ofs;
		_mm256_store_ps(t, g0);
		_mm256_store_ps(t + W, g1);
		_mm256_store_ps(t + 2 * W, g2);
		_mm256_store_ps(t + 3 * W, g3);
		g0 = _mm256_add_ps(g0, inc);
		g1 = _mm256_add_ps(g1, inc);
		g2 = _mm256_add_ps(g2, inc);
		g3 = _mm256_add_ps(g3, inc);
	}
	_mm256_store_ps(ring._g[0], g0);
	_mm256_store_ps(ring._g[1], g1);
	_mm256_store_ps(ring._g[2], g2);
	_mm256_store_ps(ring._g[3], g3);
}

// Lane 2k's adds of frames beg to beg + len - 1 (len a multiple of 4), as
// mix_1_1_vlr makes them: the row's sample times the frame's gain. The
// rows of the pairs that add nothing are eight -0, read again and again
// (add_mask_arr[k] 0), their gains 1.
template <int W>
PLX_TARGET_AVX2 void DcBiquadLanes_fill_adds(
	DcBiquadLanes_Ring& ring, float* tab, int ofs, const float* const add_row_arr[4], const long add_mask_arr[4],
	long beg, long len
)
{
	__m256 g[4] = {
		_mm256_load_ps(ring._g[0]), _mm256_load_ps(ring._g[1]), _mm256_load_ps(ring._g[2]), _mm256_load_ps(ring._g[3])
	};
	const __m256 inc = _mm256_load_ps(ring._inc);
	const __m256 nz = _mm256_set1_ps(-0.0f);
	long i = 0;
	for (; i + 8 <= len; i += 8)
	{
		__m256 a[8];
		for (int k = 0; k < 4; ++k)
		{
			a[2 * k] = _mm256_loadu_ps(add_row_arr[k] + ((beg + i) & add_mask_arr[k]));
			a[2 * k + 1] = nz;
		}
		lanes_transpose_8x8(a);
		for (int t = 0; t < 8; ++t)
		{
			_mm256_store_ps(tab + (i + t) * W + ofs, _mm256_mul_ps(a[t], g[t & 3]));
			if ((t & 3) == 3)
			{
				for (int j = 0; j < 4; ++j)
				{
					g[j] = _mm256_add_ps(g[j], inc);
				}
			}
		}
	}
	for (; i < len; i += 4)
	{
		for (int j = 0; j < 4; ++j)
		{
			alignas(32) float frame[8];
			for (int k = 0; k < 4; ++k)
			{
				frame[2 * k] = add_row_arr[k][(beg + i + j) & add_mask_arr[k]];
				frame[2 * k + 1] = -0.0f;
			}
			_mm256_store_ps(tab + (i + j) * W + ofs, _mm256_mul_ps(_mm256_load_ps(frame), g[j]));
		}
		for (int j = 0; j < 4; ++j)
		{
			g[j] = _mm256_add_ps(g[j], inc);
		}
	}
	for (int j = 0; j < 4; ++j)
	{
		_mm256_store_ps(ring._g[j], g[j]);
	}
}

// The steady pass's state with the table's frame next to come.
class DcBiquadLanes_RampState : public DcBiquadLanes_State
{
public:
	float const* _tab;
};

template <Mix MIX, bool PART, bool MAT_RAMP, bool ADD>
class DcBiquadLanes_RampStep
{
public:
	typedef DcBiquadLanes_Tab<MAT_RAMP, ADD> Tab;

	PLX_TARGET_AVX2 static __m256 step(DcBiquadLanes_RampState& st, __m256 xi)
	{
		const __m256 x = _mm256_mul_ps(xi, st._scale);
		st._d_y1 = _mm256_sub_ps(
			_mm256_add_ps(_mm256_mul_ps(st._d_b0, x), _mm256_mul_ps(st._d_b1, st._d_x1)), _mm256_mul_ps(st._d_a1, st._d_y1)
		);
		st._d_x1 = x;
		__m256 m = st._d_y1;
		if constexpr (MIX != Mix::NONE)
		{
			const __m256 own = MAT_RAMP ? _mm256_load_ps(st._tab + Tab::OWN) : st._own;
			const __m256 other = MAT_RAMP ? _mm256_load_ps(st._tab + Tab::OTHER) : st._other;
			const __m256 partner = _mm256_permute_ps(m, _MM_SHUFFLE(2, 3, 0, 1));
			const __m256 mixed = _mm256_add_ps(_mm256_mul_ps(m, own), _mm256_mul_ps(partner, other));
			m = (MIX == Mix::ALL) ? mixed : _mm256_blendv_ps(m, mixed, st._mix_mask);
		}
		if constexpr (ADD)
		{
			m = _mm256_add_ps(m, _mm256_load_ps(st._tab + Tab::ADD_OFS));
		}
		st._tab += Tab::WIDTH;
		if constexpr (PART)
		{
			m = _mm256_permutevar8x32_ps(m, st._src_lane);
		}
		const __m256 ff = _mm256_add_ps(
			_mm256_mul_ps(st._b0, m), _mm256_add_ps(_mm256_mul_ps(st._b1, st._x1), _mm256_mul_ps(st._b2, st._x2))
		);
		const __m256 y = _mm256_sub_ps(ff, _mm256_add_ps(_mm256_mul_ps(st._a1, st._y1), _mm256_mul_ps(st._a2, st._y2)));
		st._x2 = st._x1;
		st._x1 = m;
		st._y2 = st._y1;
		st._y1 = y;
		return y;
	}
};

// The block in chunks, each chunk's table made first.
template <Mix MIX, bool PART, bool MAT_RAMP, bool ADD>
PLX_TARGET_AVX2 void DcBiquadLanes_run_ramps(
	DcBiquadLanes_RampState& st, DcBiquadLanes_Ring& mat_own, DcBiquadLanes_Ring& mat_other, DcBiquadLanes_Ring& add,
	const int* const row_arr[8], const float* const add_row_arr[4], const long add_mask_arr[4],
	float* const dst_arr[], int nbr, long nbr_spl
)
{
	typedef DcBiquadLanes_Tab<MAT_RAMP, ADD> Tab;
	typedef DcBiquadLanes_RampStep<MIX, PART, MAT_RAMP, ADD> Step;
	alignas(32) float tab[DcBiquadLanes_CHUNK * Tab::WIDTH];
	// A copy of the state, which the table's reads cannot reach: on the
	// caller's, each read would first write the state back.
	DcBiquadLanes_RampState loc = st;
	for (long c = 0; c < nbr_spl; c += DcBiquadLanes_CHUNK)
	{
		const long len = std::min(nbr_spl - c, DcBiquadLanes_CHUNK);
		if constexpr (MAT_RAMP)
		{
			DcBiquadLanes_fill_gains<Tab::WIDTH>(mat_own, tab, Tab::OWN, len);
			DcBiquadLanes_fill_gains<Tab::WIDTH>(mat_other, tab, Tab::OTHER, len);
		}
		if constexpr (ADD)
		{
			DcBiquadLanes_fill_adds<Tab::WIDTH>(add, tab, Tab::ADD_OFS, add_row_arr, add_mask_arr, c, len);
		}
		const int* row_c[8];
		float* dst_c[8];
		for (int k = 0; k < 8; ++k)
		{
			row_c[k] = row_arr[k] + c;
			dst_c[k] = (k < nbr) ? dst_arr[k] + c : nullptr;
		}
		loc._tab = tab;
		LanesDriverAvx2<Step>::run(loc, row_c, dst_c, nbr, len);
	}
	st = loc;
}

template <Mix MIX, bool PART>
PLX_TARGET_AVX2 void DcBiquadLanes_pick_ramps(
	bool mat_ramp_flag, bool add_flag, DcBiquadLanes_RampState& st, DcBiquadLanes_Ring& mat_own,
	DcBiquadLanes_Ring& mat_other, DcBiquadLanes_Ring& add, const int* const row_arr[8],
	const float* const add_row_arr[4], const long add_mask_arr[4], float* const dst_arr[], int nbr, long nbr_spl
)
{
	if (mat_ramp_flag && add_flag)
	{
		DcBiquadLanes_run_ramps<MIX, PART, true, true>(st, mat_own, mat_other, add, row_arr, add_row_arr, add_mask_arr, dst_arr, nbr, nbr_spl);
	}
	else if (mat_ramp_flag)
	{
		DcBiquadLanes_run_ramps<MIX, PART, true, false>(st, mat_own, mat_other, add, row_arr, add_row_arr, add_mask_arr, dst_arr, nbr, nbr_spl);
	}
	else
	{
		DcBiquadLanes_run_ramps<MIX, PART, false, true>(st, mat_own, mat_other, add, row_arr, add_row_arr, add_mask_arr, dst_arr, nbr, nbr_spl);
	}
}

// A matrix that ramps is a mix: the pass mixes the pairs as set_mix found
// them.
template <Mix MIX>
PLX_TARGET_AVX2 void DcBiquadLanes_dispatch_ramps(
	bool part_flag, bool mat_ramp_flag, bool add_flag, DcBiquadLanes_RampState& st, DcBiquadLanes_Ring& mat_own,
	DcBiquadLanes_Ring& mat_other, DcBiquadLanes_Ring& add, const int* const row_arr[8],
	const float* const add_row_arr[4], const long add_mask_arr[4], float* const dst_arr[], int nbr, long nbr_spl
)
{
	if (part_flag)
	{
		DcBiquadLanes_pick_ramps<MIX, true>(mat_ramp_flag, add_flag, st, mat_own, mat_other, add, row_arr, add_row_arr, add_mask_arr, dst_arr, nbr, nbr_spl);
	}
	else
	{
		DcBiquadLanes_pick_ramps<MIX, false>(mat_ramp_flag, add_flag, st, mat_own, mat_other, add, row_arr, add_row_arr, add_mask_arr, dst_arr, nbr, nbr_spl);
	}
}

// The sections' coefficients and histories, the scales and the spare
// lanes' source into the pass; the rows of the lanes from nbr on are lane 0's.
PLX_TARGET_AVX2 inline void DcBiquadLanes_load(
	DcBiquadLanes_State& st, OnePole::LaneState const& dc, Biquad::LaneState const& f, const int* const src_arr[],
	const float scale_arr[], int nbr, const int* row_arr[8]
)
{
	for (int k = 0; k < 8; ++k)
	{
		row_arr[k] = src_arr[(k < nbr) ? k : 0];
	}
	st._scale = lanes_set([scale_arr, nbr] (int k) { return scale_arr[(k < nbr) ? k : 0]; });
	st._d_b0 = _mm256_load_ps(dc._b0);
	st._d_b1 = _mm256_load_ps(dc._b1);
	st._d_a1 = _mm256_load_ps(dc._a1);
	st._d_x1 = _mm256_load_ps(dc._x1);
	st._d_y1 = _mm256_load_ps(dc._y1);
	st._src_lane = _mm256_and_si256(
		_mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7),
		_mm256_cmpgt_epi32(_mm256_set1_epi32(nbr), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7))
	);
	st._b0 = _mm256_load_ps(f._b0);
	st._b1 = _mm256_load_ps(f._b1);
	st._b2 = _mm256_load_ps(f._b2);
	st._a1 = _mm256_load_ps(f._a1);
	st._a2 = _mm256_load_ps(f._a2);
	st._x1 = _mm256_load_ps(f._x1);
	st._x2 = _mm256_load_ps(f._x2);
	st._y1 = _mm256_load_ps(f._y1);
	st._y2 = _mm256_load_ps(f._y2);
}

PLX_TARGET_AVX2 inline void DcBiquadLanes_store(DcBiquadLanes_State const& st, OnePole::LaneState& dc, Biquad::LaneState& f)
{
	_mm256_store_ps(dc._x1, st._d_x1);
	_mm256_store_ps(dc._y1, st._d_y1);
	_mm256_store_ps(f._x1, st._x1);
	_mm256_store_ps(f._x2, st._x2);
	_mm256_store_ps(f._y1, st._y1);
	_mm256_store_ps(f._y2, st._y2);
}

}  // namespace

void DcBiquadLanes::process_block_int_avx2(
	OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
	const float scale_arr[], StereoLevel const* const mix_arr[], int nbr, long nbr_spl
)
{
	const int* row_arr[MAX_LANES];
	DcBiquadLanes_State st;
	DcBiquadLanes_load(st, dc, f, src_arr, scale_arr, nbr, row_arr);
	const Mix mix = DcBiquadLanes_set_mix(st, mix_arr, nbr);
	if (nbr < MAX_LANES)
	{
		DcBiquadLanes_dispatch<true>(mix, st, row_arr, dst_arr, nbr, nbr_spl);
	}
	else
	{
		DcBiquadLanes_dispatch<false>(mix, st, row_arr, dst_arr, nbr, nbr_spl);
	}
	DcBiquadLanes_store(st, dc, f);
}

void DcBiquadLanes::process_block_int_ramps_avx2(
	OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
	const float scale_arr[], StereoLevel const* const mix_arr[], PairRamp const ramp_arr[], int nbr, long nbr_spl
)
{
	const int* row_arr[MAX_LANES];
	DcBiquadLanes_RampState st;
	DcBiquadLanes_load(st, dc, f, src_arr, scale_arr, nbr, row_arr);
	// The matrices that hold as the steady pass takes them, the ramps'
	// starts and steps in rings.
	const Mix mix = DcBiquadLanes_set_mix(st, mix_arr, nbr);
	alignas(32) static const float NEG_ZERO_ROW[8] = { -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f };
	alignas(32) float own_b[8] = {};
	alignas(32) float own_s[8] = { -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f };
	alignas(32) float other_b[8] = {};
	alignas(32) float other_s[8] = { -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f };
	alignas(32) float add_b[8] = { 1, 1, 1, 1, 1, 1, 1, 1 };
	alignas(32) float add_s[8] = { -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f };
	const float* add_row_arr[MAX_LANES / 2];
	long add_mask_arr[MAX_LANES / 2];
	bool mat_ramp_flag = false;
	bool add_flag = false;
	const float rec = 1.0f / float(nbr_spl);
	for (int p = 0; p < MAX_LANES / 2; ++p)
	{
		const int k = 2 * p;
		add_row_arr[p] = NEG_ZERO_ROW;
		add_mask_arr[p] = 0;
		if (k + 1 >= nbr)
		{
			continue;
		}
		PairRamp const& ramp = ramp_arr[p];
		StereoLevel const* const end_ptr = mix_arr[p];
		if (end_ptr != nullptr)
		{
			StereoLevel const& e = *end_ptr;
			if (ramp._mix_beg != nullptr && ! ramp._mix_beg->is_same(e))
			{
				StereoLevel const& b = *ramp._mix_beg;
				own_b[k] = b._l2l;
				own_s[k] = (e._l2l - b._l2l) * rec;
				other_b[k] = b._r2l;
				other_s[k] = (e._r2l - b._r2l) * rec;
				own_b[k + 1] = b._r2r;
				own_s[k + 1] = (e._r2r - b._r2r) * rec;
				other_b[k + 1] = b._l2r;
				other_s[k + 1] = (e._l2r - b._l2r) * rec;
				mat_ramp_flag = true;
			}
			else
			{
				own_b[k] = e._l2l;
				other_b[k] = e._r2l;
				own_b[k + 1] = e._r2r;
				other_b[k + 1] = e._l2r;
			}
		}
		if (ramp._add != nullptr)
		{
			add_row_arr[p] = ramp._add;
			add_mask_arr[p] = ~0L;
			add_flag = true;
			add_b[k] = (ramp._add_beg != ramp._add_end) ? ramp._add_beg : ramp._add_end;
			if (ramp._add_beg != ramp._add_end)
			{
				add_s[k] = (ramp._add_end - ramp._add_beg) / float(nbr_spl);
			}
		}
	}
	if (! mat_ramp_flag && ! add_flag)
	{
		if (nbr < MAX_LANES)
		{
			DcBiquadLanes_dispatch<true>(mix, st, row_arr, dst_arr, nbr, nbr_spl);
		}
		else
		{
			DcBiquadLanes_dispatch<false>(mix, st, row_arr, dst_arr, nbr, nbr_spl);
		}
		DcBiquadLanes_store(st, dc, f);
		return;
	}
	DcBiquadLanes_Ring mat_own;
	DcBiquadLanes_Ring mat_other;
	DcBiquadLanes_Ring add;
	if (mat_ramp_flag)
	{
		mat_own.set(own_b, own_s);
		mat_other.set(other_b, other_s);
	}
	if (add_flag)
	{
		add.set(add_b, add_s);
	}
	const bool part_flag = (nbr < MAX_LANES);
	switch (mix)
	{
	case Mix::NONE:
		DcBiquadLanes_dispatch_ramps<Mix::NONE>(part_flag, mat_ramp_flag, add_flag, st, mat_own, mat_other, add, row_arr, add_row_arr, add_mask_arr, dst_arr, nbr, nbr_spl);
		break;
	case Mix::SOME:
		DcBiquadLanes_dispatch_ramps<Mix::SOME>(part_flag, mat_ramp_flag, add_flag, st, mat_own, mat_other, add, row_arr, add_row_arr, add_mask_arr, dst_arr, nbr, nbr_spl);
		break;
	case Mix::ALL:
		DcBiquadLanes_dispatch_ramps<Mix::ALL>(part_flag, mat_ramp_flag, add_flag, st, mat_own, mat_other, add, row_arr, add_row_arr, add_mask_arr, dst_arr, nbr, nbr_spl);
		break;
	}
	DcBiquadLanes_store(st, dc, f);
}
#else

void DcBiquadLanes::process_block_int_avx2(
	OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
	const float scale_arr[], StereoLevel const* const mix_arr[], int nbr, long nbr_spl
)
{
	(void) dc, (void) f, (void) dst_arr, (void) src_arr, (void) scale_arr, (void) mix_arr, (void) nbr, (void) nbr_spl;
}

void DcBiquadLanes::process_block_int_ramps_avx2(
	OnePole::LaneState& dc, Biquad::LaneState& f, float* const dst_arr[], const int* const src_arr[],
	const float scale_arr[], StereoLevel const* const mix_arr[], PairRamp const ramp_arr[], int nbr, long nbr_spl
)
{
	(void) dc, (void) f, (void) dst_arr, (void) src_arr, (void) scale_arr, (void) mix_arr, (void) ramp_arr, (void) nbr;
	(void) nbr_spl;
}

#endif

}  // namespace dsp
