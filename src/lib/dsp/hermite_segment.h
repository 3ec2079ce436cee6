#pragma once

namespace dsp
{

// Cubic Hermite piece through (s, y0) and (s + 1, y1) with slopes d0 and d1,
// re-expanded in the global coordinate x (not x - s): c[0] + c[1] x + c[2] x^2 +
// c[3] x^3, which saves the subtraction of the segment start when evaluating.
// Computed in double, stored as floats.
inline void make_hermite_segment(float c[4], double s, double y0, double y1, double d0, double d1)
{
	const double delta = y1 - y0;
	const double c3 = d0 + d1 - 2 * delta;
	const double c2 = 3 * delta - 2 * d0 - d1;
	c[0] = float(y0 + ((c2 - c3 * s) * s - d0) * s);
	c[1] = float(d0 + (3 * c3 * s - 2 * c2) * s);
	c[2] = float(c2 - 3 * c3 * s);
	c[3] = float(c3);
}

}  // namespace dsp
