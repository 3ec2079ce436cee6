#pragma once

class SynthCore;

// The voices' view of one MIDI channel: its pitch bend, the voice its last
// note started and the polyphony it may search. Audio thread only.
class SynthGroup
{
public:
	SynthGroup() = default;
	SynthGroup(SynthGroup const& other) = delete;
	SynthGroup& operator=(SynthGroup const& other) = delete;
	virtual ~SynthGroup() = default;

	void set_core(SynthCore& core) { _core_ptr = &core; }
	// A latest voice at or beyond the new polyphony is forgotten.
	void set_polyphony(int nbr_voices);
	int get_polyphony() const { return _polyphony; }
	// Semitones, as the MIDI layer gives them.
	void set_pitch_bend(float bend) { _pitch_bend = bend; }
	float get_pitch_bend() const { return _pitch_bend; }
	void set_latest_note_on_voice(int voice);
	int get_latest_note_on_voice() const { return _latest_voice; }
	bool is_latest_note_on_voice_available() const { return _latest_flag; }
	// Where a glide to pitch starts: among the held voices below the
	// polyphony, the one whose glide pitch is nearest (the lowest index on
	// ties); without one, the latest note-on voice.
	int get_closest_note_on_voice(float pitch) const;

private:
	SynthCore* _core_ptr = nullptr;
	int _polyphony = 0;
	float _pitch_bend = 0;
	int _latest_voice = 0;
	bool _latest_flag = false;
};
