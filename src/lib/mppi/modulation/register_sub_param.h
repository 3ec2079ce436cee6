#pragma once

#include "mppi/host/NotifiedInterface.h"
#include "mppi/host/PluginInternal.h"
#include "mppi/modulation/ModSubParamSet.h"

#include <type_traits>
#include <utility>

namespace mppi
{

// Creates a modulator's setting, initialises it with args, hands the only
// owning reference to the registry (its index is the order of registration)
// and to the modulator's set, and makes obs its observer. The modulator
// uses the plain pointer.
template <class P, class... A>
P* register_sub_param(PluginInternal& registry, NotifiedInterface& obs, ModSubParamSet& set, A&&... args)
{
	P* param_ptr = new P;
	const PluginInternal::ParamSPtr param_sptr(param_ptr);
	param_ptr->init(std::forward<A>(args)...);
	// The object is a P: its MIDI side is known here, with no cast at run time.
	MidiModParam* midi_ptr = nullptr;
	if constexpr (std::is_base_of_v<MidiModParam, P>)
	{
		midi_ptr = param_ptr;
	}
	registry.register_param_as(param_sptr, midi_ptr);
	set.add(param_sptr);
	param_ptr->set_observer(&obs);
	return param_ptr;
}

}  // namespace mppi
