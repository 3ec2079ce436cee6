#pragma once

#include "mppi/host/NotificationFlag.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/host/NotifierInterface.h"
#include "synth/params/FullJxvParam.h"
#include "synth/params/ParamTickSet.h"

class BandStage;
namespace jx_lib
{
class ParamCutoffLinkFlag;
class ParamCutoffLinkMode;
class ParamDlyTimeLinkFlag;
}
namespace mppi
{
class ModChannel;
class PluginInternal;
}

// Lets bands 2 to 4 take their filter frequency and delay time from band 1:
// keeps the decoded link state the units read, and relays band 1's changes
// to the followers' change flags. Audio thread, except init and the
// destructor.
class BandsLinkStage
{
public:
	static constexpr int NBR_FOLLOWERS = 3;
	static constexpr float MIN_FREQ = 20;
	static constexpr float MAX_FREQ = 20480;

	enum Mode
	{
		Mode_FREQ = 0,
		Mode_DELAY = 1
	};

	// Observer of band 1's filter or tap delay unit.
	class LinkNotificationFlag : public mppi::NotifiedInterface
	{
	public:
		LinkNotificationFlag(BandsLinkStage& stage, Mode mode) : _stage(stage), _mode(mode) {}
		~LinkNotificationFlag() override = default;
		void notify(mppi::NotifierInterface& src) override;
	private:
		BandsLinkStage& _stage;
		Mode _mode;
	};

	explicit BandsLinkStage(mppi::PluginInternal& plugin);
	virtual ~BandsLinkStage() = default;
	BandsLinkStage(BandsLinkStage const&) = delete;
	BandsLinkStage& operator=(BandsLinkStage const&) = delete;

	// band_arr: bands 1 to 4. Registers "Dly Lnk", "Frq Lnk", "Frq Lnk Mode"
	// and the modulated "Frq Lnk Rat".
	int init(BandStage** band_arr, int nbr_bands, mppi::ModChannel& chn);
	void set_sample_freq(float fs);

	// force: reads the settings now and leaves the ratio's change flag to the
	// update after the next tick, which reads its ticked value.
	void update_params(bool force);
	void tick(int len);
	void clear_buffers();
	void update_time();
	void set_default_state();
	void restore() {}
	void process_block(long /*len*/) {}
	// A tick would change nothing.
	bool is_idle() const { return _tick_set.is_idle() && ! is_told() && ! _ratio_change_flag.get_state(); }
	// A change of a link was told (the ratio's wakes the tick set).
	bool is_told() const { return _dly_link_change_flag.get_state() || _freq_link_change_flag.get_state(); }
	void set_wake_parent(mppi::ModWakeFlag& parent) { _tick_set.set_wake_parent(parent); }

	bool get_freq_link_flag() const { return _freq_link_flag; }
	bool get_delay_link_flag() const { return _dly_link_flag; }
	bool get_freq_link_harmonic_flag() const { return _freq_link_harmonic_flag; }
	float get_ratio() const { return _ratio; }
	// Band k's linked cutoff from band 1's current one.
	float get_link_freq(int band) const;
	float compute_linked_freq(float freq, int band) const;
	// Band 1's delay in seconds times (band + 1) / 4.
	double get_link_delay_time(int band) const;
	void notify_freq_changed();
	void notify_delay_changed();

	FullJxvParam<ParModAdditive<1, 1> >& use_ratio_param() { return _ratio_param; }

private:
	// A notifier whose observer is a follower's change flag.
	class Relay : public mppi::NotifierInterface
	{
	public:
		void fire() { notify_observer(); }
	};

	mppi::PluginInternal& _plugin;
	BandStage* _band_stage_arr = nullptr;
	jx_lib::ParamDlyTimeLinkFlag* _dly_link_param = nullptr;
	jx_lib::ParamCutoffLinkFlag* _freq_link_param = nullptr;
	jx_lib::ParamCutoffLinkMode* _freq_link_mode_param = nullptr;
	FullJxvParam<ParModAdditive<1, 1> > _ratio_param;
	// A tick at rest reads this line alone: the flags, then the tick set's
	// looks, which come first in it.
	alignas(64) mppi::NotificationFlag _dly_link_change_flag;
	mppi::NotificationFlag _freq_link_change_flag;
	mppi::NotificationFlag _ratio_change_flag;
	ParamTickSet _tick_set;
	LinkNotificationFlag _freq_relay;
	LinkNotificationFlag _dly_relay;
	Relay _freq_notifier_arr[NBR_FOLLOWERS];
	Relay _dly_notifier_arr[NBR_FOLLOWERS];
	bool _dly_link_flag = false;
	bool _freq_link_flag = false;
	bool _freq_link_harmonic_flag = false;
	float _ratio = 0;
};
