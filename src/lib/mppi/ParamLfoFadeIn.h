#pragma once

#include "mppi/MidiAutoParam.h"
#include "mppi/ParamNamed.h"
#include "mppi/TimeUnit.h"

namespace mppi
{

// Fade-in time of the LFO after a note trigger, 0 to 256 beats.
// Named after the main parameter with "LFO Delay"; shown and typed in
// the time unit's unit. Plain values are in the basic unit, beats here.
template <TimeUnit::BasicUnitType BUT>
class ParamLfoFadeIn
:	public virtual MidiAutoParam
,	public virtual ParamNamed
{
	static_assert(BUT == TimeUnit::BasicUnitType_BEAT, "plain values are beats");

public:
	using MidiModParam::init;

	~ParamLfoFadeIn() override = default;

	// Keeps the shared time unit, then ParamNamed::init and MidiModParam::init.
	virtual void init(double default_val, int automation_level, const char* name, TimeUnit& time_unit);
	// Does nothing: a time setting needs its time unit.
	void init(double default_val, int automation_level, const char* name) override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }
	static constexpr double MAX_BEATS = 256;
	// ln 4096
	static constexpr double K = 8.317766166719343;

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

extern template class ParamLfoFadeIn<TimeUnit::BasicUnitType_BEAT>;

}  // namespace mppi
