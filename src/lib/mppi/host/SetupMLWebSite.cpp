#include "mppi/host/SetupMLWebSite.h"

#include "brn/zlog/Debugger.h"
#include "brn/zlog/LogMsg.h"
#include "mppi/host/SetupMgr.h"
#include "sys/fnc.h"

namespace mppi
{

namespace
{

typedef brn::zlog::Debugger Dbg;

}  // namespace

// The address goes to the system's opener as one argument, never through a
// shell. Nothing is shown when it fails: the user sees no browser open.
void SetupMLWebSite::do_act()
{
	SetupMgr* mgr_ptr = use_setup_mgr();
	WebSiteJumpInterface* jump_ptr = (mgr_ptr != nullptr) ? mgr_ptr->use_jump() : nullptr;
	if (jump_ptr == nullptr)
	{
		return;
	}
	const char* url_0 = jump_ptr->get_url(_type);
	const int ret = sys::open_url(url_0);
	if (ret != 0)
	{
		BRN_ZLOG(Dbg::Level_WARNING, "Web page not opened (%1%): %2%", ret, (url_0 != nullptr) ? url_0 : "");
	}
}

}  // namespace mppi
