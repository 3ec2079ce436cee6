#include "dsp/LfoOscNoiseWhite.h"

#include "dsp/lfo_noise.h"

namespace dsp
{

// Seeded with its own address, so shapes in different storage give different
// sequences.
LfoOscNoiseWhite::LfoOscNoiseWhite()
: _rnd_state(int64_t(reinterpret_cast<intptr_t>(&_rnd_state)))
{
}

LfoOscNoiseWhite::LfoOscNoiseWhite(int64_t seed)
: _rnd_state(seed & 0x7FFFFFFF)
{
}

void LfoOscNoiseWhite::do_tick(long nbr_spl)
{
	advance_phase(_phase, _step, nbr_spl);
	lfo_rand_step(_rnd_state);
	_val = float(_rnd_state) * 9.313225746154785e-10f - 1;  // 2^-30
}

float LfoOscNoiseWhite::do_get_val() const
{
	return _val;
}

void LfoOscNoiseWhite::do_clear_buffers()
{
	_val = 0;
	_rnd_state = 1;
}

}  // namespace dsp
