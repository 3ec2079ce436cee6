/*
 * Runs one band's filter on its work row and feeds it the cutoff, resonance, fatness and type. The
 * parameters share one notification flag; a tick that finds it raised has update_params hand the
 * settings to the filter in one go. Blocks then move a running position along the row, which the
 * next tick or part sets back to zero.
 */
#include "synth/effects/BandFilterUnit.h"

#include "synth/params/clear_param_now.h"

#include "basic/round_int.h"
#include "jx_lib/ParamVoiceFiltCutoff.h"
#include "jx_lib/ParamVoiceFiltFatness.h"
#include "jx_lib/ParamVoiceFiltReso.h"
#include "jx_lib/ParamVoiceFiltType.h"
#include "mppi/host/PluginInternal.h"
#include "synth/effects/BandsLinkStage.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/effects/FreqUnitSourceInterface.h"

int BandFilterUnit::init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsLinkStage& link, BandsPathStage& path, mppi::ModChannel& chn, int band)
{
	// This cast comes first, so when it throws no member has been set yet.
	mppi::FreqUnit& freq_unit = dynamic_cast<FreqUnitSourceInterface&>(plugin).use_freq_unit();
	_link_ptr = &link;
	_path_ptr = &path;
	_buf_ptr = &buf;
	_band = band;
	_time_unit_ptr = &plugin.get_time_unit();

	typedef FullJxvParamBase::ParamSPtr ParamSPtr;
	auto* cutoff_ptr = new jx_lib::ParamVoiceFiltCutoff;
	ParamSPtr cutoff_sptr(cutoff_ptr);
	auto* fat_ptr = new jx_lib::ParamVoiceFiltFatness;
	ParamSPtr fat_sptr(fat_ptr);
	auto* reso_ptr = new jx_lib::ParamVoiceFiltReso;
	ParamSPtr reso_sptr(reso_ptr);
	auto* type_ptr = new jx_lib::ParamVoiceFiltType;
	ParamSPtr type_sptr(type_ptr);
	cutoff_ptr->init(DEFAULT_FREQ, 5, band, freq_unit);
	fat_ptr->init(DEFAULT_FATNESS, 5, band);
	reso_ptr->init(DEFAULT_RESO, 5, band);
	type_ptr->mppi::ParamNumbered::init(DEFAULT_TYPE, 5, band);
	plugin.register_param(type_sptr);
	// The shared pointer made above ends with init, so this raw one relies on the registration to
	// keep the parameter alive.
	_type_param = type_ptr;
	_cutoff_param.init(cutoff_sptr, plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_fatness_param.init(fat_sptr, plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_reso_param.init(reso_sptr, plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_tick_set.add(_cutoff_param);
	_tick_set.add(_fatness_param);
	_tick_set.add(_reso_param);

	_cutoff_param.set_observer(&_param_change_flag);
	_fatness_param.set_observer(&_param_change_flag);
	_reso_param.set_observer(&_param_change_flag);
	type_ptr->set_observer(&_param_change_flag);
	_cutoff_param.set_inertia_time(INERTIA_TIME);
	_fatness_param.set_inertia_time(INERTIA_TIME);
	_reso_param.set_inertia_time(INERTIA_TIME);
	return 0;
}

void BandFilterUnit::set_sample_freq(float fs)
{
	_sample_freq = fs;
	_filter.set_sample_freq(fs);
	_cutoff_param.set_sample_freq(fs);
	_fatness_param.set_sample_freq(fs);
	_reso_param.set_sample_freq(fs);
	_filter.update_filter();
}

void BandFilterUnit::update_params(bool force)
{
	// The flag is reset before the values are read, so a change told meanwhile raises it again for
	// the next update.
	if (! force && ! _param_change_flag.read_and_reset())
	{
		return;
	}
	// The type is a whole number held as a floating-point value, so 3.9999 must give 4 and not be
	// cut to 3.
	const int type = basic::round_int(_type_param->get_val());
	float freq = float(_cutoff_param.get_mod_val());
	// Under the link only the cutoff is shared: type, resonance and fatness stay the band's own.
	// Index 0 keeps its own cutoff and passes the news on.
	if (_link_ptr->get_freq_link_flag())
	{
		if (_band != 0)
		{
			freq = _link_ptr->get_link_freq(_band);
		}
		else
		{
			// Sent before this filter gets its new cutoff, which does not matter to
			// get_cur_freq_val, as it reads the parameter.
			notify_observer();
		}
	}
	_filter.set_freq(freq);
	_filter.set_type(type);
	_filter.set_reso(float(_reso_param.get_mod_val()));
	_filter.set_fatness(float(_fatness_param.get_mod_val()));
	_filter.update_filter();
}

void BandFilterUnit::process_block(long len)
{
	const int row = _path_ptr->use_band_connection(_band)._work;
	float* data = (*_buf_ptr)[row].data() + _spl_pos;
	SubBlockSpan const& span = _buf_ptr->use_span();
	// Only a block at the start of a fresh span passes a tick length; the others pass -1. The last
	// argument is what remains of the span: with 64 from get_rest and 16 samples already run, it
	// is 48.
	const long tick_len = (span.is_fresh() && _spl_pos == 0) ? span.get_tick_len(len) : -1;
	_filter.process_block_part(data, data, len, tick_len, span.get_rest(len) - long(_spl_pos));
	_spl_pos += len;
}

void BandFilterUnit::skip_block(long len)
{
	// Same span arithmetic as process_block: the two must agree, or a type change would progress
	// differently in a skipped band.
	SubBlockSpan const& span = _buf_ptr->use_span();
	const long tick_len = (span.is_fresh() && _spl_pos == 0) ? span.get_tick_len(len) : -1;
	_filter.skip_block_part(len, tick_len, span.get_rest(len) - long(_spl_pos));
	_spl_pos += len;
}

void BandFilterUnit::clear_buffers()
{
	_spl_pos = 0;
	// The values a program loaded just before holds, at once, and its type
	// without a crossfade: nothing sounds after a clear.
	clear_param_now(_cutoff_param);
	clear_param_now(_fatness_param);
	clear_param_now(_reso_param);
	update_params(true);
	// Comes after the update, so that the clear also covers the type just handed over.
	_filter.clear_buffers();
}

void BandFilterUnit::set_default_state()
{
	_spl_pos = 0;
	_cutoff_param.set_default_state(DEFAULT_FREQ);
	_fatness_param.set_default_state(DEFAULT_FATNESS);
	_reso_param.set_default_state(DEFAULT_RESO);
	_type_param->set_val(DEFAULT_TYPE);
	// Takes the defaults into the filter at once instead of leaving them to the next tick.
	clear_buffers();
}

void BandFilterUnit::update_time()
{
	_cutoff_param.update_time();
	_fatness_param.update_time();
	_reso_param.update_time();
	// Forced, so the filter gets the recomputed values without waiting for a notification.
	update_params(true);
}
