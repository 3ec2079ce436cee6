#pragma once

#include "mppi/host/DspInterface.h"
#include "mppi/host/SettingMgr.h"

namespace mppi
{

// Mix-in of a DSP part: holds the plug-in's settings manager and registers
// the framework's settings clients (MIDI manager, then host parameter order).
class SettingDspMixin : public virtual DspInterface
{
public:
	SettingDspMixin() = default;
	~SettingDspMixin() override = default;

	// 0, or the first registration's error; nothing registered after it.
	int init_settings();
	void restore_settings();

	SettingMgr& use_settings() override { return _settings; }
	SettingMgr const& use_settings() const override { return _settings; }

private:
	int register_midi_client(HostDspInterface& host);

	SettingMgr _settings;
};

}  // namespace mppi
