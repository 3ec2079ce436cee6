#pragma once

#include "dsp/KernelIsa.h"

#include <cstdint>

namespace dsp
{

// One exponential (RC) section of an envelope. The value is _state + _offset and
// _state shrinks by _coef per sample. The asymptote _offset lies _precision beyond
// the real target, so the target is reached after a finite, precomputed number of
// samples (_nbr_spl_left).
class EnvRCSection
{
public:
	static constexpr int64_t NEVER = INT64_MAX;

	void set_val(float val);
	void setup(float target, float coef, float precision);
	void setup(float target, float coef, float precision, long nbr_spl);
	void setup_and_set_val(float target, float coef, float precision, float val);

	void skip_block(long nbr_spl);
	// carry_flag: the block is a part of a longer one, whose state stays in
	// double precision across its parts (keep_state).
	void process_block(float data[], long nbr_spl, bool carry_flag = false);
	void process_block_mul(float data[], long nbr_spl, bool carry_flag = false);

	// dst[i] = float(state * coef^i + offset), each power one product in
	// double after the other, and the state after the last sample returned.
	// The _mul form multiplies dst by the values instead.
	static double render_decay(float dst[], long nbr_spl, double state, double offset, double coef);
	static double render_decay_mul(float dst[], long nbr_spl, double state, double offset, double coef);
	// Up to LANES sections, each on its own buffer and each with at least
	// nbr_spl samples left to run, one per lane of a vector: the same as
	// process_block on each, bit for bit.
	static constexpr int LANES = 4;
	static void process_block_lanes(EnvRCSection* const sec_arr[], float* const data_arr[], int nbr, long nbr_spl, bool carry_flag = false);

	float get_val() const { return _state + _offset; }
	int64_t get_nbr_spl_left() const { return _nbr_spl_left; }
	// For a caller that renders a block itself, as process_block would: the
	// values float(state * coef^i + offset) in double, at least nbr_spl
	// samples left; end_block takes the state after it.
	double get_state() const { return double(_state) + double(_state_lo); }
	float get_offset() const { return _offset; }
	float get_coef() const { return _coef; }
	void end_block(double state, long nbr_spl, bool carry_flag = false)
	{
		keep_state(state, carry_flag);
		_nbr_spl_left -= nbr_spl;
	}

	// One sample: returns the value before the step.
	inline float process_sample()
	{
		const float v = _state + _offset;
		if (_nbr_spl_left > 0)
		{
			_state_lo = 0;
			_state *= _coef;
			--_nbr_spl_left;
		}
		return v;
	}

private:
	template <class F>
	void run_block(float data[], long nbr_spl, bool carry_flag);
	template <class F>
	static double run_decay(float dst[], long nbr_spl, double state, double offset, double coef);
	// Eight samples per pass, the offset and rounding four at a time.
	PLX_TARGET_AVX2 static void process_block_lanes_avx2(EnvRCSection* const sec_arr[], float* const data_arr[], int nbr, long nbr_spl, bool carry_flag);
	template <class F>
	PLX_TARGET_AVX2 static double run_decay_avx2(float dst[], long nbr_spl, double state, double offset, double coef);
	void aim(float val);
	void compute_len();
	// The state in single precision at the end of a block; a block cut in
	// parts keeps the rest of its double precision for the next part, so
	// that the parts run as the whole block would.
	void keep_state(double state, bool carry_flag)
	{
		_state = float(state);
		_state_lo = carry_flag ? float(state - double(_state)) : 0.0f;
	}

	float _state = 1;
	float _precision = 1.0f / 256;
	float _target = 0;
	float _coef = 255.0f / 256;
	float _offset = 0;
	float _state_lo = 0;
	int64_t _nbr_spl_left = 1417;
};

}  // namespace dsp
