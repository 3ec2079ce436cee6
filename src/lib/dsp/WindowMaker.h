#pragma once

namespace dsp
{

// Symmetric Hann or Blackman window. The n-point window is the textbook window of
// n + 2 points without its two zero end points: every value is positive and, for
// odd n, the centre value is exactly 1. Costs one cos (two for Blackman) per point.
class WindowMaker
{
public:
	enum Type
	{
		HANNING = 0,
		BLACKMAN
	};

	WindowMaker() = default;
	explicit WindowMaker(Type type);

	void set_type(Type type);
	Type get_type() const { return _type; }
	void update_fnc_ptr();

	void process_block(float* data, long len) const;
	void process_block(double* data, long len) const;

	static double get_sample_hanning(double x);
	static double get_sample_blackman(double x);

private:
	typedef double (*SampleFnc)(double x);

	template <class T>
	void fill(T* data, long len) const;

	Type _type = BLACKMAN;
	SampleFnc _sample_fnc_ptr = &get_sample_blackman;
};

}  // namespace dsp
