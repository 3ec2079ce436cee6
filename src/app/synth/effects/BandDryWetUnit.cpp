/*
 * Mixes a band's dry input into its processed work row, in place, then meters the mixed row. A
 * parameter change only raises an atomic flag; the block code takes it between fades, and an
 * amount that differs from the last one starts a linear fade. The rows are read from a running
 * position that moves on with each stretch and returns to zero at a tick or a new part.
 */
#include "synth/effects/BandDryWetUnit.h"

#include "dsp/BasicMixing.h"
#include "mppi/modulation/take_flag.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/params/ParamBandDryWet.h"
#include "synth/params/clear_param_now.h"

#include <algorithm>

int BandDryWetUnit::init(mppi::PluginInternal& plugin, ScratchBufArray& buf, BandsPathStage& path, mppi::ModChannel& chn, int band)
{
	_buf_ptr = &buf;
	_path_ptr = &path;
	_band = band;
	auto* desc_ptr = new ParamBandDryWet;
	FullJxvParamBase::ParamSPtr desc_sptr(desc_ptr);
	desc_ptr->init(DEFAULT_WET, 5, band);
	_wet_param.init(desc_sptr, plugin, FullJxvParamBase::LEVEL_OFFSET, chn);
	_tick_set.add(_wet_param);
	_wet_param.set_observer(this);
	_vu.set_analysis_time(250);
	return 0;
}

void BandDryWetUnit::set_sample_freq(float fs)
{
	_wet_param.set_sample_freq(fs);
	_vu.set_sample_freq(fs);
}

void BandDryWetUnit::notify(mppi::NotifierInterface& /*src*/)
{
	_param_change_flag.store(true);
}

void BandDryWetUnit::update_params(bool force)
{
	if (force || mppi::take_flag(_param_change_flag))
	{
		_wet = float(_wet_param.get_mod_val());
	}
}

void BandDryWetUnit::init_fade()
{
	if (_wet != _wet_old)
	{
		_fade_cnt = FADE_LEN;
	}
}

void BandDryWetUnit::process_block_any(long len)
{
	long rest = len;
	while (rest > 0)
	{
		// A change told during a fade waits here until the count is back to 0, so a running fade
		// keeps its target.
		if (_fade_cnt == 0)
		{
			// Saved before the update: otherwise init_fade would still see the finished fade's
			// start and run it again.
			save_params();
			update_params(false);
			init_fade();
		}
		if (_fade_cnt == 0)
		{
			process_block_cv(rest, _wet);
			// Metered after the mix and before _spl_pos moves, which locates the samples just
			// written.
			perform_rms_analysis(int(rest));
			_spl_pos += int(rest);
			return;
		}
		const long n = long(std::min<int64_t>(rest, _fade_cnt));
		const float step = (_wet - _wet_old) / FADE_LEN;
		// Picks up a fade split across blocks: from 0 to 1 with 192 of 256 samples left, it starts
		// at 64/256 = 0.25.
		const float start = _wet_old + step * float(FADE_LEN - _fade_cnt);
		process_block_vv(n, start, step);
		perform_rms_analysis(int(n));
		_spl_pos += int(n);
		_fade_cnt -= n;
		rest -= n;
	}
}

void BandDryWetUnit::process_block_cv(long len, float wet)
{
	BandsPathStage::Cnx const& cnx = _path_ptr->use_band_connection(_band);
	if (wet == 1)
	{
		return;
	}
	float* work = use_row(cnx._work, _spl_pos);
	const float* in = use_row(cnx._in, _spl_pos);
	// A negative index means no second input; otherwise the dry signal is the sum of both.
	const float* in2 = (cnx._in2 >= 0) ? use_row(cnx._in2, _spl_pos) : nullptr;
	if (wet == 0)
	{
		if (in2 != nullptr)
		{
			dsp::BasicMixing::copy_2_1(work, in, in2, len);
		}
		else
		{
			dsp::BasicMixing::copy_1_1(work, in, len);
		}
		return;
	}
	const float dry = 1 - wet;
	for (long j = 0; j < len; ++j)
	{
		const float d = (in2 != nullptr) ? in[j] + in2[j] : in[j];
		work[j] = wet * work[j] + dry * d;
	}
}

void BandDryWetUnit::process_block_vv(long len, float wet, float step)
{
	BandsPathStage::Cnx const& cnx = _path_ptr->use_band_connection(_band);
	float* work = use_row(cnx._work, _spl_pos);
	const float* in = use_row(cnx._in, _spl_pos);
	const float* in2 = (cnx._in2 >= 0) ? use_row(cnx._in2, _spl_pos) : nullptr;
	for (long j = 0; j < len; ++j)
	{
		const float w = wet + float(j) * step;
		const float d = (in2 != nullptr) ? in[j] + in2[j] : in[j];
		work[j] = w * work[j] + (1 - w) * d;
	}
}

void BandDryWetUnit::clear_buffers()
{
	clear_param_now(_wet_param);
	_fade_cnt = 0;
	_vu.clear_buffers();
	// Lowered before the amount is read, so a change told in between raises it again and is not
	// lost.
	_param_change_flag.store(false);
	// Nothing sounds after a clear: no fade from the dry input.
	_wet = float(_wet_param.get_mod_val());
	_wet_old = _wet;
}

void BandDryWetUnit::set_default_state()
{
	_wet_param.set_default_state(DEFAULT_WET);
}

void BandDryWetUnit::update_time()
{
	_wet_param.update_time();
	_param_change_flag.store(true);
}
