#include "synth/effects/BandStage.h"

int BandStage::init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsLinkStage& link, BandsPathStage& path, mppi::ModChannel& chn, int band)
{
	const int ret = _tap_delay_unit.init(plugin, buf, link, path, chn, band);
	_filter_unit.init(plugin, buf, link, path, chn, band);
	_disto_unit.init(plugin, buf, path, chn, band);
	_dry_wet_unit.init(plugin, buf, path, chn, band);
	_stereo_level_unit.init(plugin, buf, path, chn, band);
	_final_unit.init(buf, path, band);
	_path_ptr = &path;
	_buf_ptr = &buf;
	_band = band;
	return ret;
}

int BandStage::set_sample_freq(float fs)
{
	const int ret = _tap_delay_unit.set_sample_freq(fs);
	_filter_unit.set_sample_freq(fs);
	_disto_unit.set_sample_freq(fs);
	_dry_wet_unit.set_sample_freq(fs);
	_stereo_level_unit.set_sample_freq(fs);
	return ret;
}

template <bool STEREO>
void BandStage::process_block(long len)
{
	// Decided before the dry/wet unit takes a new value: the block in which
	// the wet amount leaves 0 is still bypassed.
	if (_dry_wet_unit.need_band_processing())
	{
		_tap_delay_unit.process_block(len);
		_filter_unit.process_block(len);
		_disto_unit.process_block(len);
	}
	else
	{
		_tap_delay_unit.process_input_only(len);
	}
	_dry_wet_unit.process_block(len);
	if (STEREO)
	{
		_stereo_level_unit.process_block_stereo(len);
	}
	else
	{
		_stereo_level_unit.process_block_mono(len);
	}
	_final_unit.process_block(len);
}

void BandStage::process_block_stereo(long len)
{
	process_block<true>(len);
}

void BandStage::process_block_mono(long len)
{
	process_block<false>(len);
}

void BandStage::tick(long len)
{
	_tap_delay_unit.tick(len);
	_filter_unit.tick(len);
	_disto_unit.tick(len);
	_dry_wet_unit.tick(len);
	_stereo_level_unit.tick(len);
	_final_unit.tick(len);
}

void BandStage::clear_buffers()
{
	_tap_delay_unit.clear_buffers();
	_filter_unit.clear_buffers();
	_disto_unit.clear_buffers();
	_dry_wet_unit.clear_buffers();
	_stereo_level_unit.clear_buffers();
	_final_unit.clear_buffers();
}

void BandStage::update_time()
{
	_tap_delay_unit.update_time();
	_filter_unit.update_time();
	_disto_unit.update_time();
	_dry_wet_unit.update_time();
	_stereo_level_unit.update_time();
	_final_unit.update_time();
}

void BandStage::set_default_state()
{
	_tap_delay_unit.set_default_state();
	_filter_unit.set_default_state();
	_disto_unit.set_default_state();
	_dry_wet_unit.set_default_state();
	_stereo_level_unit.set_default_state();
	_final_unit.set_default_state();
}

void BandStage::activate_rms_detection(bool flag)
{
	if (_input_detection_flag)
	{
		_tap_delay_unit.activate_rms_detection(flag);
	}
	_dry_wet_unit.activate_rms_detection(flag);
}
