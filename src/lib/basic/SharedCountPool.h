#pragma once

namespace basic
{

// The reference counts of SharedPtr. A count is one long, and a heap block of
// its own would take four times that: a plug-in holds thousands of shared
// parameters. Counts are cut from blocks; those given back are taken again
// first, and the blocks go back once no count is held (the last instance
// closed, the shared object about to be unloaded). Any thread, one short lock
// a call, as the heap would take.
class SharedCountPool
{
public:
	// A count of 1; std::bad_alloc when no block can be had.
	static long* take();
	// What take() returned, read by no one any more.
	static void give_back(long* count_ptr);
};

}  // namespace basic
