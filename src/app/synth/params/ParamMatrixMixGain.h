#pragma once

#include "mppi/modulation/MidiModParam.h"

// The level at which one synth bus feeds one effect band: a fader position
// from 0 to 1 whose gain is (100^d - 1) / 99, shown and typed in decibels.
class ParamMatrixMixGain : public mppi::MidiModParam
{
public:
	using mppi::MidiModParam::init;

	static constexpr int NBR_BUSES = 4;

	static const char* const _synth_bus_name_0[NBR_BUSES];
	static const char* const _filter_bus_name_0[NBR_BUSES];

	~ParamMatrixMixGain() override = default;

	// Bus and band indexes 0 to 3, then the values.
	virtual void init(double default_val, int automation_level, int synth_bus, int filter_bus);

	static double ext_denormalize_val(float norm) { return norm; }
	static float ext_normalize_val(double val) { return float(val); }
	// The gain factor of a fader position, and the position of a gain.
	static double conv_pos_to_gain(double pos);
	static double conv_gain_to_pos(double gain);

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return ext_denormalize_val(norm); }
	float normalize_val(double val) const override { return ext_normalize_val(val); }

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	int _synth_bus = -1;
	int _filter_bus = -1;
};
