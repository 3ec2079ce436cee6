#pragma once

#include "mppi/modulation/ParamModSub.h"

namespace mppi
{

// LFO waveform, the integers 0 to 9 shown by name; cannot be typed.
class ParamLfoWf : public ParamModSub
{
public:
	static constexpr int NBR_WF = 10;
	// Waveform number of each index.
	static const int WF_TYPE[NBR_WF];

	ParamLfoWf() : ParamModSub(" LFO WF", "") {}
	~ParamLfoWf() override = default;

	int get_range_type() const override { return RangeType_STEPPED; }
	// 9n rounded to the nearest integer, 9n in single precision.
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override { return float(val / 9); }

	// The waveform number of a plain value; values outside 0..9, possible only
	// from a normalized value outside 0..1, take the nearest waveform.
	static int conv_val_to_wf(double val);

	// The LFO shape that plays a waveform and the sign it plays with.
	struct Shape
	{
		int _type;
		float _sign;
	};
	// Waveforms outside 0..9 play the sine.
	static Shape get_shape(int wf);

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
