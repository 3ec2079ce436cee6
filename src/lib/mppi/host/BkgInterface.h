#pragma once

namespace mppi
{

class DspInterface;

// Work of a DSP part that runs on the host's main thread, called by the host
// adapter's background timer.
class BkgInterface
{
public:
	virtual ~BkgInterface() = default;

	void process() { do_process(); }
	// True when a process() now would find nothing to do, so the adapter may
	// call less often until the host or the part's owner wakes it. Parts that
	// cannot tell stay busy.
	bool is_idle() const { return do_is_idle(); }
	DspInterface* get_dsp() const { return do_get_dsp(); }
	void set_dsp(DspInterface& dsp) { do_set_dsp(dsp); }

protected:
	virtual void do_process() = 0;
	virtual bool do_is_idle() const { return false; }
	virtual DspInterface* do_get_dsp() const = 0;
	virtual void do_set_dsp(DspInterface& dsp) = 0;
};

}  // namespace mppi
