#pragma once

namespace dsp
{

// Compile-time shape of mip-mapped sample data: number of levels, stored sample
// type, and the guard samples readable before index 0 and after the last sample
// of every level.
template <int NL, class ST, long UB, long UA>
class SampleDataTplPar
{
public:
	typedef ST DataType;

	static constexpr int NBR_TABLES = NL;
	static constexpr long UNROLL_PRE = UB;
	static constexpr long UNROLL_POST = UA;
	static constexpr long UNROLL_TOTAL = UB + UA;
};

}  // namespace dsp
