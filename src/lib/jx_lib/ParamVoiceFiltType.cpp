/*
 * Converts between the knob position, a whole filter type index and its name. The name table
 * serves both printing and scanning, so a printed name scans back to its own index.
 */
#include "jx_lib/ParamVoiceFiltType.h"

#include "basic/round_int.h"
#include "basic/str_fnc.h"
#include "jx_lib/param_txt.h"

namespace jx_lib
{

// The position in the table is the type's value, so the order must follow FilterType. No name may
// contain another, or find_name could stop at the wrong entry.
const char* const ParamVoiceFiltType::NAME_0_ARR[FilterType_NBR_ELT] =
{
	"LP SVF 12dB", "LP SVF 24dB", "LP SVF 36dB",
	"LP STD 6dB", "LP STD 12dB", "LP STD 24dB", "LP STD 36dB",
	"HP SVF 12dB", "HP SVF 24dB", "HP SVF 36dB",
	"HP STD 6dB", "HP STD 12dB", "HP STD 24dB", "HP STD 36dB",
	"BP SVF 6dB", "BP SVF 12dB", "BP SVF 18dB",
	"BP STD 6dB", "BP STD 12dB", "BP STD 18dB",
	"Peak SVF 2-p", "Peak SVF 4-p", "Peak STD 2-p", "Peak STD 4-p",
	"Notch SVF", "Notch STD", "LP Moog", "Comb +", "Comb -", "Ring Mod"
};

double ParamVoiceFiltType::conv_n_to_d(float norm)
{
	return basic::round_int(float(FilterType_NBR_ELT - 1) * norm);
}

float ParamVoiceFiltType::conv_d_to_n(double val)
{
	// The factor is 1 / 29 written out; it must change with the number of types. Type 26 gives
	// 0.8966, which converts back to 26.
	return float(val * 0.034482758620689655);
}

void ParamVoiceFiltType::get_unit(char* buf, long len) const
{
	basic::strncpy_0(buf, "", len);
}

void ParamVoiceFiltType::do_get_name(char* buf, long len) const
{
	basic::strncpy_0(buf, " Flt Type", len);
}

void ParamVoiceFiltType::do_print_val(char* buf, long len, double val) const
{
	print_name(buf, len, val, NAME_0_ARR, FilterType_NBR_ELT, "### ERROR ###");
}

double ParamVoiceFiltType::do_scan_val(const char* txt, bool& ok) const
{
	const int index = find_name(txt, NAME_0_ARR, FilterType_NBR_ELT);
	// A text without a complete name from the table is refused and ok stays as it was.
	if (index < 0)
	{
		return 0.0;
	}
	ok = true;
	return index;
}

}  // namespace jx_lib
