#pragma once

namespace dsp
{

// Weights of the four-point Lagrange interpolator at the fraction t (0 <= t < 1)
// for the nodes -1, 0, 1, 2: t = 0 gives (0, 1, 0, 0).
template <class T>
class InterpFirMakerLagrange4
{
public:
	static constexpr int NBR_TAPS = 4;

	static void make_interpolator(T coef[NBR_TAPS], T t)
	{
		const T tm1 = t - 1;
		const T tp1 = t + 1;
		const T tm2 = t - 2;
		// The sixth is applied in double precision and rounded once.
		const T t_tm1_6 = T(double(t * tm1) * 0.16666666666666666);
		coef[0] = -tm2 * t_tm1_6;
		coef[1] = tm1 * (tp1 * tm2) * T(0.5);
		coef[2] = -t * (tp1 * tm2) * T(0.5);
		coef[3] = tp1 * t_tm1_6;
	}
};

}  // namespace dsp
