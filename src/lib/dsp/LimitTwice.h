#pragma once

namespace dsp
{

// Twice each sample within +-1, as |y + 1| - |y - 1| of y clamped to +-1:
// the auto-gain's limit at +-2. The clamp first: taken as it is, a far louder
// y came out an ulp past 2 in rounding. In place, any length and alignment.
class LimitTwice
{
public:
	static void process_block(float data[], long nbr_spl);
};

}  // namespace dsp
