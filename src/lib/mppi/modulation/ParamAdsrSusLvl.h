#pragma once

#include "mppi/modulation/ParamModSub.h"

namespace mppi
{

// Envelope sustain level, -1..1 shown in percent.
class ParamAdsrSusLvl : public ParamModSub
{
public:
	ParamAdsrSusLvl() : ParamModSub(" ADSR Sus-L", "%") {}
	~ParamAdsrSusLvl() override = default;

	// In single precision, as the level reaches the envelope.
	double denormalize_val(float norm) const override { return double(2.0f * norm - 1.0f); }
	float normalize_val(double val) const override { return float((val + 1) * 0.5); }

private:
	// One decimal of the percentage, cut after five characters.
	void do_print_val(char* buf, long len, double val) const override;
	// A percentage, clamped to -100..100.
	double do_scan_val(const char* txt, bool& ok) const override;
};

}  // namespace mppi
