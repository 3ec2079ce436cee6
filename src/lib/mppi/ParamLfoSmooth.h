#pragma once

#include "mppi/MidiAutoParam.h"
#include "mppi/ParamNamed.h"

namespace mppi
{

// LFO smoothing time as a fraction of the period, 0..1 shown in percent.
// Named after the main parameter, with the suffix "LFO Smooth".
class ParamLfoSmooth
:	public virtual MidiAutoParam
,	public ParamNamed
{
public:
	using MidiModParam::init;

	~ParamLfoSmooth() override = default;

	// ParamNamed::init, then MidiModParam::init.
	void init(double default_val, int automation_level, const char* name) override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return norm; }
	float normalize_val(double val) const override { return float(val); }

private:
	void do_get_name_prefix(char* buf, long len) const override;
	void do_get_name(char* buf, long len) const override;
	// Two decimals of the percentage, cut after five characters.
	void do_print_val(char* buf, long len, double val) const override;
	// A percentage, clamped to 0..100.
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
