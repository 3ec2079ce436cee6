/*
 * Records keyboard changes twice: as the latest state in atomics and as a message in the ring. The
 * reader normally follows the messages and falls back on the latest state after an overflow.
 */
#include "mppi/midi/MidiKbdOutbox.h"

#include <cstddef>

namespace mppi
{

MidiKbdOutbox::MidiKbdOutbox()
:	_ring(RING_SIZE)
{
}

// The latest states first, then the ring.

void MidiKbdOutbox::note_on(int note)
{
	if (!is_posting() || !is_note(note))
	{
		return;
	}
	// Thirty-two notes share a word: note 60 is bit 28 of word 1. The atomic update leaves the
	// other notes' bits intact.
	_latest_keys [std::size_t(note >> 5)].fetch_or(1u << (note & 31), std::memory_order_relaxed);
	post(Msg { Change::NOTE_ON, note, 0 });
}

void MidiKbdOutbox::note_off(int note)
{
	if (!is_posting() || !is_note(note))
	{
		return;
	}
	_latest_keys [std::size_t(note >> 5)].fetch_and(~(1u << (note & 31)), std::memory_order_relaxed);
	post(Msg { Change::NOTE_OFF, note, 0 });
}

void MidiKbdOutbox::all_notes_off()
{
	if (!is_posting())
	{
		return;
	}
	// The words are cleared one by one, so a reader may see some notes still on; the message or
	// the overflow flag that follows settles it.
	for (auto& word : _latest_keys)
	{
		word.store(0, std::memory_order_relaxed);
	}
	post(Msg { Change::ALL_NOTES_OFF, 0, 0 });
}

void MidiKbdOutbox::set_pitch_bend(float bend)
{
	if (!is_posting())
	{
		return;
	}
	_latest_bend.store(bend, std::memory_order_relaxed);
	// Lets the reader tell a reported bend of 0 from no bend at all.
	_bend_seen_flag.store(true, std::memory_order_relaxed);
	post(Msg { Change::PITCH_BEND, 0, bend });
}

void MidiKbdOutbox::set_mod_wheel(float pos)
{
	if (!is_posting())
	{
		return;
	}
	_latest_mod.store(pos, std::memory_order_relaxed);
	_mod_seen_flag.store(true, std::memory_order_relaxed);
	post(Msg { Change::MOD_WHEEL, 0, pos });
}

// The flag is raised after the latest values are stored: whoever sees it
// sees them.
void MidiKbdOutbox::post(Msg const& msg)
{
	// A message that does not fit is dropped, and its effect survives only in the latest values.
	if (!_ring.push(msg))
	{
		_overflow_flag.store(true, std::memory_order_release);
	}
}

bool MidiKbdOutbox::get_latest_key(int note) const
{
	if (!is_note(note))
	{
		return false;
	}
	std::uint32_t const word = _latest_keys [std::size_t(note >> 5)].load(std::memory_order_relaxed);
	return (word & (1u << (note & 31))) != 0;
}

bool MidiKbdOutbox::get_latest_bend(float& bend) const
{
	if (!_bend_seen_flag.load(std::memory_order_relaxed))
	{
		return false;
	}
	// When nothing came, the caller's variable is left untouched.
	bend = _latest_bend.load(std::memory_order_relaxed);
	return true;
}

bool MidiKbdOutbox::get_latest_mod(float& pos) const
{
	if (!_mod_seen_flag.load(std::memory_order_relaxed))
	{
		return false;
	}
	pos = _latest_mod.load(std::memory_order_relaxed);
	return true;
}

}  // namespace mppi
