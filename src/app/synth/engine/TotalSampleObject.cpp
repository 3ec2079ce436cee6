/*
 * Builds the loader with its factory and limits the loads per pass.
 */
#include "synth/engine/TotalSampleObject.h"

TotalSampleObject::TotalSampleObject(SplPathTweakerInterface& tweaker)
:	_loader(NBR_PORTS, _factory)
,	_factory(tweaker)
{
	_loader.set_max_op_per_process(MAX_LOADS_PER_PASS);
}
