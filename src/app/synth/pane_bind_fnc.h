#pragma once

#include "pengui/Coord2D.h"

class GuiPaneLayout;
class JXVarnixGui;
class JxvMainParamMgr;

namespace mppi
{
class ListenerBase;
class MainParamCtrlListener;
}

namespace pengui
{
class ControlInterface;
class CtrlGroupItem;
}

// The centre layout's control group, which the pane shown fills (the
// browser's item: one pane at a time).
pengui::CtrlGroupItem& use_pane_group(GuiPaneLayout& layout);

// How the sound-parameter panes bind a control triple in their init: the
// listener becomes the control's, then the editor binds manager and
// listener to host parameter index, with the LFO and envelope of a
// modulated one.
void pane_bind_mod(JXVarnixGui& gui, pengui::ControlInterface& ctrl, mppi::MainParamCtrlListener& listener,
                   JxvMainParamMgr& mgr, int index);
void pane_bind_plain(JXVarnixGui& gui, pengui::ControlInterface& ctrl, mppi::MainParamCtrlListener& listener,
                     JxvMainParamMgr& mgr, int index);

// What their build does after the skin: the place in the pane and the
// meta control of the index, so host changes reach the control. An index
// outside the editor's list places without connecting.
void pane_place(JXVarnixGui& gui, pengui::ControlInterface& ctrl, mppi::ListenerBase& listener, int index,
                pengui::Coord2D const& pos);

// The same for a control bundle, which keeps the index.
template <class B>
void pane_bind_mod(JXVarnixGui& gui, B& bundle, int index)
{
	bundle._index = index;
	pane_bind_mod(gui, bundle._ctrl, bundle._listener, bundle._mgr, index);
}

template <class B>
void pane_bind_plain(JXVarnixGui& gui, B& bundle, int index)
{
	bundle._index = index;
	pane_bind_plain(gui, bundle._ctrl, bundle._listener, bundle._mgr, index);
}

template <class B>
void pane_place(JXVarnixGui& gui, B& bundle, pengui::Coord2D const& pos)
{
	pane_place(gui, bundle._ctrl, bundle._listener, bundle._index, pos);
}
