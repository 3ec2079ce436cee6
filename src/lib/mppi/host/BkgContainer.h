#pragma once

#include "mppi/host/BkgInterface.h"

#include <vector>

namespace mppi
{

// A background part that runs other background parts (not owned) in the
// order they were pushed. Its DSP object is its own: it is not passed on.
class BkgContainer : public BkgInterface
{
public:
	BkgContainer() = default;
	BkgContainer(BkgContainer const&) = delete;
	BkgContainer& operator=(BkgContainer const&) = delete;
	~BkgContainer() override = default;

	void push(BkgInterface& bkg) { _bkg_list.push_back(&bkg); }
	// Removes the part pushed last; nothing when the list is empty.
	void pop();
	// Empties the list; the DSP object stays.
	void restore() { _bkg_list.clear(); }

protected:
	void do_process() override;
	// Idle when every part is.
	bool do_is_idle() const override;
	DspInterface* do_get_dsp() const override { return _dsp_ptr; }
	void do_set_dsp(DspInterface& dsp) override { _dsp_ptr = &dsp; }

private:
	DspInterface* _dsp_ptr = nullptr;
	std::vector<BkgInterface*> _bkg_list;
};

}  // namespace mppi
