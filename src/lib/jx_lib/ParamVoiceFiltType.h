#pragma once

#include "jx_lib/FilterType.h"
#include "jx_lib/ParamVoiceMixin.h"

namespace jx_lib
{

// The band filter's type, whole numbers 0 to 29 (FilterType). Not modulated:
// the band registers it directly and initialises it through ParamNumbered.
class ParamVoiceFiltType : public ParamVoiceMixin, public virtual mppi::ParamNumbered
{
public:
	static const char* const NAME_0_ARR[FilterType_NBR_ELT];

	~ParamVoiceFiltType() override = default;

	// The product in single precision, then halves upward.
	static double conv_n_to_d(float norm);
	static float conv_d_to_n(double val);

	void get_unit(char* buf, long len) const override;
	int get_range_type() const override { return RangeType_STEPPED; }
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace jx_lib
