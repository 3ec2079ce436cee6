#pragma once

#include "synth/ParamOscBase.h"
#include "synth/PercentLaw.h"

// An oscillator value from A to B shown and typed in percent. The derived
// class names and prints it. Instantiated for <0, 1>, <-1, 1> and <0, 2>.
template <int A, int B>
class ParamOscPercentBase : public ParamOscBase
{
public:
	explicit ParamOscPercentBase(int osc_index) : ParamOscBase(osc_index) {}
	~ParamOscPercentBase() override = default;

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return PercentLaw<A, B>::conv_n_to_d(norm); }
	float normalize_val(double val) const override { return PercentLaw<A, B>::conv_d_to_n(val); }

private:
	double do_scan_val(const char* txt, bool& ok) const override;
};

extern template class ParamOscPercentBase<0, 1>;
extern template class ParamOscPercentBase<-1, 1>;
extern template class ParamOscPercentBase<0, 2>;
