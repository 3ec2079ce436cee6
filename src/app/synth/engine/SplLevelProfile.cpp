#include "synth/engine/SplLevelProfile.h"

#include "dsp/SplMipFile.h"
#include "dsp/SplMipFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

namespace
{

constexpr double full_scale = 32768.0;

// Squares of 16-bit samples summed exactly (a level of at most 2^30 of
// them stays under 2^61), so the spans' sums add up to the whole's and the
// sums come out the same whatever their order: one pass serves both, and
// it runs without a chain of rounded adds.
int64_t sum_span_squares(short const* ptr, int64_t beg, int64_t end)
{
	int64_t sum = 0;
	for (int64_t pos = beg; pos < end; ++pos)
	{
		const int32_t v = ptr[pos];
		sum += v * v;
	}
	return sum;
}

double to_mean(int64_t sum, int64_t nbr)
{
	return double(sum) / (double(nbr) * full_scale * full_scale);
}

}  // namespace

static_assert(SplLevelProfile::NBR_SPANS == dsp::SplMipFile::NBR_SUM_SPANS, "the spans the files keep sums of");

void SplLevelProfile::sum_squares(SplSampleData const& data, SumArr& sum_arr)
{
	static_assert(std::is_same_v<SplSampleData::DataType, short>, "sums of squares of 16-bit samples");
	for (int level = 0; level < NBR_LEVELS; ++level)
	{
		const int64_t len = data._len_arr[level];
		short const* table_ptr = data._table_arr[level];
		const bool data_flag = (len > 0 && table_ptr != nullptr);
		for (int span = 0; span < NBR_SPANS; ++span)
		{
			sum_arr[level][span] = data_flag ? sum_span_squares(table_ptr, len * span / NBR_SPANS, len * (span + 1) / NBR_SPANS) : 0;
		}
	}
}

void SplLevelProfile::compute(SplSampleData const& data, double sample_freq)
{
	SumArr sum_arr;
	sum_squares(data, sum_arr);
	set_sums(sum_arr, data._len_arr, sample_freq);
}

void SplLevelProfile::set_sums(SumArr const& sum_arr, int64_t const len_arr[NBR_LEVELS], double sample_freq)
{
	_sample_freq = 0;
	for (int level = 0; level < NBR_LEVELS; ++level)
	{
		const int64_t len = len_arr[level];
		int64_t whole_sum = 0;
		for (int span = 0; span < NBR_SPANS; ++span)
		{
			whole_sum += sum_arr[level][span];
		}
		_whole_arr[level] = (len > 0) ? to_mean(whole_sum, len) : 0;
		for (int span = 0; span < NBR_SPANS; ++span)
		{
			const int64_t beg = len * span / NBR_SPANS;
			const int64_t end = len * (span + 1) / NBR_SPANS;
			// A level too short for the span has its whole power there.
			_span_arr[span][level] = (len > 0 && end > beg) ? to_mean(sum_arr[level][span], end - beg) : _whole_arr[level];
		}
	}
	if (sample_freq > 0 && len_arr[0] > 0)
	{
		_sample_freq = sample_freq;
	}
}

int SplLevelProfile::read_sums(dsp::SplMipFileReader& reader, int chn, double sample_freq)
{
	SumArr sum_arr;
	const int ret = reader.read_sums(chn, &sum_arr[0][0], NBR_LEVELS);
	if (ret != 0)
	{
		return ret;
	}
	int64_t len_arr[NBR_LEVELS];
	for (int level = 0; level < NBR_LEVELS; ++level)
	{
		len_arr[level] = dsp::SplMipFile::get_level_len(reader.get_header(), level);
	}
	set_sums(sum_arr, len_arr, sample_freq);
	return 0;
}

double SplLevelProfile::get_power_under(double freq_hz, double pos) const
{
	return interpolate(use_power_arr(pos), freq_hz);
}

double SplLevelProfile::get_heard_power_under(double freq_hz, double speed, double pos) const
{
	if (! is_set() || ! (freq_hz > 0) || ! (speed > 0))
	{
		return 0;
	}
	double const* power_arr = use_power_arr(pos);
	// In the sample's own time.
	const double cut = freq_hz / speed;
	double heard = 0;
	double top = _sample_freq * 0.5;
	for (int band = 0; band < NBR_LEVELS; ++band)
	{
		// Band k lies between the tops of levels k and k + 1; the last one
		// holds all that its level keeps.
		const double bottom = top * 0.5;
		const double hi = interpolate(power_arr, std::min(cut, top));
		const double lo = (band < NBR_LEVELS - 1) ? interpolate(power_arr, std::min(cut, bottom)) : 0;
		heard += std::max(hi - lo, 0.0) * compute_heard_weight(top * M_SQRT1_2 * speed);
		top = bottom;
	}
	return heard;
}

// The shelf and the high-pass of the loudness meter's weighting, in power,
// within 0.1 dB from 30 Hz to 10 kHz: +4 dB over some 1.7 kHz, two poles at
// 38 Hz.
double SplLevelProfile::compute_heard_weight(double freq_hz)
{
	constexpr double shelf_gain = 2.511886432;
	const double x2 = (freq_hz / 1660) * (freq_hz / 1660);
	const double shelf = (1 + shelf_gain * x2 * x2) / (1 + x2 * x2);
	const double f2 = freq_hz * freq_hz;
	constexpr double hp2 = 38.0 * 38.0;
	const double high_pass = (f2 / (f2 + hp2)) * (f2 / (f2 + hp2));
	return shelf * high_pass;
}

double const* SplLevelProfile::use_power_arr(double pos) const
{
	if (pos < 0)
	{
		return _whole_arr;
	}
	const int span = std::clamp(int(std::floor(pos * NBR_SPANS)), 0, NBR_SPANS - 1);
	return _span_arr[span];
}

double SplLevelProfile::interpolate(const double power_arr[], double freq_hz) const
{
	if (! is_set() || ! (freq_hz > 0))
	{
		return 0;
	}
	// Octaves under the top of level 0's band.
	const double oct = std::clamp(std::log2(_sample_freq * 0.5 / freq_hz), 0.0, double(NBR_LEVELS - 1));
	const int lo = std::min(int(oct), NBR_LEVELS - 2);
	const double frac = oct - lo;
	// A level with nothing left in it takes nothing from its neighbour.
	constexpr double floor = 1e-12;
	const double a = std::log(std::max(power_arr[lo], floor));
	const double b = std::log(std::max(power_arr[lo + 1], floor));
	return std::exp(a + frac * (b - a));
}
