#pragma once

#include "synth/params/FullJxvParamBase.h"
#include "synth/params/ParModAdditive.h"
#include "synth/params/ParModAdditiveNorm.h"
#include "synth/params/ParModDlyTime.h"
#include "synth/params/ParModMulExp.h"

// A modulated parameter whose value the modifier M combines from the smoothed
// base value n and the modulation sum s = (LFO + envelope) + MIDI modulation,
// kept in the description's plain range. Instantiated once per modifier in
// FullJxvParam.cpp.
template <class M>
class FullJxvParam : public FullJxvParamBase
{
public:
	FullJxvParam() = default;
	~FullJxvParam() override = default;

	// Once, right after construction. The description takes the registry's
	// next number and its LFO and envelope settings the 13 after it.
	// level_offset is added to the description's automation level for the
	// settings. A second call changes nothing. Throws std::bad_cast, before
	// any change, when the registry is not the synthesizer's DSP root.
	void init(ParamSPtr param_sptr, mppi::PluginInternal& registry, int level_offset, mppi::ModChannel& chn);

	void update_val() override;

	double get_val_min() const { return _val_min; }
	double get_val_max() const { return _val_max; }

private:
	M _modifier;
	// Empty until init.
	double _val_min = 1.0;
	double _val_max = 0.0;
};

extern template class FullJxvParam<ParModAdditive<1, 1> >;
extern template class FullJxvParam<ParModAdditive<1, 2> >;
extern template class FullJxvParam<ParModAdditive<2, 1> >;
extern template class FullJxvParam<ParModAdditive<50, 1> >;
extern template class FullJxvParam<ParModAdditiveNorm<1, 2> >;
extern template class FullJxvParam<ParModMulExp<2, 1> >;
extern template class FullJxvParam<ParModMulExp<100, 12> >;
extern template class FullJxvParam<ParModDlyTime>;
