#pragma once

#include "synth/params/ParamOscBase.h"

// How fast the sync position moves, -4 to +4 (-400 % to +400 %), along a
// curve that is fine near 0: 4 sign(x) (256^|x| - 1) / 255 with x = 2n - 1.
class ParamOscSyncPosSpeed : public ParamOscBase
{
public:
	static constexpr double MAX_SPEED = 4;

	explicit ParamOscSyncPosSpeed(int osc_index) : ParamOscBase(osc_index) {}
	~ParamOscSyncPosSpeed() override = default;

	static double conv_n_to_d(float norm);
	static float conv_d_to_n(double val);

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;
};
