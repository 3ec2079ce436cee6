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
	_state = _state * 1234567u + 890123u;
	return s;
}

void GenWhiteNoiseFast::process_block(float dst[], long nbr_spl)
{
	for (long k = 0; k < nbr_spl; ++k)
	{
		dst[k] = gen_sample();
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
