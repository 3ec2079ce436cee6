#pragma once

#include "basic/LockFreeRingFifo.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace mppi
{

// What the DSP part plays, for the editor's on-screen keyboard, kept on the
// DSP side: the audio thread posts here and the editor drains it on its own
// timer, so nothing the audio thread calls reaches into the editor.
//
// The posts change nothing while no editor reads (the editor opens the box
// and closes it again). They go into a lock-free ring and never wait or
// allocate; should the ring fill, the latest key states and wheel values,
// kept in atomics as they arrive, tell the reader the whole picture. One
// thread at a time posts, one thread at a time reads.
class MidiKbdOutbox
{
public:
	static constexpr int NBR_NOTES = 128;
	static constexpr long RING_SIZE = 1024;

	enum class Change : std::uint8_t
	{
		NOTE_ON,
		NOTE_OFF,
		ALL_NOTES_OFF,
		PITCH_BEND,
		MOD_WHEEL
	};
	struct Msg
	{
		Change _change = Change::NOTE_ON;
		int _note = 0;
		float _val = 0;
	};

	MidiKbdOutbox();
	MidiKbdOutbox(MidiKbdOutbox const&) = delete;
	MidiKbdOutbox& operator=(MidiKbdOutbox const&) = delete;

	// Reader's thread.
	void open(bool open_flag) { _open_flag.store(open_flag, std::memory_order_release); }
	bool is_open() const { return _open_flag.load(std::memory_order_acquire); }

	// Posting thread. Notes outside 0..127 change nothing.
	void note_on(int note);
	void note_off(int note);
	void all_notes_off();
	// bend in semitones.
	void set_pitch_bend(float bend);
	void set_mod_wheel(float pos);

	// Reader's thread.
	bool pop(Msg& msg) { return _ring.pop(msg); }
	// Whether a post found the ring full since the last call.
	bool take_overflow() { return _overflow_flag.exchange(false, std::memory_order_acq_rel); }
	bool get_latest_key(int note) const;
	// False while no value came.
	bool get_latest_bend(float& bend) const;
	bool get_latest_mod(float& pos) const;

private:
	typedef std::array<std::atomic<std::uint32_t>, NBR_NOTES / 32> AtomicNoteSet;

	static bool is_note(int note) { return note >= 0 && note < NBR_NOTES; }
	bool is_posting() const { return _open_flag.load(std::memory_order_relaxed); }
	void post(Msg const& msg);

	std::atomic<bool> _open_flag { false };
	basic::LockFreeRingFifo<Msg> _ring;
	AtomicNoteSet _latest_keys {};
	std::atomic<float> _latest_bend { 0 };
	std::atomic<float> _latest_mod { 0 };
	std::atomic<bool> _bend_seen_flag { false };
	std::atomic<bool> _mod_seen_flag { false };
	std::atomic<bool> _overflow_flag { false };
};

}  // namespace mppi
