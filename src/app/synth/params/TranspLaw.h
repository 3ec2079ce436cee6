#pragma once

// Laws and texts of the transpositions, shared by the sample oscillators and
// the sub oscillator. Plain values are semitones.

// -36 to +36 semitones.
struct TranspCoarseLaw
{
	static constexpr const char* UNIT_0 = "ST";

	static double conv_n_to_d(float norm) { return 72 * norm - 36.0f; }
	static float conv_d_to_n(double val) { return float((val + 36) / 72); }
	static void print(char* buf, long len, double val);
	static double scan(const char* txt, bool& ok);
};

// -1 to +1 semitone, shown and typed in cents.
struct TranspFineLaw
{
	static constexpr const char* UNIT_0 = "Cents";

	static double conv_n_to_d(float norm) { return (200.0 * norm - 100) / 100; }
	static float conv_d_to_n(double val) { return float((100 * val + 100) / 200); }
	static void print(char* buf, long len, double val);
	static double scan(const char* txt, bool& ok);
};
