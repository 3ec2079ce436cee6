#pragma once

#include "mppi/params/NormalizedParamInterface.h"

namespace mppi
{

// Hidden setting: the MIDI channel of the Varnix zone, -1 (Omni) or 0 to 15.
class ParamMKbdMidiCh : public NormalizedParamInterface
{
public:
	static constexpr int NBR_CHN = 16;
	// Index c + 1 names channel c.
	static const char* const CH_NAME_0[NBR_CHN + 1];

	ParamMKbdMidiCh() = default;
	~ParamMKbdMidiCh() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	int get_range_type() const override { return RangeType_STEPPED; }
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

	// Channel (-1 for Omni) from a normalized value and back.
	static double conv_n_to_d(float norm);
	static float conv_d_to_n(double val);

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
