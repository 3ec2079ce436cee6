#pragma once

// What the editor asks of the audio-side sample store. Called from the
// editor's thread: the requests only go into the store's lock-free rings.
class SplGuiProcInterface
{
public:
	virtual ~SplGuiProcInterface() = default;

	void rescan_sample(long key) { do_rescan_sample(key); }
	void rescan_all_bad_samples() { do_rescan_all_bad_samples(); }
	// A null or empty path releases the oscillator's sample.
	void set_sample(int osc, long key, char const* path) { do_set_sample(osc, key, path); }

private:
	virtual void do_rescan_sample(long key) = 0;
	virtual void do_rescan_all_bad_samples() = 0;
	virtual void do_set_sample(int osc, long key, char const* path) = 0;
};
