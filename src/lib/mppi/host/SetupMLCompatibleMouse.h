#pragma once

#include "mppi/host/SetupComponent.h"
#include "pengui/MenuListenerInterface.h"

namespace mppi
{

// "Enhanced mouse mode": checked while the toolkit's persistent mouse
// behaviour is the default one; choosing it switches the behaviour.
class SetupMLCompatibleMouse
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
public:
	void update();

private:
	void do_act() override;
};

}  // namespace mppi
