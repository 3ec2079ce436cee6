#pragma once

#include <bit>
#include <cstdint>

namespace dsp
{

// Finds in a block a sample whose magnitude reaches a level, comparing bit
// patterns: positive floats order as their patterns do, and a NaN, whose
// pattern lies above every other, reaches any level. Silence checks and
// the search for numbers that are not finite run on every block, so the
// block is scanned in whole vectors (AVX2 when KernelIsa says so).
class LevelScan
{
public:
	// Some sample's magnitude is lvl or more, or is a NaN. lvl positive.
	static bool reaches(const float data[], long nbr_spl, float lvl)
	{
		const int32_t lvl_bits = std::bit_cast<int32_t>(lvl) & MAGNITUDE_MASK;
		// A block with sound mostly shows it in its first sample: no call.
		if (nbr_spl > 0 && (std::bit_cast<int32_t>(data[0]) & MAGNITUDE_MASK) >= lvl_bits)
		{
			return true;
		}
		return reaches_bits(data, nbr_spl, lvl_bits);
	}
	// The same over two rows at once (a stereo block): one pass, one call.
	static bool reaches_either(const float a[], const float b[], long nbr_spl, float lvl)
	{
		const int32_t lvl_bits = std::bit_cast<int32_t>(lvl) & MAGNITUDE_MASK;
		if (nbr_spl > 0 && ((std::bit_cast<int32_t>(a[0]) & MAGNITUDE_MASK) >= lvl_bits
		                    || (std::bit_cast<int32_t>(b[0]) & MAGNITUDE_MASK) >= lvl_bits))
		{
			return true;
		}
		return reaches_bits_either(a, b, nbr_spl, lvl_bits);
	}
	// Some sample is an infinity or a NaN.
	static bool has_non_finite(const float data[], long nbr_spl)
	{
		// Every exponent bit set.
		return reaches_bits(data, nbr_spl, 0x7F800000);
	}

	// A sample's bits but its sign.
	static constexpr int32_t MAGNITUDE_MASK = 0x7FFFFFFF;

private:
	static bool reaches_bits(const float data[], long nbr_spl, int32_t lvl_bits);
	static bool reaches_bits_either(const float a[], const float b[], long nbr_spl, int32_t lvl_bits);
};

}  // namespace dsp
