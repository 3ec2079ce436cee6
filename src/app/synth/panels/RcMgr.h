#pragma once

#include "pengui/MiscMgrInterface.h"

#include <array>

namespace pengui
{
class ControlInterface;
}

// Mirrors one parameter of a block onto the same parameter of the other
// blocks of a run of NBR_BLOCKS equal blocks, BLOCK_LEN host indexes each,
// the first starting at FIRST (the two oscillators, the four bands). Hung on
// the listener of the block's control as its misc manager. A click with the
// right button (or the control key) arms it until the next click; shift
// makes it move the mirrors by the control's steps from where they were at
// the click, the control key makes them move the other way. The control
// and the mirrors are found through the listener's meta-control list; a
// listener that is none, or an index outside the blocks, mirrors nothing.
template <int FIRST, int BLOCK_LEN, int NBR_BLOCKS>
class RcMgr : public pengui::MiscMgrInterface
{
public:
	static constexpr int NBR_MIRRORS = NBR_BLOCKS - 1;

	RcMgr() = default;
	~RcMgr() override = default;

	// Host indexes of the same offset in every other block, in block order;
	// out holds NBR_MIRRORS. Returns their count, 0 when there is none.
	int find_ind_mirror_arr(int* out_ptr) const;

	void misc_change_num_val(double val, int priority) override;
	void misc_spy_message_pre(pengui::MessageInterface const& msg) override;
	void misc_spy_message_post(pengui::MessageInterface const& /*msg*/) override {}

	bool is_armed() const { return _armed_flag; }
	bool is_relative() const { return _relative_flag; }
	bool is_inverted() const { return _inverted_flag; }

private:
	pengui::ControlInterface* use_ctrl() const;
	pengui::ControlInterface* use_ctrl(int index) const;
	void record_ref_values();

	// The values at the click: the control's first, then the mirrors'.
	std::array<double, NBR_BLOCKS> _ref_val_arr = make_ref_arr();
	// Set while this manager moves the mirrors: their own managers may
	// move this control back, and that echo is not passed on again.
	bool _busy_flag = false;
	bool _armed_flag = false;
	bool _relative_flag = false;
	bool _inverted_flag = false;

	static constexpr std::array<double, NBR_BLOCKS> make_ref_arr()
	{
		std::array<double, NBR_BLOCKS> a {};
		a.fill(-1.0);
		return a;
	}
};

// The oscillators' blocks and the effect bands' blocks, made once in RcMgr.cpp.
extern template class RcMgr<1, 116, 2>;
extern template class RcMgr<652, 141, 4>;
