#pragma once

#include "synth/params/ParamPercentTpl.h"

// A synthesizer value from A to B shown and typed in percent. Used for
// <0, 1> and <-1, 1>.
template <int A, int B>
class ParamPercentBase : public ParamPercentTpl<mppi::MidiModParam, A, B>
{
public:
	~ParamPercentBase() override = default;
};
