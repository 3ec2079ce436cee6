#pragma once

#include "mppi/MidiAutoParam.h"
#include "mppi/ParamNamed.h"

namespace mppi
{

// LFO depth, 0..1 shown in percent.
// Named after the main parameter, with the suffix "LFO Amt".
class ParamLfoDepth
:	public virtual MidiAutoParam
,	public virtual ParamNamed
{
public:
	using MidiModParam::init;

	~ParamLfoDepth() override = default;

	// ParamNamed::init, then MidiModParam::init.
	void init(double default_val, int automation_level, const char* name) override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return norm; }
	float normalize_val(double val) const override { return float(val); }
	// Identity: the plain value is the normalized one.
	static double conv_n_to_d(float norm) { return norm; }
	static float conv_d_to_n(double val) { return float(val); }

private:
	void do_get_name_prefix(char* buf, long len) const override;
	void do_get_name(char* buf, long len) const override;
	// Two decimals of the percentage, cut after five characters.
	void do_print_val(char* buf, long len, double val) const override;
	// A percentage, clamped to 0..100.
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
