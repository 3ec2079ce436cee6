#pragma once

#include "dsp/KernelIsa.h"

namespace dsp
{

// Mean square of a signal: a bilinear one-pole low-pass over x^2 with a cut-off
// of 1 / analysis time, run in double precision so long analysis times keep
// their accuracy.
class RmsDetector
{
public:
	RmsDetector();

	void set_sample_freq(float fs);
	void set_analysis_time(float t);

	void clear_buffers();
	bool check_denormal() const;

	// sqrt of the mean square after the last sample.
	float analyse_block(const float src[], long nbr_spl);
	// RMS of each sample.
	void process_block(float dst[], const float src[], long nbr_spl);
	// Mean square of each sample.
	void process_block_no_sqrt(float dst[], const float src[], long nbr_spl);
	void constant_block(float val, long nbr_spl);

	// One step on an already squared input; answers the new mean square.
	inline double process_sample_sq(double x2);
	inline double process_sample(float x) { return process_sample_sq(double(x) * double(x)); }

	// Goes on from other's state, as if it had taken other's samples.
	void take_level(RmsDetector const& other)
	{
		_mem_x2 = other._mem_x2;
		_mem_y = other._mem_y;
	}

	double get_mean_sq() const { return _mem_y; }
	// The square of the last sample taken.
	double get_last_sq() const { return _mem_x2; }
	// The mean square after each sample of src (read every stride floats),
	// as the detector would give it from the state (last_sq, mean_sq), bit
	// for bit; the detector does not move.
	void replay_mean_sq(double dst[], const float src[], long nbr_spl, long stride, double last_sq, double mean_sq) const;
	// The least share of its mean square the detector keeps over nbr_spl
	// samples: silence takes it down the fastest.
	double get_hold(long nbr_spl) const;

private:
	friend class BiquadDbl;
	friend class SectionChain;

	void update_coefs();
	// The body of analyse_block, and its copy compiled for AVX2 (the same
	// operations, fewer register copies): the same bits.
	float run_analysis(const float src[], long nbr_spl);
	PLX_TARGET_AVX2 float run_analysis_avx2(const float src[], long nbr_spl);

	float _sample_freq = 44100;
	float _analysis_time = 0.03f;
	float _coef_b = 0;
	float _coef_a = 0;
	double _mem_x2 = 0;
	double _mem_y = 0;
};

double RmsDetector::process_sample_sq(double x2)
{
	_mem_y = _coef_b * (x2 + _mem_x2) - _coef_a * _mem_y;
	_mem_x2 = x2;
	return _mem_y;
}

}  // namespace dsp
