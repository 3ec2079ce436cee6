#pragma once

#include "synth/params/ParamOscBase.h"
#include "synth/params/TranspLaw.h"

// An oscillator transposition along Law (TranspCoarseLaw or TranspFineLaw),
// named by a role word ("Master", "Slave") and the law's suffix.
template <class Law>
class ParamOscTranspBase : public ParamOscBase
{
public:
	// At most 31 characters of the role word are kept.
	ParamOscTranspBase(int osc_index, const char* role_0, const char* suffix_0);
	~ParamOscTranspBase() override = default;

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return Law::conv_n_to_d(norm); }
	float normalize_val(double val) const override { return Law::conv_d_to_n(val); }

private:
	void do_get_name(char* buf, long len) const override;
	void do_print_val(char* buf, long len, double val) const override { Law::print(buf, len, val); }
	double do_scan_val(const char* txt, bool& ok) const override { return Law::scan(txt, ok); }

	char _role_0[32];
	const char* _suffix_0;
};

extern template class ParamOscTranspBase<TranspCoarseLaw>;
extern template class ParamOscTranspBase<TranspFineLaw>;
