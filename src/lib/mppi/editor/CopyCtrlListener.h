#pragma once

#include "mppi/editor/CopyPasteListenerBase.h"

namespace mppi
{

// The copy button's listener.
class CopyCtrlListener : public CopyPasteListenerBase
{
public:
	CopyCtrlListener() = default;
	~CopyCtrlListener() override = default;

private:
	void do_act(CopyPasteInterface& target) override;
};

}  // namespace mppi
