#pragma once

#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

// Hidden setting: the curve of a parameter's MIDI control, 0 to 25. Shown
// through the editor's curve pictures, so it prints nothing.
class ParamMPCCurve : public virtual NormalizedParamInterface
{
public:
	ParamMPCCurve() = default;
	~ParamMPCCurve() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
