#pragma once

#include "synth/browser/BankFileStLd.h"

// The browser's save button: the current program into the selected program
// of its bank file, or the plug-in's bank into the selected bank file, both
// after the overwrite question and through the store/load filter; then the
// tree is scanned again. Nothing selected, nothing written.
class PresetSaveListener : public BankFileStLd
{
public:
	PresetSaveListener() = default;
	~PresetSaveListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;
};
