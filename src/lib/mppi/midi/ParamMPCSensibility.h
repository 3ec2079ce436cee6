#pragma once

#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

// Hidden setting: the sensitivity of a parameter's MIDI control, a factor
// from -4 to 4 shown in percent, on a log scale so small factors get room.
class ParamMPCSensibility : public virtual NormalizedParamInterface
{
public:
	ParamMPCSensibility() = default;
	~ParamMPCSensibility() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
