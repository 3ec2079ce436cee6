#pragma once

#include "jx_lib/ParamVoiceModBase.h"

// The balance between a band's input and its effects, 0 (dry) to 1 (wet).
// Named "B1 Dry/Wet" to "B4 Dry/Wet" like the band parameters.
class ParamBandDryWet : public jx_lib::ParamVoiceModBase
{
public:
	~ParamBandDryWet() override = default;

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return norm; }
	float normalize_val(double val) const override { return float(val); }

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};
