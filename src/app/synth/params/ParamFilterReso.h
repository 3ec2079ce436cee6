#pragma once

#include "mppi/modulation/MidiModParam.h"

// The voice filter's resonance, a linear factor from 0.25 to 64 (-12 to +36 dB)
// along 0.25 x 2^(8 n), shown and typed in decibels.
class ParamFilterReso : public mppi::MidiModParam
{
public:
	static constexpr double MIN_RESO = 0.25;
	static constexpr double MAX_RESO = 64;

	~ParamFilterReso() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};
