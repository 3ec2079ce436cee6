/*
 * Computes a modulated parameter's value through the modifier M, in plain units where the base
 * class adds in normalized ones. init has to come before update_val, since it binds the
 * description and sets the range that the update clamps to.
 */
#include "synth/params/FullJxvParam.h"


template <class M>
void FullJxvParam<M>::init(ParamSPtr param_sptr, mppi::PluginInternal& registry, int level_offset, mppi::ModChannel& chn)
{
	if (! bind(param_sptr, registry, level_offset, chn))
	{
		return;
	}
	// The modifier takes the range, and the first update uses both, so the three steps keep this
	// order.
	compute_min_max(_val_min, _val_max);
	_modifier.init(*this, use_param(), _val_min, _val_max);
	update_val();
}

template <class M>
void FullJxvParam<M>::update_val()
{
	mppi::NormalizedParamInterface const& param = use_param();
	const float lfo = use_lfo_mod().get_mod_val();
	const float env = use_adsr_mod().get_mod_val();
	const float midi_mod = param.get_mod(-1);
	const float mod_sum = (lfo + env) + midi_mod;
	double v = _modifier.compute(get_base_norm(), mod_sum);
	v = (v < _val_min) ? _val_min : (v > _val_max) ? _val_max : v;
	// This form of store_val leaves the normalized value to be worked out later.
	store_val(v, midi_mod);
}

// The template bodies are in this file alone, so a new modifier needs a line here as well as its
// extern line in the header.
template class FullJxvParam<ParModAdditive<1, 1> >;
template class FullJxvParam<ParModAdditive<1, 2> >;
template class FullJxvParam<ParModAdditive<2, 1> >;
template class FullJxvParam<ParModAdditive<50, 1> >;
template class FullJxvParam<ParModAdditiveNorm<1, 2> >;
template class FullJxvParam<ParModMulExp<2, 1> >;
template class FullJxvParam<ParModMulExp<100, 12> >;
template class FullJxvParam<ParModDlyTime>;
