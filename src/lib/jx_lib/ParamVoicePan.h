#pragma once

#include "jx_lib/ParamVoiceModBase.h"

namespace jx_lib
{

// The band's pan, -1 (left) to 1 (right): "L 30", "Mid", "R 30".
class ParamVoicePan : public ParamVoiceModBase
{
public:
	~ParamVoicePan() override = default;

	// 2n - 1 in single precision, and its inverse.
	static double conv_n_to_d(float norm) { return 2 * norm - 1.0f; }
	static float conv_d_to_n(double val) { return float((val + 1) * 0.5); }

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace jx_lib
