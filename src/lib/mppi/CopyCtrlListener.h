#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class CopyPasteInterface;

// The copy button's listener: each click copies from its target. The
// target is not owned.
class CopyCtrlListener : public pengui::DefaultEventListener
{
public:
	static constexpr long EVENT_CLICK = 0;

	CopyCtrlListener() = default;
	~CopyCtrlListener() override = default;

	void set_copy_paste(CopyPasteInterface& target) { _target_ptr = &target; }
	CopyPasteInterface* use_copy_paste() const { return _target_ptr; }

	void send_custom_event(long code, void* data_ptr) override;

private:
	CopyPasteInterface* _target_ptr = nullptr;
};

}  // namespace mppi
