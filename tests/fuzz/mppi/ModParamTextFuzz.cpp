/*
 * Scans arbitrary text with one of fourteen envelope and LFO settings and has check_param_text
 * test the value and its printed forms. One selection byte sets up everything: Params reads its
 * high bits for the time unit and tempo, and pick() gets its low four bits. The seeds build their
 * selection bytes to the same layout, so each sample is scanned by the setting that printed it.
 */
#include "fuzz/Targets.h"
#include "fuzz/mppi/ParamTextCheck.h"

#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamAdsrDcy.h"
#include "mppi/modulation/ParamAdsrRls.h"
#include "mppi/modulation/ParamAdsrSusLvl.h"
#include "mppi/modulation/ParamAdsrSusTime.h"
#include "mppi/modulation/ParamAdsrVelo.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoFadeIn.h"
#include "mppi/modulation/ParamLfoPer.h"
#include "mppi/modulation/ParamLfoResync.h"
#include "mppi/modulation/ParamLfoSh.h"
#include "mppi/modulation/ParamLfoSmooth.h"
#include "mppi/modulation/ParamLfoWf.h"
#include "mppi/params/TimeUnit.h"

#include <string>

namespace plx_fuzz
{

namespace
{

constexpr int NBR_PARAM = 14;
constexpr mppi::TimeUnit::BasicUnitType BEAT = mppi::TimeUnit::BasicUnitType_BEAT;

// The settings of a parameter's LFO and envelope, the timed ones over a
// time unit and tempo chosen by the input.
struct Params
{
	explicit Params(uint8_t sel)
	{
		static const double tempos[] = { 120, 60, 333.3, 1 };
		// The unit comes from all four high bits and the tempo from the top two, so they are not
		// independent. For 0xB5, the unit is 11 modulo the number of units and the tempo index is
		// 2, which is 333.3.
		_tu.set_unit(mppi::TimeUnit::UnitType((sel >> 4) % mppi::TimeUnit::UnitType_NBR_ELT));
		_tu.set_tempo(tempos[(sel >> 6) % 4]);
		_lfo_per.init(0.5, 0, "P", _tu);
		_lfo_fade.init(0.5, 0, "P", _tu);
		_atk.init(0.5, 0, "P", _tu);
		_dcy.init(0.5, 0, "P", _tu);
		_rls.init(0.5, 0, "P", _tu);
		_sus_t.init(0.5, 0, "P", _tu);
	}

	mppi::NormalizedParamInterface const& pick(int index) const
	{
		// The order here gives the selection numbers, which the hand-written seeds depend on: 0 is
		// _amt and 9 is _lfo_per.
		mppi::NormalizedParamInterface const* const arr[NBR_PARAM] =
		{
			&_amt, &_atk, &_dcy, &_rls, &_sus_lvl, &_sus_t, &_velo,
			&_depth, &_lfo_fade, &_lfo_per, &_resync, &_sh, &_smooth, &_wf
		};
		// Four bits reach 15 but there are 14 settings, so 14 and 15 wrap to 0 and 1.
		return *arr[index % NBR_PARAM];
	}

	mppi::TimeUnit _tu;
	mppi::ParamAdsrAmt _amt;
	mppi::ParamAdsrAtk<BEAT> _atk;
	mppi::ParamAdsrDcy<BEAT> _dcy;
	mppi::ParamAdsrRls<BEAT> _rls;
	mppi::ParamAdsrSusLvl _sus_lvl;
	mppi::ParamAdsrSusTime<BEAT> _sus_t;
	mppi::ParamAdsrVelo _velo;
	mppi::ParamLfoDepth _depth;
	mppi::ParamLfoFadeIn<BEAT> _lfo_fade;
	mppi::ParamLfoPer<BEAT> _lfo_per;
	mppi::ParamLfoResync _resync;
	mppi::ParamLfoSh _sh;
	mppi::ParamLfoSmooth _smooth;
	mppi::ParamLfoWf _wf;
};

// Input: a byte choosing the setting (low bits) and the time unit and tempo
// (high bits), then the text.
void run(uint8_t const* data_ptr, size_t len)
{
	if (len == 0)
	{
		return;
	}
	const Params params(data_ptr[0]);
	const std::string text(reinterpret_cast<char const*>(data_ptr + 1), len - 1);
	check_param_text(params.pick(data_ptr[0] & 0x0F), text, "mod param text: scans within range and prints within its buffer");
}

std::vector<Bytes> make_seeds()
{
	std::vector<Bytes> seeds;
	for (int index = 0; index < NBR_PARAM; ++index)
	{
		// Index 6 gives 6 | (2 << 4) = 0x26. The shifted part is at most 0x30, so the top two bits
		// stay clear and these seeds all use tempo 120.
		const uint8_t sel = uint8_t(index | ((index % 4) << 4));
		const Params params(sel);
		for (std::string const& txt : print_samples(params.pick(index)))
		{
			seeds.push_back(make_param_text_seed(sel, txt));
		}
	}
	seeds.push_back(make_param_text_seed(9, "3/4 beat"));
	seeds.push_back(make_param_text_seed(0, "-50 %"));
	return seeds;
}

}  // namespace

Target const mod_param_text { "mod_param_text", &run, &make_seeds };

}  // namespace plx_fuzz
