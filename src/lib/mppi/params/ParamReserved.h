#pragma once

#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

// Fills a parameter slot that has no sound function: plain = normalized.
class ParamReserved : public NormalizedParamInterface
{
public:
	ParamReserved() = default;
	~ParamReserved() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return norm; }
	float normalize_val(double val) const override { return float(val); }

private:
	void do_print_val(char* buf, long len, double val) const override;
	// Clamped to 0..1.
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
