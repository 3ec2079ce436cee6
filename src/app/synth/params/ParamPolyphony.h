/*
 * Maps 0..1 onto whole voice counts and back through static functions, which the virtual
 * conversions forward to, so both give the same results.
 */
#pragma once

#include "mppi/params/NormalizedParamInterface.h"

// The number of voices, 1 to 32. A hidden parameter.
class ParamPolyphony : public mppi::NormalizedParamInterface
{
public:
	static constexpr int MAX_VOICES = 32;

	~ParamPolyphony() override = default;

	// Expects norm within 0..1, as nothing clamps it: 0 gives 1 and 1 gives MAX_VOICES.
	static double conv_n_to_d(float norm);
	static float conv_d_to_n(double val);

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	int get_range_type() const override { return RangeType_STEPPED; }
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};
