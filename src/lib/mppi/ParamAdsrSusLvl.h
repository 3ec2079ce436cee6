#pragma once

#include "mppi/MidiAutoParam.h"
#include "mppi/ParamNamed.h"

namespace mppi
{

// Envelope sustain level, -1..1 shown in percent.
// Named after the main parameter with "ADSR Sus-L".
class ParamAdsrSusLvl
:	public MidiAutoParam
,	public virtual ParamNamed
{
public:
	using MidiModParam::init;

	~ParamAdsrSusLvl() override = default;

	// ParamNamed::init, then MidiModParam::init.
	void init(double default_val, int automation_level, const char* name) override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override { return float((val + 1) * 0.5); }

private:
	void do_get_name_prefix(char* buf, long len) const override;
	void do_get_name(char* buf, long len) const override;
	// One decimal of the percentage, cut after five characters.
	void do_print_val(char* buf, long len, double val) const override;
	// A percentage, clamped to -100..100.
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
