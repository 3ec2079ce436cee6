#pragma once

#include "pengui/DefaultEventListener.h"

namespace mppi
{

class CopyPasteInterface;

// The paste button's listener: each click pastes into its target. The
// target is not owned.
class PasteCtrlListener : public pengui::DefaultEventListener
{
public:
	static constexpr long EVENT_CLICK = 0;

	PasteCtrlListener() = default;
	~PasteCtrlListener() override = default;

	void set_copy_paste(CopyPasteInterface& target) { _target_ptr = &target; }
	CopyPasteInterface* use_copy_paste() const { return _target_ptr; }

	void send_custom_event(long code, void* data_ptr) override;

private:
	CopyPasteInterface* _target_ptr = nullptr;
};

}  // namespace mppi
