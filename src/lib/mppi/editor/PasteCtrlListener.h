#pragma once

#include "mppi/editor/CopyPasteListenerBase.h"

namespace mppi
{

// The paste button's listener.
class PasteCtrlListener : public CopyPasteListenerBase
{
public:
	PasteCtrlListener() = default;
	~PasteCtrlListener() override = default;

private:
	void do_act(CopyPasteInterface& target) override;
};

}  // namespace mppi
