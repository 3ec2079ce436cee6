#pragma once

#include <cstdint>

namespace brn::zwin
{

// What paces the video thread: a source of refresh callbacks, one at a time
// on one thread of its own, each with the time at which its frame will be on
// screen. The platform's display link, a pacer thread, or a manual pacer in
// tests.
class DisplayLink
{
public:
	// now and output time in ticks of time_scale per second.
	class TimeStamp
	{
	public:
		int64_t _video_time = 0;
		int32_t _video_time_scale = 1;
	};

	// Answers 0, or a negative code the link ignores.
	typedef int32_t (*CallbackFnc)(DisplayLink& link, TimeStamp const& now, TimeStamp const& output_time, uint64_t flags_in, uint64_t& flags_out, void* context_ptr);

	DisplayLink() = default;
	virtual ~DisplayLink() = default;

	DisplayLink(DisplayLink const&) = delete;
	DisplayLink& operator=(DisplayLink const&) = delete;

	void set_output_callback(CallbackFnc fnc, void* context_ptr) { _fnc = fnc; _context_ptr = context_ptr; }
	// 0, or a negative code when no callback thread could be made.
	int start() { return do_start(); }
	// Returns after the last callback has returned; none follows.
	void stop() { do_stop(); }
	bool is_running() const { return do_is_running(); }
	// Someone blocks until the next callbacks have run. A real pacer calls
	// back anyway; a manual one runs a refresh at once, so waits never hang.
	void kick() { do_kick(); }

protected:
	int32_t call(TimeStamp const& now, TimeStamp const& output_time);

	virtual int do_start() = 0;
	virtual void do_stop() = 0;
	virtual bool do_is_running() const = 0;
	virtual void do_kick() = 0;

private:
	CallbackFnc _fnc = nullptr;
	void* _context_ptr = nullptr;
};

}  // namespace brn::zwin
