/*
 * Turns a frequency and a sample rate into the base phasor's rotation per sample, ignoring rates
 * not finite and above 0.
 */
#include "dsp/OscSinCosEuler.h"

namespace dsp
{

OscSinCosEuler::OscSinCosEuler()
{
	update_step();
}

void OscSinCosEuler::set_sample_freq(float fs)
{
	if (fs > 0 && std::isfinite(fs))
	{
		_sample_freq = fs;
		update_step();
	}
}

void OscSinCosEuler::set_freq(float freq)
{
	_freq = freq;
	update_step();
}

void OscSinCosEuler::update_step()
{
	set_step(double(_freq) * 6.283185307179586 / double(_sample_freq));
}

}  // namespace dsp
