#pragma once

#include "synth/params/ParamPercentTpl.h"

// An oscillator value from A to B shown and typed in percent. Used for
// <0, 1>, <-1, 1> and <0, 2>.
template <int A, int B>
class ParamOscPercentBase : public ParamPercentTpl<ParamOscBase, A, B>
{
public:
	explicit ParamOscPercentBase(int osc_index) : ParamPercentTpl<ParamOscBase, A, B>(osc_index) {}
	~ParamOscPercentBase() override = default;
};
