#pragma once

#include "mppi/editor/PresetListenerBase.h"

namespace sys
{
class FileSelector;
}

// The browser's save-as button: the plug-in's whole bank, unfiltered, into
// a bank file the user names; an existing file is overwritten only after
// the "Conflict" question. The tree is scanned again after a write.
class PresetSaveAsListener : public mppi::PresetListenerBase
{
public:
	explicit PresetSaveAsListener(sys::FileSelector& selector) : _selector(selector) {}
	~PresetSaveAsListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;

private:
	sys::FileSelector& _selector;
};
