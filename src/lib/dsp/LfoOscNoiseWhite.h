#pragma once

#include "dsp/LfoOscPhaseBase.h"

#include <cstdint>

namespace dsp
{

// A new uniform random value at every tick, whatever its length: the value changes
// at the caller's block rate, independent of the period.
class LfoOscNoiseWhite : public LfoOscPhaseBase
{
public:
	LfoOscNoiseWhite();
	// Starts from seed (its low 31 bits) instead.
	explicit LfoOscNoiseWhite(int64_t seed);

private:
	void do_tick(long nbr_spl) override;
	float do_get_val() const override;
	void do_clear_buffers() override;

	int64_t _rnd_state;
	float _val = 0;
};

}  // namespace dsp
