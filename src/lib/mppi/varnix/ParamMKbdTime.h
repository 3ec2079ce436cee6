#pragma once

#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/params/TimeUnit.h"

namespace mppi
{

// Hidden setting: the longest Varnix morph, 0 to 256 beats on a log scale,
// shown and typed in the time unit's display unit at its tempo.
template <TimeUnit::BasicUnitType BT>
class ParamMKbdTime : public virtual NormalizedParamInterface
{
public:
	static constexpr double MAX_BEATS = 256.0;

	ParamMKbdTime() = default;
	~ParamMKbdTime() override = default;

	// Keeps the time unit, then does what the plain init does. Before it,
	// texts use a default time unit (120 BPM, milliseconds).
	void init(double default_val, int automation_level, TimeUnit& time_unit);
	void init(double default_val, int automation_level) override;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

	// Beats from a normalized value and back, without a parameter.
	static double conv_n_to_d(float norm);
	static float conv_d_to_n(double beats);

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	TimeUnit const& use_time_unit() const;

	TimeUnit* _time_unit_ptr = nullptr;
};

extern template class ParamMKbdTime<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
