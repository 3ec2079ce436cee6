#pragma once

#include "jx_lib/ParamVoiceModBase.h"
#include "mppi/params/FreqUnit.h"

namespace jx_lib
{

// The band filter frequency, 20 to 20480 Hz over ten octaves, shown in the
// plug-in's frequency unit. The unit must outlive the description.
class ParamVoiceFiltCutoff : public ParamVoiceModBase
{
public:
	using ParamVoiceModBase::init;

	static constexpr double MIN_FREQ = 20;
	static constexpr double MAX_FREQ = 20480;

	~ParamVoiceFiltCutoff() override = default;

	// The band always uses this form: the frequency unit comes first.
	virtual void init(double default_val, int automation_level, int band_index, mppi::FreqUnit& unit);
	// Values and number only.
	void init(double default_val, int automation_level, int band_index) override;

	// 20 x 2^(10 n) and its inverse, not clamped.
	static double conv_n_to_d(float norm);
	static float conv_d_to_n(double val);

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	mppi::FreqUnit* _unit_ptr = nullptr;
};

}  // namespace jx_lib
