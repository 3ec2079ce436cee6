/*
 * Declares a MIDI-modulatable time whose plain value is in seconds.
 */
#pragma once

#include "mppi/modulation/MidiModParam.h"

// The portamento time, 0 to 4 seconds, shown and typed in milliseconds.
class ParamPortaTime : public mppi::MidiModParam
{
public:
	// In seconds. It limits typed text; the two conversions do not refer to it, their range comes
	// from the law they call.
	static constexpr double MAX_TIME = 4;

	~ParamPortaTime() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};
