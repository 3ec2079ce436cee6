/*
 * Limits a mono or stereo block by feeding its samples to an RMS detector and dividing by the root
 * of the detector's output while that exceeds the threshold. Both methods advance the same _rms,
 * so its state carries over from block to block and samples must go through in order.
 */
#include "dsp/LimiterRms1p.h"

#include <algorithm>
#include <cmath>

namespace dsp
{

namespace
{

// Runs step(i) for every sample, two per loop turn.
template <class S>
inline void for_each_spl_unroll_2(long nbr_spl, S step)
{
	long pos = 0;
	const long end_2 = (nbr_spl > 0) ? (nbr_spl & ~1L) : 0;
	for (; pos < end_2; pos += 2)
	{
		step(pos);
		step(pos + 1);
	}
	for (; pos < nbr_spl; ++pos)
	{
		step(pos);
	}
}

}  // namespace

void LimiterRms1p::process_block(float dst[], const float src[], long nbr_spl)
{
	const double thr = _threshold;
	const float level = _level;
	auto step = [&](long i)
	{
		const float x = src[i];
		const double e = _rms.process_sample(x);
		dst[i] = (e > thr) ? float((x * level) / std::sqrt(e)) : x;
	};
	for_each_spl_unroll_2(nbr_spl, step);
}

void LimiterRms1p::process_block_stereo(float dst_l[], float dst_r[], const float src_l[], const float src_r[], long nbr_spl)
{
	const double thr = _threshold;
	const double level = _level;
	auto step = [&](long i)
	{
		const float xl = src_l[i];
		const float xr = src_r[i];
		const double s = std::max(double(xl) * double(xl), double(xr) * double(xr));
		const double e = _rms.process_sample_sq(s);
		// With level 0.5 and threshold 0.25, e = 1 gives g = 0.5; a threshold of 0 or more keeps
		// the root above 0.
		if (e > thr)
		{
			const double g = level / std::sqrt(e);
			dst_l[i] = float(xl * g);
			dst_r[i] = float(xr * g);
		}
		else
		{
			dst_l[i] = xl;
			dst_r[i] = xr;
		}
	};
	for_each_spl_unroll_2(nbr_spl, step);
}

}  // namespace dsp
