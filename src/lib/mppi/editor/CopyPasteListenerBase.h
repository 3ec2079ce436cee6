#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class CopyPasteInterface;

// Base of the copy and paste buttons' listeners: each click (custom event
// 0) acts once on the target; other events and a missing target do
// nothing. The target is not owned.
class CopyPasteListenerBase : public pengui::DefaultEventListener
{
public:
	static constexpr long EVENT_CLICK = 0;

	~CopyPasteListenerBase() override = default;

	void set_copy_paste(CopyPasteInterface& target) { _target_ptr = &target; }
	CopyPasteInterface* use_copy_paste() const { return _target_ptr; }

	void send_custom_event(long code, void* data_ptr) override;

private:
	virtual void do_act(CopyPasteInterface& target) = 0;

	CopyPasteInterface* _target_ptr = nullptr;
};

}  // namespace mppi
