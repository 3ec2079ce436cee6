#pragma once

namespace mppi
{

class MidiDevSelDispatcher;
class MidiInInterface;
class MidiOutInterface;

// One back end's share of the device lists: it owns the input ids from its
// first input id to first id + count - 1, and likewise for outputs.
class MidiDevSelCompInterface
{
public:
	MidiDevSelCompInterface() = default;
	virtual ~MidiDevSelCompInterface() = default;
	MidiDevSelCompInterface(MidiDevSelCompInterface const&) = delete;
	MidiDevSelCompInterface& operator=(MidiDevSelCompInterface const&) = delete;

	virtual int init() = 0;

	void restore();
	void register_ack(MidiDevSelDispatcher& dispatcher) { _dispatcher_ptr = &dispatcher; }
	MidiDevSelDispatcher* use_dispatcher() const { return _dispatcher_ptr; }
	int get_start_id_in() const { return _start_id_in; }
	int get_nbr_dev_in() const { return _nbr_dev_in; }
	int get_start_id_out() const { return _start_id_out; }
	int get_nbr_dev_out() const { return _nbr_dev_out; }

	// Appends this back end's devices, numbered from start_id.
	int scan_dev_in(int start_id);
	int scan_dev_out(int start_id);
	int configure_dev_in(int id);
	int configure_dev_out(int id);
	// Opens the device of id when the id is this back end's, else lets go of
	// whatever device it had opened.
	int select_dev_in(int id, MidiInInterface*& dev);
	int select_dev_out(int id, MidiOutInterface*& dev);

protected:
	virtual void do_restore() = 0;
	virtual int do_configure_dev_in(int id) = 0;
	virtual int do_configure_dev_out(int id) = 0;
	virtual int do_scan_dev_in(int start_id) = 0;
	virtual int do_scan_dev_out(int start_id) = 0;
	virtual int do_select_dev_in(int id, MidiInInterface*& dev) = 0;
	virtual int do_select_dev_out(int id, MidiOutInterface*& dev) = 0;
	virtual int do_remove_dev_in() = 0;
	virtual int do_remove_dev_out() = 0;

private:
	static bool is_in_range(int id, int start, int nbr) { return start >= 0 && id >= start && id < start + nbr; }

	MidiDevSelDispatcher* _dispatcher_ptr = nullptr;
	int _start_id_in = -1;
	int _nbr_dev_in = 0;
	int _start_id_out = -1;
	int _nbr_dev_out = 0;
};

}  // namespace mppi
