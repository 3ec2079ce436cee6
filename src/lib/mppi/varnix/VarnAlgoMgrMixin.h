#pragma once

#include "mppi/varnix/VarnAlgoMgrInterface.h"

namespace mppi
{

class VarnAlgoInterface;

// The manager's MIDI side: picks the notes of the zone, numbers them from the
// base key and routes keys, the wheel, resets and ticks to the current
// algorithm. The concrete manager sets the current algorithm (before any event
// or tick arrives) and the loop length.
class VarnAlgoMgrMixin : public virtual VarnAlgoMgrInterface
{
public:
	~VarnAlgoMgrMixin() override = default;

	void do_tick(long nbr_spl) override;
	void do_set_activity(bool flag) override;
	bool do_get_activity() const override { return _activity; }
	void do_set_base_key(int note) override { _base_key = note; }
	int do_get_base_key() const override { return _base_key; }
	void do_set_channel(int chn) override { _chn = chn; }
	int do_get_channel() const override { return _chn; }
	void do_set_sensitivity(float s) override { _sensitivity = s; }
	float do_get_sensitivity() const override { return _sensitivity; }
	void do_set_max_morph_time(float t) override { _max_morph_time = t; }
	float do_get_max_morph_time() const override { return _max_morph_time; }
	void do_set_kbd_loop(bool flag) override { _kbd_loop = flag; }
	bool do_get_kbd_loop() const override { return _kbd_loop; }
	// Whether a zone key went down or up since the last call.
	bool take_key_flag() { const bool flag = _key_flag; _key_flag = false; return flag; }
	// Zone keys taken so far, down and up, each counted again at the
	// channel command that comes with it: an event that moves the count was
	// a zone key or belongs to one.
	unsigned int get_key_cnt() const { return _key_cnt; }

protected:
	void set_cur_algo(VarnAlgoInterface* algo_ptr) { _cur_algo_ptr = algo_ptr; }
	VarnAlgoInterface* use_cur_algo() const { return _cur_algo_ptr; }
	void set_loop_len(int len) { _loop_len = len; }
	int get_loop_len() const { return _loop_len; }

	bool filter_note(int chn, int note) const;
	void take_key(int chn, int note);
	int get_note_offset(int note) const;

private:
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_cc(int chn, int cc, int value) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;
	int do_send_midi_reset() override;

	bool _activity = false;
	int _base_key = 0;
	int _chn = -1;
	float _sensitivity = 0.0f;
	float _max_morph_time = 0.0f;
	bool _kbd_loop = false;
	int _loop_len = -1;
	bool _key_flag = false;
	unsigned int _key_cnt = 0;
	// The zone key just taken, whose channel command is still to come; -1
	// after any other note.
	int _key_note = -1;
	int _key_chn = -1;
	VarnAlgoInterface* _cur_algo_ptr = nullptr;
};

}  // namespace mppi
