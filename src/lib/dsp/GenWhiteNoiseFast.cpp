#include "dsp/GenWhiteNoiseFast.h"

#include <cstring>

namespace dsp
{

namespace
{

float float_from_bits(uint32_t bits)
{
	float f;
	std::memcpy(&f, &bits, sizeof(f));
	return f;
}

}  // namespace

void GenWhiteNoiseFast::set_rough_level(float level)
{
	uint32_t bits;
	std::memcpy(&bits, &level, sizeof(bits));
	_level = bits & 0x7F800000u;
}

float GenWhiteNoiseFast::get_max_level() const
{
	return float_from_bits(_level | 0x007F0000u);
}

// The sample is taken before the state advances.
float GenWhiteNoiseFast::gen_sample()
{
	const float s = float_from_bits((_state & 0x807F0000u) | _level);
	_state = _state * STEP_MUL + STEP_ADD;
	return s;
}

void GenWhiteNoiseFast::process_block(float dst[], long nbr_spl)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		dst[k] = gen_sample();
	}
}

// The step x -> a x + c, squared for each bit of the count: a jump is the
// composition of the powers its bits name.
void GenWhiteNoiseFast::skip(long nbr_spl)
{
	uint32_t mul = STEP_MUL;
	uint32_t add = STEP_ADD;
	for (unsigned long n = (nbr_spl > 0) ? static_cast<unsigned long>(nbr_spl) : 0; n != 0; n >>= 1)
	{
		if ((n & 1) != 0)
		{
			_state = _state * mul + add;
		}
		add = add * (mul + 1);
		mul = mul * mul;
	}
}

void GenWhiteNoiseFast::process_block_mix(float dst[], long nbr_spl)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		dst[k] += gen_sample();
	}
}

}  // namespace dsp
