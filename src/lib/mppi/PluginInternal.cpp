/*
 * Appends parameters, tempo objects and LFOs to their lists in call order, without checking for
 * duplicates.
 */
#include "mppi/PluginInternal.h"

#include "mppi/LfoParamBase.h"
#include "mppi/NormalizedParamInterface.h"
#include "mppi/TempoParamBase.h"

namespace mppi
{

void PluginInternal::register_param(ParamSPtr param)
{
	_param_list.push_back(param);
}

void PluginInternal::register_tempo(TempoParamBase& obj)
{
	// Not owned: the object must stay alive while update_tempo_obj can run.
	_tempo_list.push_back(&obj);
}

void PluginInternal::update_tempo_obj()
{
	for (TempoParamBase* obj_ptr : _tempo_list)
	{
		obj_ptr->update_time();
	}
}

void PluginInternal::register_lfo(LfoParamBase& obj)
{
	_lfo_list.push_back(&obj);
}

}  // namespace mppi
