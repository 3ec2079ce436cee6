#pragma once

// The linear law of the percentage descriptions: plain A..B from normalized
// 0..1, both ways in single precision as the stored programs expect.
template <int A, int B>
struct PercentLaw
{
	static double conv_n_to_d(float norm) { return float(A) + float(B - A) * norm; }
	static float conv_d_to_n(double val) { return (float(val) - float(A)) / float(B - A); }
};
