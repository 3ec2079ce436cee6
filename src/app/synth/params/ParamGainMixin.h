#pragma once

#include "mppi/modulation/MidiModParam.h"

// A linear gain from 0 to G along G (2^(K n) - 1) / (2^K - 1), shown and typed
// in decibels. The derived class names it. Instantiated for <4, 8>: 0 to 4
// (+12 dB), 0 dB at n = 0.7521.
template <int G, int K>
class ParamGainMixin : public mppi::MidiModParam
{
public:
	~ParamGainMixin() override = default;

	static double conv_n_to_d(float norm);
	static float conv_d_to_n(double val);

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

extern template class ParamGainMixin<4, 8>;
