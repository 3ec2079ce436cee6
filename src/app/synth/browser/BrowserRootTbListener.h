#pragma once

#include "mppi/editor/PresetListenerBase.h"

#include <functional>
#include <utility>

// The browser's root-folder box: a press asks for a new root folder, scans
// it and tells the hook that the user chose it. A cancelled question
// changes nothing.
class BrowserRootTbListener : public mppi::PresetListenerBase
{
public:
	BrowserRootTbListener() = default;
	~BrowserRootTbListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;
	void refresh_display() {}
	void change_tree_root();
	void set_chosen_hook(std::function<void()> hook) { _chosen_hook = std::move(hook); }

private:
	std::function<void()> _chosen_hook;
};
