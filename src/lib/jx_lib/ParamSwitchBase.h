#pragma once

#include "mppi/params/NormalizedParamInterface.h"

namespace jx_lib
{

// A two-valued setting of the effect section (0 or 1) with a name for each
// value. Texts are read by the names, value 0's first; number_flag also lets
// a whole number be typed (limited to 0..1).
class ParamSwitchBase : public mppi::NormalizedParamInterface
{
public:
	// All texts must outlive the object (literals).
	ParamSwitchBase(const char* name_0, const char* off_0, const char* on_0, bool number_flag);
	~ParamSwitchBase() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	int get_range_type() const override { return RangeType_STEPPED; }
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	const char* _name_0;
	const char* _val_name_0_arr[2];
	bool _number_flag;
};

}  // namespace jx_lib
