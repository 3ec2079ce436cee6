/*
 * Keeps the plain and the normalized value the same number, so the conversions change only the
 * precision; percent exists in the text alone.
 */
#pragma once

#include "jx_lib/ParamVoiceModBase.h"

namespace jx_lib
{

// The band distortion's character, 0 ("Odrv") to 1 ("Pnch"), typed in percent.
class ParamVoiceDistType : public ParamVoiceModBase
{
public:
	// Indexed by the rounded value: entry 0 serves values that round to 0, entry 1 those that
	// round to 1.
	static const char* const NAME_0_ARR[2];

	~ParamVoiceDistType() override = default;

	static double conv_n_to_d(float norm) { return norm; }
	static float conv_d_to_n(double val) { return float(val); }

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace jx_lib
