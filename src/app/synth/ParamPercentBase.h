#pragma once

#include "synth/PercentLaw.h"
#include "mppi/MidiModParam.h"

// A value from A to B shown and typed in percent (x 100). The derived class
// names it and prints it. Instantiated for <0, 1> and <-1, 1>.
template <int A, int B>
class ParamPercentBase : public mppi::MidiModParam
{
public:
	~ParamPercentBase() override = default;

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return PercentLaw<A, B>::conv_n_to_d(norm); }
	float normalize_val(double val) const override { return PercentLaw<A, B>::conv_d_to_n(val); }

private:
	double do_scan_val(const char* txt, bool& ok) const override;
};

extern template class ParamPercentBase<0, 1>;
extern template class ParamPercentBase<-1, 1>;
