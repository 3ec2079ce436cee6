#include "synth/editor/GuiOscilloMgr.h"

#include "synth/editor/JXVarnixGui.h"
#include "synth/editor/JxvGuiLayout.h"

#include "pengui/CtrlGroupItem.h"

GuiOscilloMgr::GuiOscilloMgr()
:	GuiOscilloMgrBase(pengui::Coord2D(PARAM_OSCILLO_W, PARAM_OSCILLO_H),
	                  pengui::Coord2D(LFO_OSCILLO_W, LFO_OSCILLO_H),
	                  pengui::Coord2D(ADSR_OSCILLO_W, ADSR_OSCILLO_H))
{
}

int GuiOscilloMgr::init(JXVarnixGui& gui)
{
	set_gui(gui);
	Look look;
	look.draw_color = Look::color(OSCILLO_DRAW_COLOR_R, OSCILLO_DRAW_COLOR_G, OSCILLO_DRAW_COLOR_B, 255);
	look.fill_color = Look::color(OSCILLO_FILL_COLOR_R, OSCILLO_FILL_COLOR_G, OSCILLO_FILL_COLOR_B, 0);
	look.thickness = _oscillo_thickness;
	look.param_amp_factor = _oscillo_amp_factor;
	init_scopes(gui, look);
	return 0;
}

int GuiOscilloMgr::build()
{
	place_scope(ScopeIndex_PARAM, pengui::Coord2D(PARAM_OSCILLO_X, PARAM_OSCILLO_Y),
	            pengui::Coord2D(PARAM_OSCILLO_W, PARAM_OSCILLO_H));
	use_scope(ScopeIndex_PARAM).set_screen_pic(_gui_ptr->get_pic("os_09"));
	place_scope(ScopeIndex_LFO, pengui::Coord2D(LFO_OSCILLO_X, LFO_OSCILLO_Y),
	            pengui::Coord2D(LFO_OSCILLO_W, LFO_OSCILLO_H));
	place_scope(ScopeIndex_ADSR, pengui::Coord2D(ADSR_OSCILLO_X, ADSR_OSCILLO_Y),
	            pengui::Coord2D(ADSR_OSCILLO_W, ADSR_OSCILLO_H));
	// Only the parameter scope has a group, and that group is not in the
	// window's tree.
	_gui_ptr->use_gui_layout().use_cgi(SCOPE_CGI).push_back(use_scope(ScopeIndex_PARAM));
	return 0;
}

pengui::MessageHandlerInterface* GuiOscilloMgr::do_use_timer_handler()
{
	return (_gui_ptr != nullptr) ? &_gui_ptr->use_gui_layout().use_cgi(TIMER_CGI) : nullptr;
}
