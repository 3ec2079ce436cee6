#pragma once

#include "pengui/Coord2D.h"

#include <vector>

class GuiPaneLayout;
class JxvGuiHostInterface;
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
void pane_bind_mod(JxvGuiHostInterface& gui, pengui::ControlInterface& ctrl, mppi::MainParamCtrlListener& listener,
                   JxvMainParamMgr& mgr, int index);
void pane_bind_plain(JxvGuiHostInterface& gui, pengui::ControlInterface& ctrl, mppi::MainParamCtrlListener& listener,
                     JxvMainParamMgr& mgr, int index);

// What their build does after the skin: the place in the pane and the
// meta control of the index, so host changes reach the control. An index
// outside the editor's list places without connecting.
void pane_place(JxvGuiHostInterface& gui, pengui::ControlInterface& ctrl, mppi::ListenerBase& listener, int index,
                pengui::Coord2D const& pos);

// Connects the control and its listener to the meta control of index, so
// host changes reach it; an index outside the editor's list connects nothing.
void pane_connect(JxvGuiHostInterface& gui, pengui::ControlInterface& ctrl, mppi::ListenerBase& listener, int index);

// The positions of the whole semitones lo to hi of the parameter bound to
// index, rising, for a coarse-tune knob to snap to; the list is emptied
// first and stays empty while nothing is bound to index.
void pane_build_semitone_notch_list(JxvGuiHostInterface& gui, int index, int lo, int hi, std::vector<double>& list);

// The same for a control bundle, which keeps the index.
template <class B>
void pane_bind_mod(JxvGuiHostInterface& gui, B& bundle, int index)
{
	bundle._index = index;
	pane_bind_mod(gui, bundle._ctrl, bundle._listener, bundle._mgr, index);
}

template <class B>
void pane_bind_plain(JxvGuiHostInterface& gui, B& bundle, int index)
{
	bundle._index = index;
	pane_bind_plain(gui, bundle._ctrl, bundle._listener, bundle._mgr, index);
}

template <class B>
void pane_place(JxvGuiHostInterface& gui, B& bundle, pengui::Coord2D const& pos)
{
	pane_place(gui, bundle._ctrl, bundle._listener, bundle._index, pos);
}

// Placed as above, then added on top of group.
void pane_add(JxvGuiHostInterface& gui, pengui::ControlInterface& ctrl, mppi::ListenerBase& listener, int index,
              pengui::Coord2D const& pos, pengui::CtrlGroupItem& group);

template <class B>
void pane_add(JxvGuiHostInterface& gui, B& bundle, pengui::Coord2D const& pos, pengui::CtrlGroupItem& group)
{
	pane_add(gui, bundle._ctrl, bundle._listener, bundle._index, pos, group);
}
