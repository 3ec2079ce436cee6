#pragma once

#include "brn/util/SingletonBase.h"

#include <cstddef>
#include <set>
#include <vector>

namespace brn::zwin
{

class Frame;

// Deletes frames handed over to it, and compacts the child lists of frames
// whose children were removed, once the current GUI action has ended. GUI
// thread only.
class FrameBin : public util::SingletonBase<FrameBin>
{
public:
	FrameBin() = default;
	~FrameBin() override;

	// The bin owns the frame from now on.
	void set_destroyable(Frame& frame);
	void require_post_synchronize(Frame& frame);
	// A frame being deleted is dropped from the compaction set.
	void forget(Frame& frame);
	// Compacts, then deletes; repeats while frames deleted in a round hand
	// over more work.
	void recycle();

	size_t get_nbr_destroyable() const { return _frame_arr.size(); }
	size_t get_nbr_post_synchronize() const { return _sync_set.size(); }

private:
	std::vector<Frame*> _frame_arr;
	std::set<Frame*> _sync_set;
};

}  // namespace brn::zwin
