#pragma once

#include "mppi/editor/PresetListenerBase.h"

// The browser's program-change autoscan button: the DSP part's meta-patch
// loader scans the browser's root folder in the background and maps MIDI
// program changes to the bank files it finds. Nothing comes back here.
class MetaPPcAutoscanListener : public mppi::PresetListenerBase
{
public:
	MetaPPcAutoscanListener() = default;
	~MetaPPcAutoscanListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;
};
