#pragma once

#include "synth/browser/BankFileStLd.h"

// The browser's load button: the selected bank replaces the plug-in's bank
// (the current program stays, every key light goes out), or the selected
// program becomes the current one. Nothing selected, nothing loaded.
class PresetLoadListener : public BankFileStLd
{
public:
	PresetLoadListener() = default;
	~PresetLoadListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;
};
