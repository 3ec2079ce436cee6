#include "synth/editor/GuiOscilloMgr.h"

#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiLayout.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/ShowObject.h"

GuiOscilloMgr::GuiOscilloMgr()
:	GuiOscilloMgrBase(pengui::Coord2D(PARAM_OSCILLO_W, PARAM_OSCILLO_H),
	                  pengui::Coord2D(LFO_OSCILLO_W, LFO_OSCILLO_H),
	                  pengui::Coord2D(ADSR_OSCILLO_W, ADSR_OSCILLO_H))
{
}

int GuiOscilloMgr::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	init_scopes(gui, look_of<GuiOscilloMgr>());
	return 0;
}

int GuiOscilloMgr::build()
{
	place_scopes_of<GuiOscilloMgr>();
	use_scope(ScopeIndex_PARAM).set_screen_pic(_gui_ptr->get_pic("os_09"));
	// Only the parameter scope has a group, and that group is not in the
	// window's tree.
	_gui_ptr->use_gui_layout().use_cgi(SCOPE_CGI).push_back(use_scope(ScopeIndex_PARAM));
	// The other two have none: they are told they are out of sight.
	for (int index : { int(ScopeIndex_LFO), int(ScopeIndex_ADSR) })
	{
		pengui::ShowObject hide(pengui::MessageDown::BROADCAST, false);
		use_scope(index).send_message(hide);
	}
	return 0;
}

pengui::MessageHandlerInterface* GuiOscilloMgr::do_use_timer_handler()
{
	return (_gui_ptr != nullptr) ? &_gui_ptr->use_gui_layout().use_cgi(TIMER_CGI) : nullptr;
}
