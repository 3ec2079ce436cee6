#pragma once

#include "jx_lib/ParamVoiceModBase.h"
#include "mppi/params/TimeUnit.h"

namespace jx_lib
{

// The band delay time in beats, 0 to 4, shown and typed in the plug-in's time
// unit at its current tempo. The time unit must outlive the description.
class ParamVoiceDlyTime : public ParamVoiceModBase
{
public:
	using ParamVoiceModBase::init;

	static constexpr double MAX_BEATS = 4;

	~ParamVoiceDlyTime() override = default;

	// The band always uses this form: the time unit comes first.
	virtual void init(double default_val, int automation_level, int band_index, mppi::TimeUnit& unit);
	// Does nothing: a delay time without its unit cannot print.
	void init(double default_val, int automation_level, int band_index) override;

	// 4 (64^n - 1) / 63 and its inverse, not clamped.
	static double conv_n_to_d(float norm);
	static float conv_d_to_n(double val);

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	mppi::TimeUnit* _unit_ptr = nullptr;
};

}  // namespace jx_lib
