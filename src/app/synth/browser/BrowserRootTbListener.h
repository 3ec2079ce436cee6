#pragma once

#include "mppi/editor/PresetListenerBase.h"

// The browser's root-folder box: a press asks for a new root folder and
// scans it. A cancelled question changes nothing.
class BrowserRootTbListener : public mppi::PresetListenerBase
{
public:
	BrowserRootTbListener() = default;
	~BrowserRootTbListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;
	void refresh_display() {}
	void change_tree_root();
};
