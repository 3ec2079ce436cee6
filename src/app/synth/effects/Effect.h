#pragma once

#include "dsp/ClipDetector.h"
#include "dsp/EnvFollowerPeak.h"
#include "mppi/host/NotificationFlag.h"
#include "mppi/modulation/ModWakeFlag.h"
#include "synth/effects/BandStage.h"
#include "synth/effects/BandsLinkStage.h"
#include "synth/effects/BandsPathStage.h"
#include "synth/effects/OutputLimiter.h"
#include "synth/effects/OutputPeakGuard.h"
#include "synth/effects/ScratchBufArray.h"

#include <atomic>
#include <cstdint>

class MixStage;
class ParamLimiterAmount;
namespace jx_lib
{
class ParamMasterVol;
}
namespace mppi
{
class HPDspMgrInterface;
class ModChannel;
class PluginInternal;
}

// The effect path behind the mix stage: four bands (linked and routed by
// their stages) from scratch rows 7 to 10 into the output rows 0 and 1, then
// master volume, output limiter, clip flag and peak meters, and last the peak
// guard, which the meters do not see: they show what the guard had to catch. Construction,
// init and set_sample_freq run while audio is suspended; the rest on the
// audio thread, one sub-block of at most 64 samples at a time. The editor
// switches the meters and reads their values without a lock.
class Effect
{
public:
	static constexpr int NBR_BANDS = BandsPathStage::NBR_BANDS;
	static constexpr long VOL_FADE_LEN = 256;
	static constexpr double DEFAULT_VOL = 0.5;

	// band_input_detection_flag: whether the detection switch drives the
	// bands' input detectors too, or their output detectors only.
	Effect(mppi::PluginInternal& plugin, ScratchBufArray& buf, bool band_input_detection_flag = true);
	virtual ~Effect() = default;
	Effect(Effect const&) = delete;
	Effect& operator=(Effect const&) = delete;

	// Registers parameters 630 to 1215 (with the registry's numbering from
	// the DSP root) and the hidden master volume. 0, or -1 when a delay
	// memory cannot be allocated.
	int init(mppi::ModChannel& chn, mppi::HPDspMgrInterface& hp_mgr);
	// 0, or -1 when a delay memory cannot be resized (that band is silent).
	int set_sample_freq(float fs);

	// The stage that mixes the band inputs, which it may owe
	// (ScratchBufArray::is_band_in_owed) to a section that does not rest.
	void set_mix_stage(MixStage* mix_ptr) { _mix_ptr = mix_ptr; }
	// Each ticks the section first.
	void process_block_stereo(long len);
	void process_block_mono(long len);
	// Link ratio and stages, then the bands. woken: a tick set of the
	// section raised the wake since the last tick (or may have).
	void tick(long len, bool woken_flag = true);
	void update_params(bool force);
	void clear_buffers();
	void update_time();
	void set_default_state();
	void restore() {}

	// Editor side.
	void activate_signal_detection(bool flag);
	dsp::ClipDetector& use_clip_detector() { return _clip_detector; }
	// After a block: its output rows hold only zeros.
	bool is_output_zero() const { return _out_zero_flag; }
	float get_peak_out_val(int chn) const { return _peak_val_arr[chn].load(std::memory_order_relaxed); }
	float get_rms_band_val_input(int band) const { return _band_stage_arr[band].get_rms_val_input(); }
	float get_rms_band_val_output(int band) const { return _band_stage_arr[band].get_rms_val_output(); }

	BandStage& use_band(int band) { return _band_stage_arr[band]; }
	BandsLinkStage& use_link_stage() { return _link_stage; }
	BandsPathStage& use_path_stage() { return _path_stage; }
	OutputLimiter const& use_limiter() const { return _limiter; }
	OutputPeakGuard const& use_peak_guard() const { return _peak_guard; }
	jx_lib::ParamMasterVol& use_master_vol_param() { return *_master_vol_param; }
	jx_lib::ParamMasterVol& use_hidden_vol_param() { return *_hidden_vol_param; }
	ParamLimiterAmount& use_limiter_amount_param() { return *_limiter_amount_param; }
	mppi::NotificationFlag const& use_vol_change_flag() const { return _vol_change_flag; }
	mppi::NotificationFlag const& use_limiter_change_flag() const { return _limiter_change_flag; }
	// On by default; off, every band runs its block alone (the same bits).
	void allow_band_lanes(bool flag) { _lanes_allowed_flag = flag; }
	// Off by default: whether a band woken on silence runs quiet
	// (BandStage::allow_quiet_wake). Given before each tick.
	void allow_quiet_wake(bool flag)
	{
		for (auto& band : _band_stage_arr)
		{
			band.allow_quiet_wake(flag);
		}
	}
	// Bands whose band chains ran side by side in the last stereo block.
	int get_nbr_band_lanes() const { return _nbr_lanes; }
	// On by default; off, a section at rest runs its blocks in full (the
	// same bits).
	void allow_rest(bool flag) { _rest_allowed_flag = flag; forget_rest(); }
	// Whether the last block found the section at rest.
	bool has_rested() const { return _rested_flag; }
	// On by default; off, every band ticks its tick sets in every tick, idle
	// or not (the same bits).
	void allow_idle_ticks(bool flag)
	{
		for (auto& band : _band_stage_arr)
		{
			band.allow_idle_ticks(flag);
		}
	}
	float get_vol_target() const { return _vol_target; }
	int64_t get_vol_fade_cnt() const { return _vol_fade_cnt; }

private:
	// The bands whose band chains ran in lanes this block, in band order,
	// the rows their results went to and their rms.
	struct LaneRun
	{
		int _nbr = 0;
		int _band_arr[NBR_BANDS];
		const float* _dst_arr[NBR_BANDS];
		float _rms_arr[NBR_BANDS];
		// What each lane's detector took: lane k's sample i at
		// i * _lvl_stride + k.
		float _lvl_arr[ScratchBufArray::MAX_LEN * dsp::SectionChain::MAX_LANES];
		long _lvl_stride = 1;
		float _buf_arr[NBR_BANDS][ScratchBufArray::MAX_LEN];
	};

	template <bool STEREO>
	void process_block(long len);
	// The section at rest: every band slept its last stereo block through
	// on the inline path and would again, nothing moves, the output rows
	// hold zeros and the stages behind the bands leave them so (found after
	// a block in full, watch_for_rest); since then, no change came and the
	// inputs repeat. Such a block only moves the bands' rings on.
	// What band b is told of its inputs: its own row may repeat alone
	// (ScratchBufArray::get_band_in_same_mask).
	static BandStage::Inputs own_inputs(BandStage::Inputs inputs, uint32_t same_mask, int b)
	{
		inputs._repeat_flag = inputs._repeat_flag || ((same_mask >> b) & 1) != 0;
		return inputs;
	}
	bool can_rest(long len) const
	{
		if (_rest_run == 0 || _buf.get_band_in_steady() != _rest_run
		 || ! ((len == _rest_len && _buf.is_band_in_repeat()) || (_rest_any_len_flag && len <= _zero_rows_len))
		 || _wake.is_raised() || _vol_change_flag.get_state()
		 || _limiter_change_flag.get_state() || _signal_detection_flag.load(std::memory_order_relaxed) != _rest_detection_flag
		 || ! _path_stage.is_idle() || _link_stage.is_told())
		{
			return false;
		}
		for (auto const& band : _band_stage_arr)
		{
			if (! band.can_rest_again())
			{
				return false;
			}
		}
		return true;
	}
	void rest(long len)
	{
		for (auto& band : _band_stage_arr)
		{
			band.rest(len);
		}
		_rested_flag = true;
	}
	void forget_rest() { _rest_run = 0; }
	// After a stereo block of len samples in full: whether the next one may
	// rest (can_rest tells the rest).
	void watch_for_rest(long len, bool zero_flag);
	void begin_lanes(long len, LaneRun& lanes);
	// zero_flag: the output rows hold only zeros. Whether they still do.
	template <bool STEREO>
	bool process_final_vol(long len, bool zero_flag);
	void process_signal_analysis_stereo(long len, bool zero_flag);
	void process_signal_analysis_mono(long len, bool zero_flag);
	// zero_flag: buf holds only zeros, known without a scan. Inline: a
	// silent output at rest makes no call.
	float follow_peak(int chn, const float* buf, long len, bool zero_flag)
	{
		return (_peak_rest_arr[chn] && zero_flag) ? 0.0f : follow_peak_scan(chn, buf, len);
	}
	float follow_peak_scan(int chn, const float* buf, long len);
	void save_params() { _vol_cur = _vol_target; }
	void init_fade();

	// What every block reads around its bands comes first, on two lines.
	ScratchBufArray& _buf;
	// Raised after the wake of any tick set of the bands and the link
	// stage: a change of a modulated setting.
	mppi::ModWakeFlag _wake;
	mppi::NotificationFlag _vol_change_flag;
	mppi::NotificationFlag _limiter_change_flag;
	// Output and work rows hold zeros from 0 to here, as left by the last
	// sub-block in which every band slept, in the layout counted so.
	long _zero_rows_len = 0;
	// The stereo blocks the section may rest at: those of the mix stage's
	// run of steady silence (0 for none) of this length with the band
	// inputs as they were, or of any length its output rows hold zeros for
	// when every band's ring holds the run all round.
	long _rest_len = 0;
	uint32_t _rest_run = 0;
	bool _rest_any_len_flag = false;
	int64_t _vol_fade_cnt = 0;
	uint32_t _zero_rows_cnx = 0;
	int _nbr_lanes = 0;
	float _vol_target = 0;
	float _vol_cur = 0;
	float _vol_step = 0;
	std::atomic<float> _peak_val_arr[2] = { 0.0f, 0.0f };
	std::atomic<bool> _signal_detection_flag { false };
	// Audio thread only.
	bool _peak_rest_arr[2] = { true, true };
	bool _out_zero_flag = false;
	bool _lanes_allowed_flag = true;
	// The meters' switch when the rest began.
	bool _rest_detection_flag = false;
	bool _rest_allowed_flag = true;
	bool _rested_flag = false;
	OutputLimiter _limiter;
	OutputPeakGuard _peak_guard;
	mppi::PluginInternal& _plugin;
	MixStage* _mix_ptr = nullptr;
	jx_lib::ParamMasterVol* _master_vol_param = nullptr;
	ParamLimiterAmount* _limiter_amount_param = nullptr;
	jx_lib::ParamMasterVol* _hidden_vol_param = nullptr;
	BandsLinkStage _link_stage;
	BandsPathStage _path_stage;
	BandStage _band_stage_arr[NBR_BANDS];
	dsp::ClipDetector _clip_detector;
	dsp::EnvFollowerPeak _peak_follower_arr[2];
};
