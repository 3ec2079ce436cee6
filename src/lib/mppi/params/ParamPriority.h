#pragma once

#include <atomic>

namespace mppi
{

// Who wrote one parameter last. A higher priority wins at once, an equal one
// may overwrite, a lower one waits until the hold time after the owner's last
// claim has passed. Times are seconds of the monotonic clock.
//
// Writers on several threads consult the same entry without a lock; a lost
// race only lets two writers believe they own it until the next claim. The
// fields are relaxed atomics so that those plain reads and writes are defined.
class ParamPriority
{
public:
	static constexpr double DEFAULT_TTL = 0.5;

	ParamPriority() = default;
	ParamPriority(ParamPriority const& other);
	ParamPriority& operator=(ParamPriority const& other);
	virtual ~ParamPriority() = default;

	bool is_free(double now, int prio) const;
	// Claims the parameter when free; false and nothing changed otherwise.
	bool get(double now, int prio);
	// Frees the parameter when prio is the owner's; the time stays.
	void release(int prio);
	void release();
	void set_ttl(double ttl);

private:
	std::atomic<double> _time { 0.0 };
	std::atomic<double> _ttl { DEFAULT_TTL };
	// 0: free.
	std::atomic<int> _priority { 0 };
};

}  // namespace mppi
