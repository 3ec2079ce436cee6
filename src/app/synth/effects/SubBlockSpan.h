#pragma once

#include <cstdint>

// The stretch of time the engine's moving controls were last taken for: a
// cell of the 64-sample grid of the instance's own time, cut short at a MIDI
// event. The controls move once, at the span's start, by the span's length.
// A host block that ends inside a span leaves the rest of it to the next
// block, which renders it without taking the controls again: with no event
// in between, the output is the same wherever the host's blocks end. A ramp
// over a span is drawn in parts, each going the share of the way that its
// length is of what is left of the span.
//
// The tiny offsets against denormals sit at fixed places of a stretch that
// starts at the span's start or at an event within it (a zone key cuts no
// span) and ends at the grid or at the next event the block holds: a part
// knows where it lies in that stretch, so a host block that ends inside it
// moves no offset, and silence holds one pattern per cell of the grid.
//
// Left alone (no DSP root driving it, as in a unit's own tests) every call
// renders a span and a stretch of its own: the controls move by the call's
// length.
//
// Audio thread only.
class SubBlockSpan
{
public:
	// The grid's cell.
	static constexpr long CELL_LEN = 64;

	// A new span of rest samples; the controls move by tick_len samples
	// (less than rest, or 0, when they were already taken past its start).
	void start(long tick_len, long rest)
	{
		++_id;
		_tick_len = tick_len;
		_rest = rest;
		_fresh_flag = true;
		_driven_flag = true;
	}
	// A new stretch of len samples from this part on.
	void start_stretch(long len)
	{
		_stretch_len = len;
		_stretch_pos = 0;
		_place = make_place(0, len);
	}
	// The next part of the same span.
	void go_on() { _fresh_flag = false; }
	// After a part of nbr_spl samples.
	void advance(long nbr_spl)
	{
		_rest -= nbr_spl;
		_stretch_pos += nbr_spl;
		_place = make_place(_stretch_pos, _stretch_len);
	}

	// Whether the controls are taken before this part.
	bool is_fresh() const { return _fresh_flag || ! _driven_flag; }
	// How far they move, for a part of nbr_spl samples.
	long get_tick_len(long nbr_spl) const { return _driven_flag ? _tick_len : nbr_spl; }
	// Samples from this part's start to the span's end, for a part of
	// nbr_spl samples.
	long get_rest(long nbr_spl) const { return _driven_flag ? _rest : nbr_spl; }
	// Counts the spans; a render that is not driven is a span of its own.
	uint32_t get_id() const { return _id; }
	bool is_driven() const { return _driven_flag; }
	// The stretch's length and where this part starts in it, for a part of
	// nbr_spl samples.
	long get_stretch_len(long nbr_spl) const { return _driven_flag ? _stretch_len : nbr_spl; }
	long get_stretch_pos() const { return _driven_flag ? _stretch_pos : 0; }
	// The part (of nbr_spl samples) lies in a stretch that is a whole cell
	// of the grid, with no event: silence repeats there cell after cell.
	bool is_in_whole_cell(long nbr_spl) const { return get_stretch_len(nbr_spl) == CELL_LEN; }
	// The part's place in its stretch (position and length) in one number:
	// parts of one length at one place hold their offsets alike.
	long get_place(long nbr_spl) const { return _driven_flag ? _place : make_place(0, nbr_spl); }
	static long make_place(long pos, long stretch_len) { return (pos << 16) | stretch_len; }
	static long get_place_pos(long place) { return place >> 16; }
	static long get_place_stretch_len(long place) { return place & 0xFFFF; }

	// Where a ramp from a to b over rest samples stands after nbr_spl of
	// them; b itself at the span's end.
	static float ramp_to(float a, float b, long nbr_spl, long rest)
	{
		return (nbr_spl >= rest) ? b : a + (b - a) * (float(nbr_spl) / float(rest));
	}

private:
	uint32_t _id = 0;
	long _tick_len = 0;
	long _rest = 0;
	long _stretch_len = 0;
	long _stretch_pos = 0;
	long _place = 0;
	bool _fresh_flag = true;
	bool _driven_flag = false;
};
