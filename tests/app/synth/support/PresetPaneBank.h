#pragma once

#include "PresetPaneRig.h"
#include "PresetStLdRig.h"

#include "mppi/params/NormalizedParamInterface.h"

namespace plx_test
{

inline bool is_gliding(mppi::DspInterface& dsp, int index)
{
	mppi::NormalizedParamInterface const& param = dsp.get_param_ref(index);
	return param.is_morphable() && param.get_range_type() == mppi::NormalizedParamInterface::RangeType_CONTINUOUS;
}

// Programs the DSP part can take as they are: its own current program with
// the gliding parameters moved and an author of their own, so that values,
// names and extra bytes tell every slot apart. Parameter 0, the tempo,
// follows the host and stays.
inline void fill_pane_bank(PresetPaneRig& rig)
{
	const mppi::ProgramSlot base = rig.dsp_program();
	JxvPresetCodec codec;
	mppi::DspInterface& dsp = *rig.dsp_f.dsp;
	for (int p = 0; p < rig.bank().get_nbr_prog(); ++p)
	{
		mppi::ProgramSlot prog = base;
		for (int i = 1; i < prog.get_nbr_param(); ++i)
		{
			if (is_gliding(dsp, i))
			{
				prog.set_param(i, float((p + 1) * (i + 3) % 97) / 97.0f);
			}
		}
		const std::string author = "Author " + std::to_string(p);
		codec.set_author_name(prog, author.c_str(), long(author.size()) + 1);
		prog.set_name("Slot " + std::to_string(p));
		rig.bank() [p] = prog;
	}
}

inline std::vector<uint8_t> extra_bytes(mppi::ProgramSlot const& prog)
{
	return std::vector<uint8_t>(prog.use_extra_byte_buf(), prog.use_extra_byte_buf() + prog.get_extra_byte_size());
}

inline ::testing::AssertionResult same_values(mppi::ProgramSlot const& a, mppi::ProgramSlot const& b)
{
	if (a.get_nbr_param() != b.get_nbr_param())
	{
		return ::testing::AssertionFailure() << a.get_nbr_param() << " against " << b.get_nbr_param() << " parameters";
	}
	for (int i = 0; i < a.get_nbr_param(); ++i)
	{
		if (a.get_param(i) != b.get_param(i))
		{
			return ::testing::AssertionFailure() << "parameter " << i << ": " << a.get_param(i) << " against " << b.get_param(i);
		}
	}
	return ::testing::AssertionSuccess();
}

}  // namespace plx_test
