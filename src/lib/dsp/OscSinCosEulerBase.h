#pragma once

#include <cmath>

namespace dsp
{

// Quadrature oscillator: a unit phasor rotated by a fixed angle once per sample, four
// multiplications and two additions instead of sin and cos. Rounding makes its
// length drift slowly: normalize() once per block of up to a few hundred samples.
// A default phasor stands still at phase 0.
class OscSinCosEulerBase
{
public:
	virtual ~OscSinCosEulerBase() = default;

	float get_cos() const { return _cos; }
	float get_sin() const { return _sin; }
	float get_step_cos() const { return _step_cos; }
	float get_step_sin() const { return _step_sin; }

	void step()
	{
		const float c = _cos * _step_cos - _sin * _step_sin;
		const float s = _cos * _step_sin + _sin * _step_cos;
		_cos = c;
		_sin = s;
	}

	// The sines of nbr_spl steps into dst, the current one first, leaving the
	// phasor as nbr_spl calls of step() would. Four phasors a step apart turn
	// by four steps at once: the rounding differs from step() by below 1e-6 in
	// a block and in pitch; normalize() after each block as with step().
	void process_block_sin(float* dst, long nbr_spl);
	// The same with the four-step rotation given (compute_step_4 of this
	// phasor's step), for owners that keep it from one block to the next.
	void process_block_sin(float* dst, long nbr_spl, float cos_4, float sin_4);
	// The rotation by four steps: the step's fourth power in double, rounded once.
	static void compute_step_4(float step_cos, float step_sin, float& cos_4, float& sin_4);

	void normalize()
	{
		const float g = 1 / std::sqrt(_cos * _cos + _sin * _sin);
		_cos *= g;
		_sin *= g;
	}

	// Rotation per sample, in radians.
	void set_step(double angle)
	{
		_step_cos = float(std::cos(angle));
		_step_sin = float(std::sin(angle));
	}

	void clear_buffers()
	{
		_cos = 1;
		_sin = 0;
	}

private:
	float _cos = 1;
	float _sin = 0;
	float _step_cos = 1;
	float _step_sin = 0;
};

}  // namespace dsp
