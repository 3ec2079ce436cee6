#pragma once

#include "mppi/MidiAutoParam.h"
#include "mppi/ParamNamed.h"

namespace mppi
{

// Phase (0..1, shown in percent) to which a note trigger resets the LFO;
// 0.99 and above is Off. Named after the main parameter with "LFO Resync".
class ParamLfoResync
:	public virtual MidiAutoParam
,	public ParamNamed
{
public:
	using MidiModParam::init;

	static constexpr float OFF_THRESHOLD = 0.99f;

	~ParamLfoResync() override = default;

	// ParamNamed::init, then MidiModParam::init.
	void init(double default_val, int automation_level, const char* name) override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return norm; }
	float normalize_val(double val) const override { return float(val); }

private:
	void do_get_name_prefix(char* buf, long len) const override;
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
	// Any text containing "off", in any case, is Off (1.0).
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
