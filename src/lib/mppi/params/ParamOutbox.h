#pragma once

#include "mppi/params/ParamPostBox.h"

#include <atomic>
#include <memory>
#include <thread>

namespace mppi
{

// Parameter values for the editor, kept by the side that changes them: any
// thread posts here and the editor shows them from its own timer, so nothing
// a posting thread calls reaches into the editor. The box takes posts while
// an editor keeps it open; each parameter keeps its newest value. A change
// made on the editor's own thread is shown by the editor at once:
// is_editor_thread tells the changing side so.
//
// Threads: open, close, overwrite and collect on the editor's thread; post
// and is_editor_thread on any thread, never waiting or allocating. The slots
// are made by the first open and stay until the box goes, so a post under
// way when the editor closes lands in the box, never in the editor.
class ParamOutbox
{
public:
	ParamOutbox() = default;
	ParamOutbox(ParamOutbox const&) = delete;
	ParamOutbox& operator=(ParamOutbox const&) = delete;

	// The calling thread becomes the editor's. nbr_param: the slots the first
	// open makes; later opens keep them. What waited while the box was shut
	// is dropped: the editor reads the values themselves when it links.
	void open(int nbr_param);
	void close();
	bool is_open() const { return _open_flag.load(std::memory_order_acquire); }
	bool is_editor_thread() const;
	// 0 before the first open.
	int get_nbr_param() const;

	// Indices outside the slots and posts while shut change nothing.
	void post(int index, float norm_val, int priority);
	// A value the editor shows at once: one posted before and not yet
	// collected must not come back over it.
	void overwrite(int index, float norm_val, int priority);
	// Calls fnc(index, norm_val, priority) once for every parameter posted
	// since the last call, with its newest value.
	template <typename F>
	void collect(F&& fnc);

private:
	std::atomic<bool> _open_flag { false };
	std::atomic<std::thread::id> _editor_thread { std::thread::id() };
	std::unique_ptr<ParamPostBox> _box_uptr;
	std::atomic<ParamPostBox*> _box_ptr { nullptr };
};

template <typename F>
void ParamOutbox::collect(F&& fnc)
{
	if (_box_uptr != nullptr)
	{
		_box_uptr->collect(std::forward<F>(fnc));
	}
}

}  // namespace mppi
