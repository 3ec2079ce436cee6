#pragma once

#include "dsp/FFTRealAvx2.h"
#include "dsp/FFTRealSse.h"
#include "dsp/KernelIsa.h"

#include <cmath>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace dsp
{

template <class DT>
FFTReal<DT>::FFTReal(long length)
:	_length(length)
,	_nbr_bits(0)
{
	// Other lengths would silently give a wrong spectrum.
	if (length < 1 || (length & (length - 1)) != 0)
	{
		throw std::runtime_error("dsp::FFTReal::FFTReal(): Length must be a power of two.");
	}
	for (long n = length - 1; n > 0; n >>= 1)
	{
		++_nbr_bits;
	}
	init_br_lut();
	init_trigo_lut();
	init_trigo_osc();
	_buffer.resize(size_t(_length));
}

template <class DT>
void FFTReal<DT>::init_br_lut()
{
	const long len = 1L << _nbr_bits;
	_br_lut.resize(size_t(len));
	_br_lut[0] = 0;
	long br = 0;
	for (long i = 1; i < len; ++i)
	{
		// Reversed-carry increment: add the top bit, carry toward the low end.
		long bit = len >> 1;
		while ((br & bit) != 0)
		{
			br &= ~bit;
			bit >>= 1;
		}
		br |= bit;
		_br_lut[size_t(i)] = br;
	}
}

template <class DT>
void FFTReal<DT>::init_trigo_lut()
{
	if (_nbr_bits < 4)
	{
		return;
	}
	_trigo_lut.resize(size_t((1L << (_nbr_bits - 1)) - 4));
	for (int level = 3; level < _nbr_bits; ++level)
	{
		const long nbr = 1L << (level - 1);
		const long base = nbr - 4;
		const double mul = 3.141592653589793 / double(1L << level);
		for (long i = 0; i < nbr; ++i)
		{
			_trigo_lut[size_t(base + i)] = static_cast<DT>(std::cos(double(i) * mul));
		}
	}
}

template <class DT>
void FFTReal<DT>::init_trigo_osc()
{
	const int nbr = _nbr_bits - TRIGO_BD_LIMIT;
	if (nbr <= 0)
	{
		return;
	}
	_trigo_osc.resize(size_t(nbr));
	for (int j = 0; j < nbr; ++j)
	{
		const int level = TRIGO_BD_LIMIT + 1 + j;
		_trigo_osc[size_t(j)].set_step(3.141592653589793 / double(1L << level));
	}
}

template <class DT>
void FFTReal<DT>::do_fft(DT* f, DT const* x) const
{
	if (_nbr_bits < 3)
	{
		compute_direct_fft(f, x);
		return;
	}

	// bits - 1 passes in all; start where the last one lands in f.
	const int nbr_passes = _nbr_bits - 1;
	DT* dst = ((nbr_passes & 1) != 0) ? f : _buffer.data();
	DT* other = (dst == f) ? _buffer.data() : f;

	for (int level = first_fwd(dst, x); level < _nbr_bits; ++level)
	{
		std::swap(dst, other);
		combine<false>(dst, other, level, 0, _length);
	}
}

// Passes 1 and 2, 4-point transforms of bit-reversed inputs, or with vectors
// passes 1 to 4 at once (the same destination: two passes later). Returns the
// first combine level left.
template <class DT>
int FFTReal<DT>::first_fwd(DT* dst, DT const* x) const
{
	long const* br = _br_lut.data();
	if constexpr (std::is_same_v<DT, float>)
	{
		if (_nbr_bits >= 6)
		{
			FFTRealSse::first16_fwd(dst, x, br, _trigo_lut.data(), _length);
			return 4;
		}
		if (_nbr_bits >= 4)
		{
			FFTRealSse::first_fwd(dst, x, br, _length);
			return 2;
		}
	}
	for (long i = 0; i < _length; i += 4)
	{
		const DT a = x[br[i]];
		const DT b = x[br[i + 1]];
		const DT c = x[br[i + 2]];
		const DT d = x[br[i + 3]];
		dst[i] = a + b + c + d;
		dst[i + 1] = a - b;
		dst[i + 2] = a + b - c - d;
		dst[i + 3] = c - d;
	}
	return 2;
}

template <class DT>
void FFTReal<DT>::do_ifft(DT const* f, DT* x) const
{
	if (_nbr_bits < 3)
	{
		compute_direct_ifft(f, x);
		return;
	}

	const int nbr_passes = _nbr_bits - 1;
	DT* dst = ((nbr_passes & 1) != 0) ? x : _buffer.data();
	DT* other = (dst == x) ? _buffer.data() : x;
	DT const* src = f;
	for (int level = _nbr_bits - 1; level >= 2; --level)
	{
		combine<true>(dst, src, level, 0, _length);
		src = dst;
		std::swap(dst, other);
	}

	// Last step: 4-point inverses written back in bit-reversed order.
	long const* br = _br_lut.data();
	for (long i = 0; i < _length; i += 4)
	{
		const DT f0 = src[i];
		const DT f1 = src[i + 1];
		const DT f2 = src[i + 2];
		const DT f3 = src[i + 3];
		const DT s02 = f0 + f2;
		const DT d02 = f0 - f2;
		x[br[i]] = s02 + 2 * f1;
		x[br[i + 1]] = s02 - 2 * f1;
		x[br[i + 2]] = d02 + 2 * f3;
		x[br[i + 3]] = d02 - 2 * f3;
	}
}

// The top pass splits the spectrum into those of the even and of the odd
// samples: only the odd half goes on, through every lower pass, to the last
// step, where a group yields two samples of the upper half.
template <class DT>
void FFTReal<DT>::do_ifft_upper_odd(DT const* f, DT* x) const
{
	if (_nbr_bits < 3)
	{
		compute_direct_ifft(f, x);
		return;
	}

	const int nbr_passes = _nbr_bits - 1;
	DT* dst = ((nbr_passes & 1) != 0) ? x : _buffer.data();
	DT* other = (dst == x) ? _buffer.data() : x;
	const long mid = _length >> 1;
	combine<true, true>(dst, f, _nbr_bits - 1, 0, _length);
	DT const* src = dst;
	std::swap(dst, other);
	// With vectors the passes of levels 3 and 2 go with the last step.
	const bool vec_flag = (std::is_same_v<DT, float> && _nbr_bits >= 7);
	for (int level = _nbr_bits - 2; level >= (vec_flag ? 4 : 2); --level)
	{
		combine<true>(dst, src, level, mid, _length);
		src = dst;
		std::swap(dst, other);
	}

	long const* br = _br_lut.data();
	if constexpr (std::is_same_v<DT, float>)
	{
		if (vec_flag)
		{
			FFTRealSse::last16_inv_upper_odd(x, src, br, _trigo_lut.data(), _length);
			return;
		}
	}
	for (long i = mid; i < _length; i += 4)
	{
		const DT f0 = src[i];
		const DT f1 = src[i + 1];
		const DT f2 = src[i + 2];
		const DT f3 = src[i + 3];
		x[br[i + 1]] = (f0 + f2) - 2 * f1;
		x[br[i + 3]] = (f0 - f2) - 2 * f3;
	}
}

template <class DT>
void FFTReal<DT>::compute_direct_fft(DT* f, DT const* x) const
{
	switch (_nbr_bits)
	{
	case 0:
		f[0] = x[0];
		break;
	case 1:
		f[0] = x[0] + x[1];
		f[1] = x[0] - x[1];
		break;
	default:
		f[0] = x[0] + x[1] + x[2] + x[3];
		f[1] = x[0] - x[2];
		f[2] = x[0] - x[1] + x[2] - x[3];
		f[3] = x[1] - x[3];
		break;
	}
}

template <class DT>
void FFTReal<DT>::compute_direct_ifft(DT const* f, DT* x) const
{
	switch (_nbr_bits)
	{
	case 0:
		x[0] = f[0];
		break;
	case 1:
		x[0] = f[0] + f[1];
		x[1] = f[0] - f[1];
		break;
	default:
		x[0] = f[0] + f[2] + 2 * f[1];
		x[2] = f[0] + f[2] - 2 * f[1];
		x[1] = f[0] - f[2] + 2 * f[3];
		x[3] = f[0] - f[2] - 2 * f[3];
		break;
	}
}

// Twiddle sources of one pass: cos and sin of j pi / half for j = 1 ... half/2 - 1,
// read in increasing j and restarted for every group.
template <class DT>
class FFTReal<DT>::TwiddleConst
{
public:
	void reset() {}
	void get(long /*j*/, DT& c, DT& s) { c = DT(0.70710678118654752440); s = c; }
};

template <class DT>
class FFTReal<DT>::TwiddleTable
{
public:
	TwiddleTable(DT const* lut, long quart) : _lut(lut), _quart(quart) {}
	void reset() {}
	// The sine is the mirrored cosine.
	void get(long j, DT& c, DT& s) { c = _lut[j]; s = _lut[_quart - j]; }
private:
	DT const* _lut;
	long _quart;
};

template <class DT>
class FFTReal<DT>::TwiddleOsc
{
public:
	explicit TwiddleOsc(OscSinCosEulerBase& osc) : _osc(osc) {}
	void reset() { _osc.clear_buffers(); }
	void get(long /*j*/, DT& c, DT& s) { _osc.step(); c = _osc.get_cos(); s = _osc.get_sin(); }
private:
	OscSinCosEulerBase& _osc;
};

template <class DT>
template <bool INV_FLAG, bool ODD_FLAG>
void FFTReal<DT>::combine(DT* dst, DT const* src, int level, long beg, long end) const
{
	const long quart = 1L << (level - 1);
	if (level <= 2)
	{
		TwiddleConst tw;
		combine_pass<INV_FLAG, ODD_FLAG>(dst, src, level, beg, end, tw);
	}
	else if (level <= TRIGO_BD_LIMIT)
	{
		DT const* lut = &_trigo_lut[size_t(quart - 4)];
		if constexpr (std::is_same_v<DT, float>)
		{
			if (level >= 5 && KernelIsa::is_avx2())
			{
				if (INV_FLAG)
				{
					FFTRealAvx2::combine_inv(dst, src, lut, beg, end, level, ODD_FLAG);
				}
				else
				{
					FFTRealAvx2::combine_fwd(dst, src, lut, _length, level);
				}
				return;
			}
			if (level >= 4)
			{
				if (INV_FLAG)
				{
					FFTRealSse::combine_inv(dst, src, lut, beg, end, level, ODD_FLAG);
				}
				else
				{
					FFTRealSse::combine_fwd(dst, src, lut, _length, level);
				}
				return;
			}
		}
		TwiddleTable tw(lut, quart);
		combine_pass<INV_FLAG, ODD_FLAG>(dst, src, level, beg, end, tw);
	}
	else
	{
		TwiddleOsc tw(_trigo_osc[size_t(level - TRIGO_BD_LIMIT - 1)]);
		combine_pass<INV_FLAG, ODD_FLAG>(dst, src, level, beg, end, tw);
	}
}

// Forward: pairs of 2^level-point packed spectra (the even and the odd samples
// of a sub-sequence, E and O) become one 2^(level+1)-point spectrum:
// Y[j] = E[j] + w^j O[j], Y[L - j] = conj(E[j] - w^j O[j]), w = exp(i pi / L).
// Inverse: the exact reverse up to a factor 2, with the conjugate twiddles.
// With ODD_FLAG (inverse only) each group writes only its upper half, the
// spectrum of its odd samples.
template <class DT>
template <bool INV_FLAG, bool ODD_FLAG, class TW>
void FFTReal<DT>::combine_pass(DT* dst, DT const* src, int level, long beg, long end, TW& tw) const
{
	const long half = 1L << level;
	const long quart = half >> 1;
	const long grp = half << 1;
	for (long g = beg; g < end; g += grp)
	{
		DT const* s = src + g;
		DT* d = dst + g;
		if (! ODD_FLAG)
		{
			d[0] = s[0] + s[half];
			d[quart] = INV_FLAG ? 2 * s[quart] : s[quart];
		}
		d[half] = s[0] - s[half];
		d[half + quart] = INV_FLAG ? 2 * s[half + quart] : s[half + quart];
		tw.reset();
		for (long j = 1; j < quart; ++j)
		{
			DT c;
			DT sn;
			tw.get(j, c, sn);
			if (INV_FLAG)
			{
				const DT yr = s[j];
				const DT yi = s[half + j];
				const DT zr = s[half - j];
				const DT zi = s[grp - j];
				if (! ODD_FLAG)
				{
					d[j] = yr + zr;
					d[quart + j] = yi - zi;
				}
				const DT tr = yr - zr;
				const DT ti = yi + zi;
				d[half + j] = tr * c + ti * sn;
				d[half + quart + j] = ti * c - tr * sn;
			}
			else
			{
				const DT er = s[j];
				const DT ei = s[quart + j];
				const DT orr = s[half + j];
				const DT oi = s[half + quart + j];
				const DT tr = c * orr - sn * oi;
				const DT ti = sn * orr + c * oi;
				d[j] = er + tr;
				d[half + j] = ei + ti;
				d[half - j] = er - tr;
				d[grp - j] = ti - ei;
			}
		}
	}
}

}  // namespace dsp
