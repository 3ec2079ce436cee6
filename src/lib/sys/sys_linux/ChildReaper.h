#pragma once

#include <mutex>

namespace sys
{

// The children started without being waited for (the web page opener, which
// may take as long as a browser takes to start): reaped once they ended, by
// whoever calls reap, on any thread. No thread of its own: one could outlive
// the plug-in's code.
class ChildReaper
{
public:
	static constexpr int MAX_NBR = 32;

	static ChildReaper& use_instance();

	ChildReaper() = default;
	ChildReaper(ChildReaper const&) = delete;
	ChildReaper& operator=(ChildReaper const&) = delete;

	// Reaps what ended first; false when the table is still full, and the
	// caller waits for the child itself.
	bool add(int pid);
	// Never waits.
	void reap();
	// Waits until every child added so far has ended.
	void wait_all();
	int get_nbr() const;

private:
	void reap_locked();

	mutable std::mutex _mutex;
	int _pid_arr[MAX_NBR] = {};
	int _nbr = 0;
};

}  // namespace sys
