#pragma once

#include "mppi/ParamNamed.h"
#include "mppi/TimeUnit.h"

namespace mppi
{

// The time scale of the envelope times: 0 to 256 beats, exponential, shown
// and typed in the time unit's unit. Plain values are in the basic unit,
// beats here. The editor's time notches place beats with the same mapping.
template <TimeUnit::BasicUnitType BUT>
class ParamModTimeBase : public virtual ParamNamed
{
	static_assert(BUT == TimeUnit::BasicUnitType_BEAT, "plain values are beats");

public:
	static constexpr double MAX_BEATS = 256;
	// ln 65536
	static constexpr double K = 11.090354888959125;

	~ParamModTimeBase() override = default;

	// Keeps the shared time unit, then what ParamNamed::init does.
	virtual void init(double default_val, int automation_level, const char* name, TimeUnit& time_unit);
	// Does nothing: a time setting needs its time unit.
	void init(double default_val, int automation_level, const char* name) override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

	static double conv_n_to_d(double norm);
	static float conv_d_to_n(double val);

private:
	void do_print_val(char* buf, long len, double val) const override;
	// A typed time, clamped to 0..256 beats.
	double do_scan_val(const char* txt, bool& ok) const override;

	TimeUnit* _time_unit_ptr = nullptr;
};

extern template class ParamModTimeBase<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
