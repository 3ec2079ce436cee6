#pragma once

#include "mppi/params/MidiAutoParam.h"
#include "mppi/params/ParamSuffixNamed.h"

namespace mppi
{

// A setting of a modulator (LFO, envelope): named after the main parameter
// with a suffix, MIDI-modulatable, its modulated value read directly.
class ParamModSub
:	public virtual MidiAutoParam
,	public ParamSuffixNamed
{
public:
	using MidiModParam::init;

	// Both literals.
	ParamModSub(const char* suffix_0, const char* unit_0) : ParamSuffixNamed(suffix_0), _unit_0(unit_0) {}
	~ParamModSub() override = default;

	// ParamNamed::init, then MidiModParam::init.
	void init(double default_val, int automation_level, const char* name) override;
	void get_unit(char* buf, long len) const override;

private:
	const char* _unit_0;
};

// A percentage of 0..1, the plain value equal to the normalized one.
class ParamModPct : public ParamModSub
{
public:
	explicit ParamModPct(const char* suffix_0) : ParamModSub(suffix_0, "%") {}
	~ParamModPct() override = default;

	double denormalize_val(float norm) const override { return norm; }
	float normalize_val(double val) const override { return float(val); }

protected:
	// Two decimals of the percentage, cut after five characters.
	void do_print_val(char* buf, long len, double val) const override;
	// A percentage, clamped to 0..100.
	double do_scan_val(const char* txt, bool& ok) const override;
};

// A signed percentage of -1..1.
class ParamModSignedPct : public ParamModSub
{
public:
	explicit ParamModSignedPct(const char* suffix_0) : ParamModSub(suffix_0, "%") {}
	~ParamModSignedPct() override = default;

	double denormalize_val(float norm) const override { return 2.0 * norm - 1; }
	float normalize_val(double val) const override { return float((val + 1) * 0.5); }

private:
	// Signed, two decimals, not cut.
	void do_print_val(char* buf, long len, double val) const override;
	// A percentage, clamped to -100..100. Unlike the others, a failed read
	// clears ok itself and gives 0.
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
