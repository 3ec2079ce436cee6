#pragma once

#include "mppi/params/FreqUnit.h"
#include "mppi/modulation/MidiModParam.h"

// The voice filter's cutoff, 20 to 20480 Hz over ten octaves (the band
// filter's law), shown in the plug-in's frequency unit, which must outlive
// the description.
class ParamFilterCutoff : public mppi::MidiModParam
{
public:
	explicit ParamFilterCutoff(mppi::FreqUnit& unit) : _unit(unit) {}
	~ParamFilterCutoff() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	mppi::FreqUnit& _unit;
};
