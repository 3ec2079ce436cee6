/*
 * Scales a block by a ramp from the level where the last part ended to the one this part must
 * reach, so consecutive parts join without a step.
 */
#include "jx_lib/BreedLevel.h"

#include "dsp/BasicMixing.h"
#include "dsp/BasicMixingAvx.h"
#include "dsp/KernelIsa.h"

namespace jx_lib
{

BreedLevel::BreedLevel()
{
	_level.set_inertia_time(0);
	_level.set_val(1);
	_level.set_inertia_time(INERTIA_TIME);
}

void BreedLevel::process_block(float data[], long nbr_spl, long tick_len, long rest)
{
	const float g0 = _part_val;
	// A negative tick_len marks a later piece of a stretch whose ramp has already been advanced.
	if (tick_len >= 0)
	{
		_level.tick(tick_len);
	}
	const float g1 = find_part_end(g0, nbr_spl, rest);
	if (g0 == g1 && g0 != 1 && dsp::KernelIsa::is_avx2())
	{
		// A steady level, the bits of the portable constant form.
		dsp::BasicMixingAvx::scale_1_v(data, nbr_spl, g0);
	}
	else if (g0 != 1 || g1 != 1)
	{
		dsp::BasicMixing::scale_1_vlrauto(data, nbr_spl, g0, g1);
	}
	_part_val = g1;
}

}  // namespace jx_lib
