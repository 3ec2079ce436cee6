/*
 * Scans arbitrary text with one of four MIDI control settings, chosen by the first input byte, and
 * has check_param_text test the value and its printed forms. Seeds go through the same pick(), so
 * a selection byte means the same setting in both.
 */
#include "fuzz/Targets.h"
#include "fuzz/mppi/ParamTextCheck.h"

#include "mppi/midi/MPCPresetConf.h"
#include "mppi/midi/ParamMPCCurve.h"
#include "mppi/midi/ParamMPCMidiSrc.h"
#include "mppi/midi/ParamMPCPresetNbr.h"
#include "mppi/midi/ParamMPCSensibility.h"

#include <string>

namespace plx_fuzz
{

namespace
{

const mppi::MPCPresetEntry entry_arr[] = { { 3, 1, 2, 1.0 }, { -1, -1, 0, 0.0 } };
const mppi::MPCPresetConf::ConfData list_arr[] =
{
	{ entry_arr, "Mod Wheel" }, { entry_arr, "Velocity" }, { entry_arr, "" }, { nullptr, nullptr }
};
// Params hands this to its preset setting. It has static storage, like the arrays it is built
// from, so it outlives each Params.
const mppi::MPCPresetConf conf(list_arr);

// The hidden settings of a parameter's MIDI control, as the host or a
// program sets them by text.
struct Params
{
	Params() : _preset(conf) {}

	mppi::NormalizedParamInterface const& pick(uint8_t sel) const
	{
		// The modulo makes any byte a valid choice: 6 gives 6 % 4 = 2, the preset setting.
		switch (sel % 4)
		{
		case 0: return _curve;
		case 1: return _src;
		case 2: return _preset;
		default: return _sens;
		}
	}

	mppi::ParamMPCCurve _curve;
	mppi::ParamMPCMidiSrc _src;
	mppi::ParamMPCPresetNbr _preset;
	mppi::ParamMPCSensibility _sens;
};

void run(uint8_t const* data_ptr, size_t len)
{
	if (len == 0)
	{
		return;
	}
	static const Params params;
	const std::string text(reinterpret_cast<char const*>(data_ptr + 1), len - 1);
	check_param_text(params.pick(data_ptr[0]), text, "mpc param text: scans within range and prints within its buffer");
}

// What each setting prints across its range, and typed forms.
std::vector<Bytes> make_seeds()
{
	const Params params;
	std::vector<Bytes> seeds;
	for (uint8_t sel = 0; sel < 4; ++sel)
	{
		for (std::string const& txt : print_samples(params.pick(sel)))
		{
			seeds.push_back(make_param_text_seed(sel, txt));
		}
	}
	// Selector 2 tries part of the "Velocity" name in lower case.
	seeds.push_back(make_param_text_seed(2, "veloc"));
	seeds.push_back(make_param_text_seed(3, "-150 %"));
	return seeds;
}

}  // namespace

Target const mpc_param_text { "mpc_param_text", &run, &make_seeds };

}  // namespace plx_fuzz
