/*
 * Prepares the three scopes in stages: the constructor fixes their sizes, init() stores the host
 * and sets their look, and build() places them, gives them one common screen picture and adds them
 * to the layout's group. build() needs the host from init().
 */
#include "synth/edition2/GuiOscilloMgr.h"

#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiLayout.h"

#include "pengui/CtrlGroupItem.h"

namespace edition2
{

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
	pengui::Picture const& screen = _gui_ptr->get_pic("os_03");
	for (int i = 0; i < ScopeIndex_NBR_ELT; ++i)
	{
		use_scope(i).set_screen_pic(screen);
	}
	pengui::CtrlGroupItem& group = _gui_ptr->use_gui_layout().use_cgi(SCOPE_CGI);
	group.push_back(use_scope(ScopeIndex_LFO));
	group.push_back(use_scope(ScopeIndex_ADSR));
	group.push_back(use_scope(ScopeIndex_PARAM));
	return 0;
}

pengui::MessageHandlerInterface* GuiOscilloMgr::do_use_timer_handler()
{
	// Null until init() has stored the host, so a request for the handler before then gets no
	// handler instead of a crash.
	return (_gui_ptr != nullptr) ? &_gui_ptr->use_gui_layout().use_cgi(TIMER_CGI) : nullptr;
}

} // namespace edition2
