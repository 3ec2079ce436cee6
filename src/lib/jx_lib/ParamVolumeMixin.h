#pragma once

#include "mppi/params/NormalizedParamInterface.h"

namespace jx_lib
{

// A linear gain from 0 to G shown in decibels, along G (1000^n - 1) / 999:
// silence at n = 0, 20 log10(G) dB at n = 1. Instantiated for G = 10 only.
template <int G>
class ParamVolumeMixin : public virtual mppi::NormalizedParamInterface
{
public:
	~ParamVolumeMixin() override = default;

	static double conv_n_to_d(float norm);
	static float conv_d_to_n(double val);

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

extern template class ParamVolumeMixin<10>;

}  // namespace jx_lib
