#pragma once

#include "synth/varnix/VarnixWheelSel.h"

#include "mppi/varnix/VarnAlgoBase.h"

#include <array>
#include <vector>

// "Multi-parameter Ctrl": each key of the zone stands for a list of host
// parameters; while keys are held, the modulation wheel moves every parameter
// of their lists together, each from its own value by the wheel's movement
// (never to the wheel's absolute position). Audio thread only.
class VarnixMultiParamCtrl : public mppi::VarnAlgoBase
{
public:
	typedef std::vector<int> KeyList;

	static constexpr int NBR_KEYS = 12;

	VarnixMultiParamCtrl() : _sel(NBR_KEYS) {}
	~VarnixMultiParamCtrl() override = default;

	// Configuration, before audio runs (allocates). A key outside 0..11 is
	// ignored.
	void add_param_to_key(int key, int index);
	// An empty list for a key outside 0..11.
	KeyList const& use_key_list(int key) const;

	void select_group(int key) { _sel.select(key); }
	void deselect_group(int key) { _sel.deselect(key); }
	bool is_group_selected(int key) const { return _sel.is_selected(key); }
	bool is_group_selected() const { return _sel.is_selected(); }
	float get_last_modifier() const { return _sel.get_last(); }
	// New wheel value minus the last one; stores the new one.
	float compute_delta_from_modifier(float val) { return _sel.compute_delta(val); }
	void modulate_param(float delta);

	// VarnAlgoInterface
	void do_set_sample_freq(float fs) override;
	void do_tick(long nbr_spl) override;
	void do_send_key_down(int key, float velo) override;
	void do_send_key_up(int key, float velo) override;
	void do_send_modifier(float val) override;
	// Clears the selection, the wheel reference and the capture.
	void do_reset() override;
	bool do_is_capturing_modifier() const override { return _sel.is_capturing(); }
	int do_get_key_range() const override { return NBR_KEYS; }
	// Leaving the mode clears as do_reset.
	void do_activate(bool flag) override;

protected:
	void do_init() override;
	void do_restore() override;

private:
	std::array<KeyList, NBR_KEYS> _key_list_arr;
	VarnixWheelSel _sel;
};
