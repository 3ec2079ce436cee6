#pragma once

#include "mppi/MidiAutoParam.h"
#include "mppi/ParamNamed.h"
#include "mppi/TimeUnit.h"

namespace mppi
{

// LFO period, 1/64 to 256 beats on a logarithmic scale.
// Named after the main parameter with "LFO Per"; shown and typed in
// the time unit's unit. Plain values are in the basic unit, beats here.
template <TimeUnit::BasicUnitType BUT>
class ParamLfoPer
:	public virtual MidiAutoParam
,	public virtual ParamNamed
{
	static_assert(BUT == TimeUnit::BasicUnitType_BEAT, "plain values are beats");

public:
	using MidiModParam::init;

	~ParamLfoPer() override = default;

	// Keeps the shared time unit, then ParamNamed::init and MidiModParam::init.
	virtual void init(double default_val, int automation_level, const char* name, TimeUnit& time_unit);
	// Does nothing: a time setting needs its time unit.
	void init(double default_val, int automation_level, const char* name) override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }
	static constexpr double MIN_BEATS = 1.0 / 64;
	static constexpr double MAX_BEATS = 256;

	// 2 to the power 14n - 6.
	static double conv_n_to_d(float norm);
	static float conv_d_to_n(double val);

private:
	void do_get_name_prefix(char* buf, long len) const override;
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
	// A typed time, clamped to the range.
	double do_scan_val(const char* txt, bool& ok) const override;

	TimeUnit* _time_unit_ptr = nullptr;
};

extern template class ParamLfoPer<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
