#pragma once

#include "jx_lib/ParamVoiceModBase.h"

namespace jx_lib
{

// A band setting from 0 to 1 shown and typed in percent (plain = normalized).
class ParamVoicePercentBase : public ParamVoiceModBase
{
public:
	// suffix_0 must outlive the object (a literal). cut: characters kept of
	// the printed text, 0 for all.
	ParamVoicePercentBase(const char* suffix_0, int cut) : _suffix_0(suffix_0), _cut(cut) {}
	~ParamVoicePercentBase() override = default;

	static double conv_n_to_d(float norm) { return norm; }
	static float conv_d_to_n(double val) { return float(val); }

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	const char* _suffix_0;
	int _cut;
};

}  // namespace jx_lib
