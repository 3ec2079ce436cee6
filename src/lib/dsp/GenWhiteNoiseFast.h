#pragma once

#include <cstdint>

namespace dsp
{

// White noise at almost no cost: random bits go straight into the sign and the upper
// seven mantissa bits of a float whose exponent is fixed by a power-of-two level.
// Every sample is +-level * (1 + m / 128), m from 0 to 127; integer work only.
class GenWhiteNoiseFast
{
public:
	// The level becomes the power of two at or below |level| (0.3 gives 0.25).
	void set_rough_level(float level);
	// level * 1.9921875: the largest magnitude a sample takes.
	float get_max_level() const;
	void process_block(float dst[], long nbr_spl);
	void process_block_mix(float dst[], long nbr_spl);
	// Where process_block of nbr_spl samples would leave the generator, in a
	// few steps whatever nbr_spl is.
	void skip(long nbr_spl);

private:
	inline float gen_sample();

	static constexpr uint32_t STEP_MUL = 1234567u;
	static constexpr uint32_t STEP_ADD = 890123u;

	uint32_t _state = 1;
	uint32_t _level = 0x3F000000;  // 0.5
};

}  // namespace dsp
