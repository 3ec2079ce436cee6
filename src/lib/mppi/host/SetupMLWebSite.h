#pragma once

#include "mppi/host/SetupComponent.h"
#include "mppi/host/WebSiteJumpInterface.h"
#include "pengui/MenuListenerInterface.h"

namespace mppi
{

// A web entry: opens the address the setup manager's web-site jump gives
// for this entry's kind of page.
class SetupMLWebSite
:	public pengui::MenuListenerInterface
,	public SetupComponent
{
public:
	void set_jump(WebSiteJumpInterface::Type type) { _type = type; }
	WebSiteJumpInterface::Type get_jump() const { return _type; }

private:
	void do_act() override;

	WebSiteJumpInterface::Type _type = WebSiteJumpInterface::Type_PRODUCT_INFO;
};

}  // namespace mppi
