#pragma once

#include "pengui/MiscMgrInterface.h"

class FilterTypeListener;

// Mirrors a band's filter type onto the other bands of a run of NBR_BLOCKS
// blocks, BLOCK_LEN host indexes each from FIRST, while a gesture on one of
// the filter-type control's switches that began with the right button (or
// the control key) lasts: each switch listener of the control has one. The
// type is copied as it is; shift and the control key, which step the other
// mirrors, have no sense for a type. The band's filter-type listener, which
// knows the parameter and the editor's meta-control list, is borrowed and
// null until set; without it nothing is mirrored.
template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS = 4>
class FilterRcMgr : public pengui::MiscMgrInterface
{
public:
	static constexpr int NBR_MIRRORS = NBR_BLOCKS - 1;
	// Offset of the filter type in a band's block.
	static constexpr int TYPE_OFFSET = 14;

	FilterRcMgr() = default;
	~FilterRcMgr() override = default;

	void set_filter_type_listener(FilterTypeListener* listener_ptr) { _listener_ptr = listener_ptr; }
	FilterTypeListener* use_filter_type_listener() const { return _listener_ptr; }

	// The filter-type indexes of the other blocks, in block order; out holds
	// NBR_MIRRORS. 0 when the listener is missing or outside the blocks.
	int find_ind_mirror_arr(int* out_ptr) const;

	void misc_change_num_val(double val, int priority) override;
	void misc_spy_message_pre(pengui::MessageInterface const& msg) override;
	void misc_spy_message_post(pengui::MessageInterface const& /*msg*/) override {}

	bool is_armed() const { return _armed_flag; }

private:
	void mirror(int priority);

	FilterTypeListener* _listener_ptr = nullptr;
	// Set while the mirrors move: an armed manager of another band may move
	// this band back, and that echo stops here.
	bool _busy_flag = false;
	bool _armed_flag = false;
};

// The four effect bands, made once in FilterRcMgr.cpp.
extern template class FilterRcMgr<652, 141, 4>;
