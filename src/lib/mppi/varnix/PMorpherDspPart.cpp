/*
 * Creates the preset morpher and its background part, connects both to this DSP object and carries
 * the morph density between its callers, the morpher and the key store. The constructor only
 * allocates; init_morpher must run before the first tick, as it hands the morpher its DSP object
 * and sets the first density. A new density passes through bound_freq, then goes to the morpher
 * and to the store.
 */
#include "mppi/varnix/PMorpherDspPart.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/varnix/PMorpher.h"
#include "mppi/varnix/PMorpherBkg.h"
#include "sys/PersistentKeyList.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>

namespace mppi
{

namespace
{
typedef brn::zlog::Debugger Dbg;
}  // namespace

const char PMorpherDspPart::KEY_QUALITY_0[] = "varnix_quality";

PMorpherDspPart::PMorpherDspPart(float min_freq, float max_freq)
:	_min_freq(min_freq)
,	_max_freq(max_freq)
{
	// Both objects exist before either raw pointer is set. If the second allocation throws, the
	// first is freed by its unique_ptr, as the destructor does not run for a half-built object.
	auto morpher = std::make_unique<PMorpher>();
	auto bkg = std::make_unique<PMorpherBkg>();
	_morpher_ptr = morpher.release();
	_bkg_ptr = bkg.release();
}

PMorpherDspPart::~PMorpherDspPart()
{
	delete _morpher_ptr;
	delete _bkg_ptr;
}

int PMorpherDspPart::init_morpher()
{
	DspInterface& dsp = *this;
	// The order matters: the background part needs its DSP object before init, and the morpher's
	// init takes the background part.
	_bkg_ptr->set_dsp(dsp);
	_bkg_ptr->init();
	_morpher_ptr->init(dsp, *_bkg_ptr);
	_pref_path = get_pref_path();
	float freq = _min_freq;
	// A key that is found but unreadable still returns 0 and leaves freq at the minimum. Other
	// results take the midpoint: bounds of 100 and 900 give 500.
	if (do_load_morpher_param_freq(freq) == 0)
	{
		_morpher_ptr->set_param_change_freq(freq);
	}
	else
	{
		_morpher_ptr->set_param_change_freq((_min_freq + _max_freq) * 0.5f);
	}
	return 0;
}

void PMorpherDspPart::restore_morpher()
{
	_bkg_ptr->restore();
	_morpher_ptr->restore();
	_pref_path.clear();
}

void PMorpherDspPart::tick_morpher(int nbr_spl)
{
	_morpher_ptr->do_tick(nbr_spl);
}

void PMorpherDspPart::set_sample_freq_morpher(float fs)
{
	static_cast<PMorpherDspInterface&>(*_morpher_ptr)._sample_freq = fs;
}

PMorpherCmdInterface* PMorpherDspPart::use_preset_morpher_cmd()
{
	return _morpher_ptr;
}

PMorpherCmdInterface const* PMorpherDspPart::use_preset_morpher_cmd() const
{
	return _morpher_ptr;
}

void PMorpherDspPart::do_set_param_change_freq(float freq)
{
	const float bounded = bound_freq(freq);
	_morpher_ptr->set_param_change_freq(bounded);
	do_save_morpher_param_freq(bounded);
}

float PMorpherDspPart::do_get_param_change_freq() const
{
	return _morpher_ptr->get_param_change_freq();
}

int PMorpherDspPart::do_load_morpher_param_freq(float& freq)
{
	std::string txt;
	int ret = -1;
	try
	{
		sys::PersistentKeyList list(_pref_path, false);
		ret = list.get_key(KEY_QUALITY_0, txt);
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "PMorpherDspPart: cannot read \"%1%\": %2%", KEY_QUALITY_0, e.what());
		return -1;
	}
	if (ret == 0)
	{
		// The text "inf" does parse, and bound_freq brings it to the maximum.
		float val = 0.0f;
		// Not a number counts as unreadable: the caller's value stays.
		if (std::sscanf(txt.c_str(), "%f", &val) == 1 && !std::isnan(val))
		{
			freq = bound_freq(val);
		}
	}
	return ret;
}

void PMorpherDspPart::do_save_morpher_param_freq(float freq)
{
	char txt[64];
	const int len = std::snprintf(txt, sizeof(txt), "%f", double(freq));
	// Even the largest float prints in fewer than 64 characters, so this catches a failed format,
	// and nothing is stored then.
	if (len <= 0 || len >= int(sizeof(txt)))
	{
		return;
	}
	try
	{
		sys::PersistentKeyList list(_pref_path, false);
		list.set_key(KEY_QUALITY_0, txt);
	}
	catch (std::exception const& e)
	{
		BRN_ZLOG(Dbg::Level_ERROR, "PMorpherDspPart: cannot store \"%1%\": %2%", KEY_QUALITY_0, e.what());
	}
}

bool PMorpherDspPart::is_morphing() const
{
	return _morpher_ptr->is_morphing();
}

bool PMorpherDspPart::is_morph_starting() const
{
	return _morpher_ptr->is_starting();
}

float PMorpherDspPart::bound_freq(float freq) const
{
	// Not a number fails both comparisons, so without its own test it would come out unchanged.
	if (std::isnan(freq) || _min_freq > freq)
	{
		return _min_freq;
	}
	return (freq > _max_freq) ? _max_freq : freq;
}

}  // namespace mppi
