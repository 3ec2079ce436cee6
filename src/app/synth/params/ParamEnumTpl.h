#pragma once

#include "mppi/modulation/MidiModParam.h"
#include "synth/params/ParamOscBase.h"
#include "mppi/params/NormalizedParamInterface.h"

// An enumerated setting over Base: whole numbers 0 to nbr - 1, one name each,
// no unit. Names are read first, then a number limited to the range.
// Instantiated over NormalizedParamInterface, MidiModParam and ParamOscBase.
template <class Base>
class ParamEnumTpl : public Base
{
public:
	// name_arr must outlive the object (a static table); args go to Base.
	template <class... Args>
	explicit ParamEnumTpl(const char* const* name_arr, int nbr, Args... args)
	:	Base(args...), _name_arr(name_arr), _nbr(nbr) {}
	~ParamEnumTpl() override = default;

	void get_unit(char* buf, long len) const override;
	int get_range_type() const override { return mppi::NormalizedParamInterface::RangeType_STEPPED; }
	double denormalize_val(float norm) const override;
	float normalize_val(double val) const override;

private:
	void do_print_val(char* buf, long len, double val) const override;
	double do_scan_val(const char* txt, bool& ok) const override;

	const char* const* _name_arr;
	int _nbr;
};

extern template class ParamEnumTpl<mppi::NormalizedParamInterface>;
extern template class ParamEnumTpl<mppi::MidiModParam>;
extern template class ParamEnumTpl<ParamOscBase>;
