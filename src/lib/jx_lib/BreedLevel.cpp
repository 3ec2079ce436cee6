#include "jx_lib/BreedLevel.h"

#include "dsp/BasicMixing.h"

namespace jx_lib
{

BreedLevel::BreedLevel()
{
	_level.set_inertia_time(0);
	_level.set_val(1);
	_level.set_inertia_time(INERTIA_TIME);
}

void BreedLevel::process_block(float data[], long nbr_spl)
{
	const float g0 = _level.get_val();
	_level.tick(nbr_spl);
	const float g1 = _level.get_val();
	if (g0 != 1 || g1 != 1)
	{
		dsp::BasicMixing::scale_1_vlrauto(data, nbr_spl, g0, g1);
	}
}

}  // namespace jx_lib
