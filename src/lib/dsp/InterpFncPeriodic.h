#pragma once

#include "dsp/hermite_segment.h"

namespace dsp
{

// A periodic function of one variable read from a table of cubic Hermite pieces,
// 2^P per period, shared by all users of an instance. Evaluating costs an index
// computation and three multiply-adds. F is a function object class taking and
// returning a double, called with the cycle fraction.
//
// init_coef() fills the table once, without a lock: the owners call it from their
// constructors, and the first call must finish before any compute() of the instance.
template <int P, class F>
class InterpFncPeriodic
{
public:
	static constexpr int NBR_SEG = 1 << P;

	static void init_coef();

	// x in table units (the cycle fraction times 2^P), from -2^20 up; wraps per period.
	static inline float compute(float x);

	// Entry i: a0 + a1 x + a2 x^2 + a3 x^3 for x in i .. i + 1, in the table's own
	// coordinate (not shifted to the segment start, which saves a subtraction).
	static float coef[NBR_SEG][4];
	static bool coef_init_flag;
};

template <int P, class F>
float InterpFncPeriodic<P, F>::coef[NBR_SEG][4] = {};

template <int P, class F>
bool InterpFncPeriodic<P, F>::coef_init_flag = false;

template <int P, class F>
void InterpFncPeriodic<P, F>::init_coef()
{
	if (coef_init_flag)
	{
		return;
	}
	F fnc;
	const double n = NBR_SEG;
	const double h = 1.0 / 2048;
	double y[NBR_SEG + 1];
	double d[NBR_SEG + 1];
	for (int i = 0; i <= NBR_SEG; ++i)
	{
		// Central difference over +-h table units, as a slope per table unit.
		y[i] = fnc(i / n);
		d[i] = (fnc((i + h) / n) - fnc((i - h) / n)) * 1024;
	}
	for (int i = 0; i < NBR_SEG; ++i)
	{
		make_hermite_segment(coef[i], i, y[i], y[i + 1], d[i], d[i + 1]);
	}
	coef_init_flag = true;
}

template <int P, class F>
float InterpFncPeriodic<P, F>::compute(float x)
{
	// 2^20 is a multiple of the period, so the shifted position wraps the same way.
	const double v = double(x) + 1048576.0;
	const int vi = int(v);
	const int i = vi & (NBR_SEG - 1);
	const float r = float(v - double(vi & ~(NBR_SEG - 1)));
	const float* c = coef[i];
	return ((c[3] * r + c[2]) * r + c[1]) * r + c[0];
}

}  // namespace dsp
