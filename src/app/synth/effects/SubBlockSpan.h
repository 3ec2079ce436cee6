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
// Left alone (no DSP root driving it, as in a unit's own tests) every call
// renders a span of its own: the controls move by the call's length.
//
// Audio thread only.
class SubBlockSpan
{
public:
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
	// The next part of the same span.
	void go_on() { _fresh_flag = false; }
	// After a part of nbr_spl samples.
	void advance(long nbr_spl) { _rest -= nbr_spl; }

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
	bool _fresh_flag = true;
	bool _driven_flag = false;
};
