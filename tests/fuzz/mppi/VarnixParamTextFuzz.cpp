/*
 * Feeds arbitrary text to one of six parameter objects and lets check_param_text judge how it is
 * scanned and printed. An input is one selector byte followed by the text, which may be empty.
 * Both run and make_seeds resolve the selector through Params::pick, so a seed reaches the same
 * setting that printed its sample.
 */
#include "fuzz/Targets.h"
#include "fuzz/mppi/ParamTextCheck.h"

#include "mppi/varnix/ParamMKbdMidiCh.h"
#include "mppi/varnix/ParamMKbdMode.h"
#include "mppi/varnix/ParamMKbdSensit.h"
#include "mppi/varnix/ParamMKbdTime.h"
#include "mppi/varnix/VarnKbdOffset.h"

#include "lib/mppi/support/VarnStubs.h"

#include <string>

namespace plx_fuzz
{

namespace
{

constexpr int NBR_PARAMS = 6;

// The Varnix settings, as the host or the editor sets them by text.
struct Params
{
	Params() : _mode(plx_test::VarnNamesMgr()) { _time.init(2.0, 0, _time_unit); }

	mppi::NormalizedParamInterface const& pick(uint8_t sel) const
	{
		// The modulo gives any selector byte a setting: 9 picks case 3, _offset_loop. The default
		// branch is reached by remainder 5.
		switch (sel % NBR_PARAMS)
		{
		case 0: return _mode;
		case 1: return _chn;
		case 2: return _offset;
		case 3: return _offset_loop;
		case 4: return _sens;
		default: return _time;
		}
	}

	mppi::TimeUnit _time_unit;
	mppi::ParamMKbdMode _mode;
	mppi::ParamMKbdMidiCh _chn;
	mppi::ParamMKbdOffset _offset;
	mppi::ParamMKbdOffsetLoop _offset_loop;
	mppi::ParamMKbdSensit _sens;
	mppi::ParamMKbdTime<mppi::TimeUnit::BasicUnitType_BEAT> _time;
};

void run(uint8_t const* data_ptr, size_t len)
{
	if (len == 0)
	{
		return;
	}
	// Built once, on the first non-empty input, and then reused; pick hands it out by const
	// reference.
	static const Params params;
	const std::string text(reinterpret_cast<char const*>(data_ptr + 1), len - 1);
	check_param_text(params.pick(data_ptr[0]), text, "varnix param text: scans within range and prints within its buffer");
}

// What each setting prints across its range, and typed forms.
std::vector<Bytes> make_seeds()
{
	const Params params;
	std::vector<Bytes> seeds;
	for (uint8_t sel = 0; sel < NBR_PARAMS; ++sel)
	{
		for (std::string const& txt : print_samples(params.pick(sel)))
		{
			seeds.push_back(make_param_text_seed(sel, txt));
		}
	}
	seeds.push_back(make_param_text_seed(0, "morphing back"));
	seeds.push_back(make_param_text_seed(1, "omni"));
	seeds.push_back(make_param_text_seed(3, "all"));
	seeds.push_back(make_param_text_seed(5, "1500 ms"));
	return seeds;
}

}  // namespace

Target const varnix_param_text { "varnix_param_text", &run, &make_seeds };

}  // namespace plx_fuzz
