#pragma once

#include "mppi/modulation/MidiModParam.h"
#include "synth/params/TranspLaw.h"

// A transposition of the sub oscillator along Law (TranspCoarseLaw or
// TranspFineLaw), with a fixed name.
template <class Law>
class ParamSubTranspBase : public mppi::MidiModParam
{
public:
	// name_0 must outlive the object (a literal).
	explicit ParamSubTranspBase(const char* name_0) : _name_0(name_0) {}
	~ParamSubTranspBase() override = default;

	void get_name(char* buf, long len) const override;
	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return Law::conv_n_to_d(norm); }
	float normalize_val(double val) const override { return Law::conv_d_to_n(val); }

private:
	void do_print_val(char* buf, long len, double val) const override { Law::print(buf, len, val); }
	double do_scan_val(const char* txt, bool& ok) const override { return Law::scan(txt, ok); }

	const char* _name_0;
};

extern template class ParamSubTranspBase<TranspCoarseLaw>;
extern template class ParamSubTranspBase<TranspFineLaw>;
