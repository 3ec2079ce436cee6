#pragma once

#include "synth/panels/MPCSrcMenuListener.h"

#include "mppi/editor/MCListenerBase.h"
#include "pengui/MenuDelimiter.h"
#include "pengui/MenuItem.h"
#include "pengui/MenuList.h"

#include <array>

// The source button of a MIDI-control group: a click pops up the "MIDI
// Source" menu; the source chosen, or changed from anywhere, is checked in
// the menu and named in the group's source box.
class MPCSrcCtrlListener : public mppi::MCListenerBase
{
public:
	static constexpr int _order_list_size = 22;
	// Source type per menu position; -1 is "< None >".
	static int const _order_list [_order_list_size];
	// The unlabelled delimiter comes before this menu position.
	static constexpr int SEP_POS = 6;

	MPCSrcCtrlListener();
	~MPCSrcCtrlListener() override = default;
	MPCSrcCtrlListener(MPCSrcCtrlListener const&) = delete;
	MPCSrcCtrlListener& operator=(MPCSrcCtrlListener const&) = delete;

	double change_num_val(double val, int priority) override;
	void send_custom_event(long code, void* data_ptr) override;

	void build_menu();
	// Sends the source (-1 for none) through the command object and shows it.
	void select_src(int src);
	// The long name of src, or "Not connected".
	static char const* get_src_name(int src);

	pengui::MenuList& use_menu() { return _menu; }

private:
	struct Item
	{
		pengui::MenuItem _item;
		MPCSrcMenuListener _listener;
	};

	void show_src(int src);

	pengui::MenuList _menu;
	pengui::MenuDelimiter _title;
	std::array<Item, _order_list_size> _item_arr;
	pengui::MenuDelimiter _sep;
};
