#pragma once

#include "mppi/modulation/MidiModParam.h"
#include "synth/params/ParamOscBase.h"

// A value from A to B over Base, shown and typed in percent (x 100); both
// laws in single precision as stored programs expect. The derived class names
// and prints it. Instantiated over MidiModParam for <0, 1> and <-1, 1>, over
// ParamOscBase for <0, 1>, <-1, 1> and <0, 2>.
template <class Base, int A, int B>
class ParamPercentTpl : public Base
{
public:
	// args go to Base.
	template <class... Args>
	explicit ParamPercentTpl(Args... args) : Base(args...) {}
	~ParamPercentTpl() override = default;

	static double conv_n_to_d(float norm) { return float(A) + float(B - A) * norm; }
	static float conv_d_to_n(double val) { return (float(val) - float(A)) / float(B - A); }

	void get_unit(char* buf, long len) const override;
	double denormalize_val(float norm) const override { return conv_n_to_d(norm); }
	float normalize_val(double val) const override { return conv_d_to_n(val); }

private:
	double do_scan_val(const char* txt, bool& ok) const override;
};

extern template class ParamPercentTpl<mppi::MidiModParam, 0, 1>;
extern template class ParamPercentTpl<mppi::MidiModParam, -1, 1>;
extern template class ParamPercentTpl<ParamOscBase, 0, 1>;
extern template class ParamPercentTpl<ParamOscBase, -1, 1>;
extern template class ParamPercentTpl<ParamOscBase, 0, 2>;
