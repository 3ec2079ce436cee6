#pragma once

#include "synth/engine/SplStatus.h"

#include "pengui/Coord2D.h"
#include "pengui/Picture.h"
#include "pengui/Rect.h"

#include <string>

class BrowserPresetMgr;
class JxvGuiHostInterface;

namespace pengui
{
class CtrlGroupItem;
class PicLayer;
class PushButton;
class TreeView;
}

// What the editions' preset browser panes do alike; each pane gives its own
// layout values.

// How a pane's bank tree and its scroll bar look and where they sit.
struct BrowserTreeLook
{
	pengui::Picture _dec_down;
	pengui::Picture _dec_up;
	pengui::Picture _inc_down;
	pengui::Picture _inc_up;
	pengui::Picture _slider;
	int _sb_pix_len;
	pengui::Rect _sb_box;
	pengui::Picture _fold;
	pengui::Picture _expand;
	int _indent;
	int _font_id;
	int _line_h;
	long _sel_color;
	pengui::Coord2D _size;
	// Of the scroll bar, from the tree.
	pengui::Coord2D _sb_pos;
	pengui::Coord2D _pos;
};

// Skins the tree and its scroll bar, places them, and moves the tree's line
// list and scroll bar into group.
void browser_build_tree_view(JxvGuiHostInterface const& gui, pengui::TreeView& tree, pengui::CtrlGroupItem& group,
                             BrowserTreeLook const& look);

// The picture named, with the hot point given in place of its own.
pengui::Picture browser_pic_at(JxvGuiHostInterface const& gui, char const* name_0, int x, int y);

// Layer n of the picture is opaque for status n, the others transparent: a
// status outside the layers shows none.
void browser_show_spl_status(pengui::PicLayer& pl, SplStatus status);

// The load button is in group in the expert level only.
void browser_refresh_expert(pengui::CtrlGroupItem& group, pengui::PushButton& load_pb, bool expert_flag);

// Without a root folder of its own, the browser starts in the plug-in's
// folder; then the file selector and the tree follow the root.
void browser_start_at_root(JxvGuiHostInterface& gui, BrowserPresetMgr& mgr);

// A sample in one of the lookup folders is named by the folder's tag
// rather than its path. Throws std::bad_cast when the DSP or background part
// is not the synthesizer's.
void browser_tweak_spl_path(JxvGuiHostInterface const& gui, std::string& path);
