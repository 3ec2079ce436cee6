#pragma once

#include <cmath>
#include <cstdint>

namespace dsp
{

// The random step of the LFO noises: a 31-bit linear congruential generator. The
// product wraps in unsigned arithmetic; only its low 31 bits are kept.
inline void lfo_rand_step(int64_t& state)
{
	state = int64_t((uint64_t(state) * 1103515245u + 12345u) & 0x7FFFFFFFu);
}

// Low-pass of the LFO noises: random steps arrive at spl_rate (the sample rate / 256)
// and one one-pole stage cuts them at freq, limited to 0.4375 of that rate. coef is
// the stage's coefficient for a -3 dB point at freq; scale = sqrt(spl_rate / (2 freq))
// keeps the noise level roughly independent of the frequency.
inline void lfo_design_noise_filter(float freq, float spl_rate, float& coef, float& scale)
{
	const float lim = 0.4375f * spl_rate;
	if (! (freq <= lim))
	{
		freq = lim;
	}
	const double b = 2.0 - std::cos(6.283185307179586 * double(freq / spl_rate));
	coef = float(std::sqrt(b * b - 1.0) + 1.0 - b);
	scale = std::sqrt(spl_rate / (2.0f * freq));
}

}  // namespace dsp
