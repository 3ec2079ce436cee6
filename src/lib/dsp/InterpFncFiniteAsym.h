#pragma once

#include "dsp/hermite_segment.h"

namespace dsp
{

// A function of one variable on LO .. HI read from a table of cubic Hermite pieces,
// one per unit, with F(LO) below the range and F(HI) above it. Shared by all users
// of an instance; F is a function object class taking and returning a double.
//
// init_coef() fills the table once, without a lock: the owners call it from their
// constructors, and the first call must finish before any compute() of the instance.
template <int LO, int HI, class F>
class InterpFncFiniteAsym
{
public:
	static_assert(LO < HI);
	static constexpr int NBR_SEG = HI - LO;

	static void init_coef();
	static inline float compute(float x);

	// Entry i: the cubic for x in LO + i .. LO + i + 1, in the function's coordinate.
	static float _coef[NBR_SEG][4];
	static float _val_minus_inf;
	static float _val_plus_inf;
	static bool _coef_init_flag;
};

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::_coef[NBR_SEG][4] = {};

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::_val_minus_inf = 0;

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::_val_plus_inf = 0;

template <int LO, int HI, class F>
bool InterpFncFiniteAsym<LO, HI, F>::_coef_init_flag = false;

template <int LO, int HI, class F>
void InterpFncFiniteAsym<LO, HI, F>::init_coef()
{
	if (_coef_init_flag)
	{
		return;
	}
	F fnc;
	const double h = 1.0 / 2048;
	double y[NBR_SEG + 1];
	double d[NBR_SEG + 1];
	for (int i = 0; i <= NBR_SEG; ++i)
	{
		const double x = LO + i;
		y[i] = fnc(x);
		d[i] = (fnc(x + h) - fnc(x - h)) * 1024;
	}
	for (int i = 0; i < NBR_SEG; ++i)
	{
		make_hermite_segment(_coef[i], LO + i, y[i], y[i + 1], d[i], d[i + 1]);
	}
	_val_minus_inf = float(y[0]);
	_val_plus_inf = float(y[NBR_SEG]);
	_coef_init_flag = true;
}

template <int LO, int HI, class F>
float InterpFncFiniteAsym<LO, HI, F>::compute(float x)
{
	// The added 1 sends inputs between LO - 1 and LO, whose truncation would be 0,
	// below the range.
	const float shifted = x + float(1 - LO);
	if (! (shifted >= 1))
	{
		return _val_minus_inf;
	}
	if (shifted >= float(NBR_SEG + 1))
	{
		return _val_plus_inf;
	}
	const int j = int(shifted) - 1;
	const float* c = _coef[j];
	return ((c[3] * x + c[2]) * x + c[1]) * x + c[0];
}

}  // namespace dsp
