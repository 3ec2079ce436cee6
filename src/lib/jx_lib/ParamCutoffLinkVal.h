/*
 * Maps a normalized 0..1 linearly onto a ratio of -1..1 and back; the virtual methods use the
 * static functions, so both share one law.
 */
#pragma once

#include "mppi/modulation/MidiModParam.h"

namespace jx_lib
{

// The ratio of linked band filter frequencies, -1 to 1, shown in percent.
class ParamCutoffLinkVal : public mppi::MidiModParam
{
public:
	~ParamCutoffLinkVal() override = default;

	static double conv_n_to_d(float norm) { return 2.0 * norm - 1; }
	// Inverse of conv_n_to_d: 0.75 becomes 0.5 and returns to 0.75. Neither direction limits its
	// input.
	static float conv_d_to_n(double val) { return float((val + 1) * 0.5); }

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace jx_lib
