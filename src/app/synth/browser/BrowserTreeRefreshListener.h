#pragma once

#include "mppi/editor/PresetListenerBase.h"

// The browser's refresh button: the bank-file tree is scanned again.
class BrowserTreeRefreshListener : public mppi::PresetListenerBase
{
public:
	BrowserTreeRefreshListener() = default;
	~BrowserTreeRefreshListener() override = default;

	void send_custom_event(long code, void* data_ptr) override;
};
