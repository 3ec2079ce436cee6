#pragma once

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace dsp
{

// Gains of a 2 x 2 stereo matrix: from each input channel to each output channel.
class StereoLevel
{
public:
	float _l2l = 1;
	float _l2r = 0;
	float _r2l = 0;
	float _r2r = 1;

	// The four gains compared as floats at once: a voice asks every block.
	bool is_identity() const
	{
#if defined(__SSE2__)
		return _mm_movemask_ps(_mm_cmpeq_ps(load(), _mm_setr_ps(1, 0, 0, 1))) == 0xF;
#else
		return _l2l == 1 && _l2r == 0 && _r2l == 0 && _r2r == 1;
#endif
	}

	bool is_same(StereoLevel const& other) const
	{
#if defined(__SSE2__)
		return _mm_movemask_ps(_mm_cmpeq_ps(load(), other.load())) == 0xF;
#else
		return _l2l == other._l2l && _l2r == other._l2r && _r2l == other._r2l && _r2r == other._r2r;
#endif
	}

private:
#if defined(__SSE2__)
	__m128 load() const
	{
		return _mm_setr_ps(_l2l, _l2r, _r2l, _r2r);
	}
#endif
};

static_assert(sizeof(StereoLevel) == 4 * sizeof(float));

}  // namespace dsp
